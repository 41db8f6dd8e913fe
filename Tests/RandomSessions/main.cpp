// Many random sessions of a person with the whole system, outside `make test`:
//   kelvo-random-sessions [first-seed [last-seed [steps [all]]]]
// Every failing seed's report goes to standard output; the status is the number of failures
// (at most 100). With `all`, a session goes on after a failure, and every failing step is
// printed, with the rules it broke, before the report of its first.

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

#include "Support/KelvoApp/RandomSession.h"

int main(int argc, char** argv) {
    const std::uint32_t first = argc > 1 ? static_cast<std::uint32_t>(std::stoul(argv[1])) : 1;
    const std::uint32_t last = argc > 2 ? static_cast<std::uint32_t>(std::stoul(argv[2])) : 200;
    const int steps = argc > 3 ? std::stoi(argv[3]) : 400;
    const bool all = argc > 4 && std::string(argv[4]) == "all";
    int failures = 0;
    for (std::uint32_t seed = first; seed <= last; ++seed) {
        kelvo::RandomSession session(seed);
        kelvo::RandomSession::FailureSink goOn;
        if (all) goOn = [](const std::string& failing) { std::cout << failing << std::flush; };
        if (const auto failure = session.run(steps, goOn)) {
            ++failures;
            std::cout << "FAILED " << *failure << "\n" << std::flush;
        } else {
            std::cout << "seed " << seed << ": " << steps << " steps held\n" << std::flush;
        }
    }
    std::cout << failures << " of " << last - first + 1 << " seeds failed\n";
    return std::min(failures, 100);
}
