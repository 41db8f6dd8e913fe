/*
 * Speaks newline-ended JSON to a desktop over a Unix socket. `call` sends a request under a fresh
 * id and waits for the reply with that id, `post` sends one that expects none, and lines carrying
 * "event" go to the event handler. After `start`, a reader thread runs `readLoop` and wakes
 * waiting calls through `replied_`; without it, each call reads the socket itself through
 * `readUntilAnswered`. `mutex_` guards the pending table, ids, `connected_`, `lostReason_` and
 * `silentSince_`, while `writeMutex_` keeps lines whole. Once the connection ends, the first
 * reason given is kept and every waiting call is failed.
 */
#include "Simulator/Server/LineClient.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "Base/Foundation/Mutex.h"
#include "Base/Foundation/MutexLock.h"
#include "Base/JSON/JSONDecoder.h"
#include "Base/JSON/JSONWriter.h"
#include "Simulator/Server/DesktopMessages.h"
#include "Simulator/Server/LineSplitter.h"
#include "Simulator/Server/UnixSocket.h"

namespace sim {

using kelvo::JSONValue;

namespace {

// Formats with %g, so 1500 ms reads "1.5" and 30 s reads "30".
std::string inSeconds(LineClient::Clock::duration span) {
    const double seconds = std::chrono::duration<double>(span).count();
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

LineClient::LineClient(const std::string& path, std::optional<Clock::duration> connectionDeadline,
                       std::optional<Clock::duration> quietSpell)
    : descriptor_(UnixSocket::connect(path)),
      connectionDeadline_(connectionDeadline),
      quietSpell_(quietSpell) {
    // Without a quiet spell, `recv` blocks with no limit, so `readLoop` never sees a timeout and
    // never probes.
    if (!quietSpell_) return;
    // The reader's wait ends after a spell without a byte; while bytes come it costs nothing.
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(*quietSpell_).count();
    // For example, 2.5 s is 2 500 000 µs: 2 in `tv_sec` and 500 000 in `tv_usec`.
    timeval spell{};
    spell.tv_sec = static_cast<time_t>(micro / 1'000'000);
    spell.tv_usec = static_cast<suseconds_t>(micro % 1'000'000);
    ::setsockopt(descriptor_, SOL_SOCKET, SO_RCVTIMEO, &spell, sizeof spell);
}

// `close` shuts the socket so that the reader's `recv` returns, and the join waits for it. The
// descriptor is closed only after that, so the reader never reads a closed descriptor.
LineClient::~LineClient() {
    close();
    if (reader_.joinable()) reader_.join();
    ::close(descriptor_);
}

// The handler is stored before the thread exists, so `readLoop` can read `events_` without the
// lock.
void LineClient::start(EventHandler handler) {
    events_ = std::move(handler);
    reader_ = std::thread([this] { readLoop(); });
}

void LineClient::setDisconnectHandler(std::function<void()> handler) {
    MutexLock lock(mutex_);
    disconnected_ = std::move(handler);
}

std::string LineClient::lostReason() const {
    MutexLock lock(mutex_);
    return lostReason_;
}

// The first reason wins. Clearing `connected_` under the lock makes every later `call` throw
// `DesktopGone` before it sends anything.
void LineClient::lose(const std::string& reason) {
    {
        MutexLock lock(mutex_);
        if (lostReason_.empty()) lostReason_ = reason;
        // Later calls fail at once; the reader ends the rest.
        connected_ = false;
    }
    close();
}

void LineClient::close() {
    {
        MutexLock lock(mutex_);
        if (lostReason_.empty()) lostReason_ = "the connection was closed";
    }
    // Shutting the socket down wakes the reader, which then fails every waiting call.
    ::shutdown(descriptor_, SHUT_RDWR);
    // With no reader, no thread would ever fail the waiting calls, so `close` does it itself.
    if (!reader_.joinable()) {
        connected_ = false;
        failAll();
    }
}

// `pending` lives on this stack and `pending_` holds only its address. The entry is erased under
// `mutex_` before any return, so `receive` never touches it once this frame is gone.
JSONValue LineClient::call(const std::string& op, JSONValue args,
                           std::optional<Clock::duration> answerWithin) {
    Pending pending;
    std::uint64_t id;
    {
        MutexLock lock(mutex_);
        if (!connected_) throw DesktopGone("the desktop is gone");
        id = nextID_++;
        pending_[id] = &pending;
    }
    JSONValue request = {{"args", std::move(args)}, {"id", id}, {"op", op}};
    const auto sent = Clock::now();
    sendLine(kelvo::JSONWriter::write(request));
    // Without a reader, the calling thread reads the socket itself until the answer comes or the
    // limit passes; `awaitReply` then only reports `done`.
    if (!reader_.joinable()) readUntilAnswered(pending, sent, answerWithin);
    MutexLock lock(mutex_);
    const bool answered = awaitReply(pending, sent, answerWithin);
    pending_.erase(id);
    // Unanswered, there are three outcomes. If the desktop said it was waiting, the call fails
    // alone. If the call's own limit was the shorter one and silence has not yet lasted the
    // connection deadline, it also fails alone. Otherwise the connection is lost. For example,
    // with a deadline of 10 s and calls limited to 2 s, five unanswered calls in a row with
    // nothing heard reach 10 s, and the fifth call drops the connection.
    if (!answered) {
        const auto now = Clock::now();
        const bool ownLimit =
            answerWithin && (!connectionDeadline_ || *answerWithin < *connectionDeadline_);
        if (pending.held && answerWithin) {
            throw NoAnswerInTime(op + " was not answered within " + inSeconds(*answerWithin) +
                                 " s");
        }
        if (ownLimit && !silentTooLong(sent, now)) {
            throw NoAnswerInTime(op + " was not answered within " + inSeconds(*answerWithin) +
                                 " s");
        }
        lock.unlock();
        lose("the desktop did not answer within " + inSeconds(*connectionDeadline_) + " s");
        throw DesktopGone("the desktop stopped answering");
    }
    // A result wins. With no error, a call that was failed because the connection ended throws
    // `DesktopGone`; otherwise the desktop's error, or "malformed reply", is thrown as
    // `RemoteError`.
    if (pending.result) return std::move(*pending.result);
    if (!connected_ && pending.error.empty()) throw DesktopGone("the desktop is gone");
    throw RemoteError(pending.error);
}

// The shorter of the two limits applies. The exception is a call the desktop said it is holding
// whose own limit is longer: for example, with a 10 s deadline and 60 s asked, the limit is sent +
// 60 s if held and sent + 10 s if not.
std::optional<LineClient::Clock::time_point> LineClient::giveUpAt(
    const Pending& pending, Clock::time_point sent,
    std::optional<Clock::duration> answerWithin) const {
    std::optional<Clock::duration> limit = connectionDeadline_;
    if (answerWithin && (!limit || *answerWithin < *limit)) limit = answerWithin;
    if (!limit) return std::nullopt;
    if (pending.held && answerWithin && *answerWithin > *limit) return sent + *answerWithin;
    return sent + *limit;
}

void LineClient::readUntilAnswered(const Pending& pending, Clock::time_point sent,
                                   std::optional<Clock::duration> answerWithin) {
    // The splitter outlives the call, so bytes of a later line read here are kept for the next
    // call.
    if (!ownReading_) ownReading_ = std::make_unique<LineSplitter>(maximumLineLength);
    char chunk[64 * 1024];
    while (!pending.done && connected_) {
        if (const auto end = giveUpAt(pending, sent, answerWithin)) {
            // Rounding up means 0.4 ms left polls for 1 ms rather than 0. An empty poll loops
            // back, because `giveUpAt` may have moved if a "waiting" line came.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*end - Clock::now());
            // The time has run out but the connection is kept; `call` decides what the silence
            // means.
            if (left.count() <= 0) return;
            pollfd readable{descriptor_, POLLIN, 0};
            if (::poll(&readable, 1, static_cast<int>(left.count())) == 0) continue;
        }
        const ssize_t count = ::recv(descriptor_, chunk, sizeof(chunk), 0);
        if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        // Zero means the peer closed; any other failure ends reading too. An overlong line does
        // the same below.
        if (count <= 0) break;
        ownReading_->append(std::string_view(chunk, static_cast<std::size_t>(count)));
        while (auto line = ownReading_->next())
            receive(*line);
        if (ownReading_->overflowed()) break;
    }
    if (pending.done) return;
    // Leaving the loop before the limit passed, or with no limit, means the connection ended. Only
    // then is the connection marked lost and every call failed.
    const auto end = giveUpAt(pending, sent, answerWithin);
    if (!connected_ || !end || Clock::now() < *end) {
        // The connection ended (the desktop closed it, or went) before the answer came.
        {
            MutexLock lock(mutex_);
            if (lostReason_.empty()) lostReason_ = "the desktop closed the connection";
            connected_ = false;
        }
        ::shutdown(descriptor_, SHUT_RDWR);
        failAll();
    }
}

// Runs with `mutex_` held; each wait releases it until `receive` notifies.
bool LineClient::awaitReply(const Pending& pending, Clock::time_point sent,
                            std::optional<Clock::duration> answerWithin) {
    // Without a reader the call has read already; nobody else brings its answer.
    if (!reader_.joinable()) return pending.done;
    std::optional<Clock::duration> limit = connectionDeadline_;
    if (answerWithin && (!limit || *answerWithin < *limit)) limit = answerWithin;
    const auto done = [&] { return pending.done; };
    if (!limit) {
        replied_.wait(mutex_, done);
        return true;
    }
    if (replied_.waitUntil(mutex_, sent + *limit, done)) return true;
    // Past the first limit, only a held call whose own limit is longer waits on, until that limit.
    if (!answerWithin || *answerWithin <= *limit || !pending.held) return false;
    return replied_.waitUntil(mutex_, sent + *answerWithin, done);
}

// `silentSince_` is the earliest send since the desktop last said anything, and `receive` clears
// it. Silence is therefore counted across consecutive timed-out calls, not per call.
bool LineClient::silentTooLong(Clock::time_point sent, Clock::time_point now) {
    if (!connectionDeadline_) return false;
    if (!silentSince_ || sent < *silentSince_) silentSince_ = sent;
    return now - *silentSince_ >= *connectionDeadline_;
}

// With no id, `receive` finds no pending entry for any reply and drops it.
void LineClient::post(const std::string& op, JSONValue args) {
    JSONValue request = {{"args", std::move(args)}, {"op", op}};
    sendLine(kelvo::JSONWriter::write(request));
}

// `writeMutex_` keeps lines from callers and the reader's probe from interleaving.
void LineClient::sendLine(std::string line) {
    line += '\n';
    MutexLock lock(writeMutex_);
    // A failed write shows up as the end of the connection on the reader's side.
    UnixSocket::sendAll(descriptor_, line);
}

// `silentSpells` counts receive timeouts in a row, and `asked` records whether a probe went out
// during this silence; any bytes reset both.
void LineClient::readLoop() {
    LineSplitter splitter(maximumLineLength);
    char chunk[64 * 1024];
    int silentSpells = 0;
    bool asked = false;
    for (;;) {
        const ssize_t count = ::recv(descriptor_, chunk, sizeof(chunk), 0);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && quietSpell_) {
            heardNothing(++silentSpells, asked);
            continue;
        }
        if (count <= 0) break;
        silentSpells = 0;
        asked = false;
        splitter.append(std::string_view(chunk, static_cast<std::size_t>(count)));
        while (auto line = splitter.next())
            receive(*line);
        if (splitter.overflowed()) break;
    }
    ::shutdown(descriptor_, SHUT_RDWR);
    std::function<void()> disconnected;
    {
        MutexLock lock(mutex_);
        if (lostReason_.empty()) lostReason_ = "the desktop closed the connection";
        connected_ = false;
        disconnected = disconnected_;
    }
    if (disconnected) disconnected();
    failAll();
}

// The loss is reported as the spell length × (`unansweredSpells` + 1), the whole silence up to the
// spell that gave up.
void LineClient::heardNothing(int spells, bool& asked) {
    if (spells > unansweredSpells) {
        // The socket is shut down: the next read ends the loop, and the connection, as usual.
        // Counted from the desktop's last word, as a person counts from when it stopped.
        lose("the desktop said nothing for " + inSeconds(*quietSpell_ * (unansweredSpells + 1)) +
             " s");
        return;
    }
    // A question that met a line being written goes at the next spell: a live desktop that
    // says nothing unasked would otherwise be lost for want of being asked.
    if (!asked) asked = askWhetherThere();
}

bool LineClient::askWhetherThere() {
    // The reader never blocks behind a writer. Returning false leaves `asked` unset, so the next
    // spell tries again.
    if (!writeMutex_.tryLock()) return false;
    MutexLock writing(writeMutex_, std::adopt_lock);
    std::uint64_t id;
    {
        MutexLock lock(mutex_);
        // The id is never put in `pending_`, so the answer is dropped by `receive`; still, any
        // bytes read reset the reader's silence count.
        id = nextID_++;
    }
    const std::string line =
        kelvo::JSONWriter::write(JSONValue{{"id", id}, {"op", DesktopMessages::probe}}) + "\n";
    // `MSG_DONTWAIT` keeps a full socket buffer from stalling the reader, and `MSG_NOSIGNAL` keeps
    // a closed peer from raising SIGPIPE.
    const ssize_t sent = ::send(descriptor_, line.data(), line.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    // Half a line would spoil the next one: the rest, a few bytes, goes as every line does.
    if (sent > 0 && static_cast<std::size_t>(sent) < line.size()) {
        return UnixSocket::sendAll(descriptor_,
                                   std::string_view(line).substr(static_cast<std::size_t>(sent)));
    }
    return sent > 0;
}

void LineClient::receive(const std::string& line) {
    JSONValue message;
    try {
        message = kelvo::JSONNode::parse(line);
    } catch (const std::exception&) {
        return;
    }
    // Lines that are not JSON objects are dropped and do not count as the desktop being heard.
    if (!message.is_object()) return;
    {
        MutexLock lock(mutex_);
        silentSince_.reset();
    }
    if (auto event = message.find("event"); event != message.end() && event->is_string()) {
        if (events_) {
            auto body = message.find("body");
            // The handler runs without `mutex_`, on whichever thread is reading.
            events_(event->get<std::string>(), body != message.end() ? *body : JSONValue::object());
        }
        return;
    }
    auto id = message.find("id");
    if (id == message.end() || !id->is_number_unsigned()) return;
    MutexLock lock(mutex_);
    auto found = pending_.find(id->get<std::uint64_t>());
    if (found == pending_.end()) return;
    Pending& pending = *found->second;
    // A "waiting" line only marks the call held, which lengthens its limit; it does not complete
    // it.
    if (auto held = message.find("waiting"); held != message.end() && held->is_boolean()) {
        pending.held = held->get<bool>();
        return;
    }
    if (auto result = message.find("result"); result != message.end()) {
        pending.result = *result;
    } else if (auto error = message.find("error"); error != message.end() && error->is_string()) {
        pending.error = error->get<std::string>();
    } else {
        pending.error = "malformed reply";
    }
    pending.done = true;
    replied_.notifyAll();
}

// Calls are marked done with no result and no error, so each one throws `DesktopGone` once
// `connected_` is false.
void LineClient::failAll() {
    MutexLock lock(mutex_);
    for (auto& [id, pending] : pending_)
        pending->done = true;
    replied_.notifyAll();
}

}  // namespace sim
