#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing,
# so that a second run costs a few dpkg look-ups and nothing else.
set -euo pipefail

packages=(
    g++ make cmake ninja-build pkg-config
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libicu-dev
    # application bundles' information dictionaries
    libplist-dev
    libcairo2-dev libpango1.0-dev libfontconfig-dev
    # the only fonts the programs draw with (their fontconfig file names no others): Carlito
    # for the system font, DejaVu for the monospaced one and the symbols Carlito lacks
    fonts-crosextra-carlito fonts-dejavu-core
    # the demo reads the desktop's JSON lines; the README's commands run in terminals of tmux
    jq tmux
    clang libclang-rt-dev clang-format
    # links the sanitised suites several times faster than the default linker
    lld
)

# Two builds started at once on a fresh machine (`make demo` in one shell, `make test` in
# another) both find packages missing. The second waits here until the first has installed them,
# then finds nothing missing. Other users of apt are waited for too: apt itself waits for the
# package manager's lock (DPkg::Lock::Timeout), and the update, which takes the package lists'
# lock without waiting for it, is tried again while that lock is held.
lock_wait=1800

missing_packages() {
    missing=()
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
}

missing_packages
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

lock_file=/tmp/kelvo-install-deps.lock
[ -e "$lock_file" ] || : >"$lock_file"
exec 9<"$lock_file"
if ! flock -n 9; then
    echo "Waiting for another build that is installing packages"
    flock -w "$lock_wait" 9 || { echo "install-deps: still waiting after ${lock_wait} s" >&2; exit 1; }
fi
missing_packages
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
waited=0
until output=$($sudo apt-get update -qq 2>&1); do
    if ! grep -q 'Could not get lock' <<<"$output" || [ "$waited" -ge "$lock_wait" ]; then
        printf '%s\n' "$output" >&2
        exit 1
    fi
    [ "$waited" -gt 0 ] || echo "Waiting for another program that is updating the package lists"
    sleep 2
    waited=$((waited + 2))
done
[ -z "$output" ] || printf '%s\n' "$output"
$sudo apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout="$lock_wait" \
    "${missing[@]}"
