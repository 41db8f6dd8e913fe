/*
 * Checks the accessibility observer calls against the desktop that DesktopFixture drives. The
 * tests cover which notifications arrive, for which window and element, on which thread and in
 * what order. An observer's notifications are delivered only when the run loop holding its source
 * turns, on that loop's thread. Listener is the refcon of every registration and collects what the
 * callback hears under a mutex. LoopThread and the last test provide a thread with its own run
 * loop, and blocks are handed to that thread to create observers and add their sources there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include "Base/Foundation/DispatchSemaphore.h"
#include "Base/Foundation/NSThread.h"
#include "Platform/Accessibility/AXObserver.h"
#include "Platform/AppKit/NSWorkspace.h"
#include "Support/Platform/AccessibilityTestSupport.h"
#include "Support/Platform/DesktopFixture.h"

namespace kelvo {
namespace {

// What the observer callback saw: each notification's name, window number and thread.
struct Heard {
    // The notification name as the callback received it, such as "AXWindowCreated".
    std::string name;
    // Stays 0 when the element's window number cannot be read, as after the window is destroyed.
    CGWindowID window = 0;
    std::string thread;
    // Kept so a test can compare it with the element it registered.
    AXUIElementRef element;
};

struct Listener {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Heard> heard;

    // Runs on the thread whose run loop serviced the observer's source. refcon is the Listener
    // passed to AXObserverAddNotification. The window lookup's result is ignored, so a failed
    // lookup leaves window at 0. Waiters are notified after the lock is released.
    static void callback(AXObserverRef, AXUIElementRef element, const std::string& name,
                         void* refcon) {
        auto* listener = static_cast<Listener*>(refcon);
        CGWindowID window = 0;
        _AXUIElementGetWindow(element, &window);
        {
            std::lock_guard lock(listener->mutex);
            listener->heard.push_back({name, window, NSThread::currentName(), element});
        }
        listener->changed.notify_all();
    }

    // Waits up to 10 seconds for at least count entries and returns whatever has arrived, possibly
    // fewer, so callers check the size with ASSERT before indexing.
    std::vector<Heard> waitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return heard.size() >= count; });
        return heard;
    }
    // Returns a copy taken under the lock, so the caller can read it while callbacks keep
    // appending.
    std::vector<Heard> now() {
        std::lock_guard lock(mutex);
        return heard;
    }
};

/// A thread that runs its own run loop, as the event stream's does, until the helper goes.
class LoopThread {
  public:
    // The thread body stores its run loop and signals before running it. Waiting on started_ means
    // loop_ is set before run or queue can use it. started_ is declared before thread_, so it
    // exists when the thread's body runs.
    explicit LoopThread(const std::string& name = "loop-thread")
        : thread_([this] {
              loop_ = CFRunLoopGetCurrent();
              started_.signal();
              CFRunLoopRun();
          }) {
        thread_.setName(name);
        thread_.start();
        started_.wait();
    }
    // Stops the loop, which ends CFRunLoopRun and the thread body, then waits up to 10 seconds for
    // the thread to finish.
    ~LoopThread() {
        CFRunLoopStop(loop_);
        EXPECT_TRUE(thread_.waitUntilFinished(10));
    }
    /// Runs the work on the thread and waits for it.
    void run(const std::function<void()>& work) {
        // The block captures done and work by reference. That is sound only because this call
        // waits for the block to finish.
        DispatchSemaphore done(0);
        CFRunLoopPerformBlock(loop_, kCFRunLoopDefaultMode, [&] {
            work();
            done.signal();
        });
        // Queuing a block does not wake a sleeping run loop; without the wake-up the block could
        // wait indefinitely.
        CFRunLoopWakeUp(loop_);
        done.wait();
    }
    /// Queues the work on the thread without waiting.
    void queue(std::function<void()> work) {
        // Unlike run, nothing waits here. The work is moved into the block, and anything it
        // captures by reference must outlive its run.
        CFRunLoopPerformBlock(loop_, kCFRunLoopDefaultMode, std::move(work));
        CFRunLoopWakeUp(loop_);
    }

  private:
    CFRunLoopRef loop_;
    DispatchSemaphore started_{0};
    NSThread thread_;
};

class AXObserverTests : public DesktopFixture {
  protected:
    // Creates an observer for app and registers each name with the listener as refcon. It adds the
    // source to no run loop, so the caller chooses the thread that hears the notifications.
    AXObserverRef observe(const AXUIElementRef& element,
                          std::initializer_list<const char*> notifications) {
        AXObserverRef observer;
        EXPECT_EQ(AXObserverCreate(app, &Listener::callback, &observer), kAXErrorSuccess);
        for (const char* name : notifications)
            EXPECT_EQ(AXObserverAddNotification(observer, element, name, &listener),
                      kAXErrorSuccess);
        return observer;
    }

    // app is declared before appElement, so it is launched before the application element is
    // created from its pid.
    sim::Pid app = launch("com.example.editor", true);
    AXUIElementRef appElement = AXUIElementCreateApplication(app);
    Listener listener;
};

TEST_F(AXObserverTests, ApplicationNotificationsArriveOnTheMainRunLoop) {
    const auto observer = observe(
        appElement,
        {kAXWindowCreatedNotification, kAXWindowMovedNotification, kAXWindowResizedNotification});
    // The source is on the main run loop, so callbacks wait until settle() turns that loop.
    CFRunLoopAddSource(CFRunLoopGetMain(), AXObserverGetRunLoopSource(observer),
                       kCFRunLoopDefaultMode);
    const auto number = open(app, CGRect(0, 30, 400, 300));
    // The move changes both origin and size, giving one moved and one resized notification after
    // the created one.
    desktop->moveWindow(number, CGRect(10, 40, 500, 300));
    EXPECT_TRUE(listener.now().empty());  // nothing runs until the main loop turns

    settle();
    const auto heard = listener.now();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].name, "AXWindowCreated");
    EXPECT_EQ(heard[0].window, number);
    EXPECT_EQ(heard[1].name, "AXWindowMoved");
    EXPECT_EQ(heard[2].name, "AXWindowResized");
}

// Registered on the window element itself rather than on the application.
TEST_F(AXObserverTests, WindowNotificationsCarryTheRegisteredElement) {
    const auto number = open(app, CGRect(0, 30, 400, 300));
    const auto window = windowElement(app, number);
    const auto observer =
        observe(window, {kAXUIElementDestroyedNotification, kAXWindowMiniaturizedNotification,
                         kAXWindowDeminiaturizedNotification});
    CFRunLoopAddSource(CFRunLoopGetMain(), AXObserverGetRunLoopSource(observer),
                       kCFRunLoopDefaultMode);
    desktop->setMinimized(number, true);
    desktop->setMinimized(number, false);
    desktop->closeWindow(number);
    settle();
    const auto heard = listener.now();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].name, "AXWindowMiniaturized");
    EXPECT_EQ(heard[1].name, "AXWindowDeminiaturized");
    EXPECT_EQ(heard[2].name, "AXUIElementDestroyed");
    // The destroyed notification carries the element that was registered, but its window number no
    // longer reads.
    EXPECT_TRUE(CFEqual(heard[2].element, window));
    EXPECT_EQ(heard[2].window, 0u);  // gone: its number no longer reads
}

TEST_F(AXObserverTests, FocusChangesNameTheNewlyFocusedWindow) {
    const auto first = open(app, CGRect(0, 30, 400, 300));
    const auto second = open(app, CGRect(400, 30, 400, 300));
    const auto observer = observe(appElement, {kAXFocusedWindowChangedNotification});
    CFRunLoopAddSource(CFRunLoopGetMain(), AXObserverGetRunLoopSource(observer),
                       kCFRunLoopDefaultMode);
    // Setting the focused attribute on the first window changes focus and notifies once. The two
    // focusWindow calls add only one more, for the second window.
    EXPECT_EQ(AXUIElementSetAttributeValue(windowElement(app, first), kAXFocusedAttribute,
                                           kCFBooleanTrue),
              kAXErrorSuccess);
    desktop->focusWindow(second);
    desktop->focusWindow(second);  // no change, no notification
    settle();
    const auto heard = listener.now();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].window, first);
    EXPECT_EQ(heard[1].window, second);
}

// The error codes cover an unknown name, a duplicate registration, a removal of something not
// registered, and a process id of 0.
TEST_F(AXObserverTests, RegistrationsAreCheckedLikeThePlatformChecksThem) {
    AXObserverRef observer;
    ASSERT_EQ(AXObserverCreate(app, &Listener::callback, &observer), kAXErrorSuccess);
    EXPECT_EQ(AXObserverAddNotification(observer, appElement, "AXNoSuchThing", &listener),
              kAXErrorNotificationUnsupported);
    EXPECT_EQ(
        AXObserverAddNotification(observer, appElement, kAXWindowCreatedNotification, &listener),
        kAXErrorSuccess);
    EXPECT_EQ(
        AXObserverAddNotification(observer, appElement, kAXWindowCreatedNotification, &listener),
        kAXErrorNotificationAlreadyRegistered);
    EXPECT_EQ(AXObserverRemoveNotification(observer, appElement, kAXWindowCreatedNotification),
              kAXErrorSuccess);
    EXPECT_EQ(AXObserverRemoveNotification(observer, appElement, kAXWindowCreatedNotification),
              kAXErrorNotificationNotRegistered);
    AXObserverRef none;
    EXPECT_EQ(AXObserverCreate(0, &Listener::callback, &none), kAXErrorIllegalArgument);
}

// With an infinite response delay the observer is still created, but registering with the
// application cannot complete.
TEST_F(AXObserverTests, AnUnresponsiveApplicationRefusesRegistrations) {
    desktop->setResponseDelay(app, std::numeric_limits<double>::infinity());
    AXObserverRef observer;
    ASSERT_EQ(AXObserverCreate(app, &Listener::callback, &observer), kAXErrorSuccess);
    EXPECT_EQ(
        AXObserverAddNotification(observer, appElement, kAXWindowCreatedNotification, &listener),
        kAXErrorCannotComplete);
}

// The observer is released before the main loop turns, so even the first window's notification,
// already posted, is never delivered.
TEST_F(AXObserverTests, AReleasedObserverHearsNothingMore) {
    auto observer = observe(appElement, {kAXWindowCreatedNotification});
    CFRunLoopAddSource(CFRunLoopGetMain(), AXObserverGetRunLoopSource(observer),
                       kCFRunLoopDefaultMode);
    open(app, CGRect(0, 30, 400, 300));
    observer.reset();
    settle();
    open(app, CGRect(0, 30, 400, 300));
    settle();
    EXPECT_TRUE(listener.now().empty());
}

TEST_F(AXObserverTests, NotificationsRunOnTheThreadWhoseRunLoopHoldsTheSource) {
    // The source goes on this thread's run loop, so the callbacks report its name.
    LoopThread stream("ax-events-test");
    AXObserverRef observer;
    stream.run([&] {
        observer = observe(appElement, {kAXWindowCreatedNotification, kAXWindowMovedNotification});
        CFRunLoopAddSource(CFRunLoopGetCurrent(), AXObserverGetRunLoopSource(observer),
                           kCFRunLoopDefaultMode);
    });

    const auto number = open(app, CGRect(0, 30, 400, 300));
    desktop->moveWindow(number, CGRect(50, 60, 400, 300));
    // The main loop is never turned here, so waitFor is how the test learns the stream thread has
    // delivered.
    const auto heard = listener.waitFor(2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].name, "AXWindowCreated");
    EXPECT_EQ(heard[0].thread, "ax-events-test");
    EXPECT_EQ(heard[1].name, "AXWindowMoved");
    EXPECT_EQ(heard[1].thread, "ax-events-test");
    // The observer is released on the thread whose run loop holds its source.
    stream.run([&] { observer.reset(); });
}

// Two applications observed on one thread: their notifications come in the order the desktop
// posted them, also when the thread is still busy with the first as the rest arrive.
TEST_F(AXObserverTests, NotificationsOfSeveralApplicationsComeInTheOrderPosted) {
    // The fixture's app and a second application, each with one window, observed for moves.
    LoopThread stream;
    const sim::Pid other = launch("com.example.viewer");
    const auto mine = open(app, CGRect(0, 30, 400, 300));
    const auto theirs = open(other, CGRect(500, 30, 400, 300));
    std::vector<AXObserverRef> observers;
    stream.run([&] {
        for (const sim::Pid pid : {app, other}) {
            AXObserverRef observer;
            AXObserverCreate(pid, &Listener::callback, &observer);
            AXObserverAddNotification(observer, AXUIElementCreateApplication(pid),
                                      kAXWindowMovedNotification, &listener);
            CFRunLoopAddSource(CFRunLoopGetCurrent(), AXObserverGetRunLoopSource(observer),
                               kCFRunLoopDefaultMode);
            observers.push_back(observer);
        }
    });

    // The thread is held until every move has been posted.
    DispatchSemaphore posted(0);
    // Blocks the stream thread so all four moves are posted before it can deliver any of them.
    stream.queue([&] { posted.wait(); });
    for (int i = 1; i <= 2; ++i) {
        desktop->moveWindow(mine, CGRect(i, 30, 400, 300));
        desktop->moveWindow(theirs, CGRect(500 + i, 30, 400, 300));
    }
    posted.signal();
    const auto heard = listener.waitFor(4);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ((std::vector{heard[0].window, heard[1].window, heard[2].window, heard[3].window}),
              (std::vector<CGWindowID>{mine, theirs, mine, theirs}));
    // The observers are released on the stream thread that created them.
    stream.run([&] { observers.clear(); });
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// The shape the event stream takes: a thread of its own whose run loop holds the observers,
// fed by workspace notifications that arrive on the posting thread and hop over.
TEST_F(AXObserverTests, ObserversMadeOnAStreamThreadFollowLaunchesAndTerminations) {
    // Built by hand with the same pattern as LoopThread: the body publishes its run loop and
    // signals before running it.
    CFRunLoopRef loop;
    DispatchSemaphore started(0);
    NSThread thread([&] {
        loop = CFRunLoopGetCurrent();
        started.signal();
        CFRunLoopRun();
    });
    thread.setName("ax-stream-test");
    thread.start();
    started.wait();

    // Only blocks run on the stream thread touch this map, so it needs no lock.
    std::map<pid_t, AXObserverRef> observers;  // the stream thread's alone
    // Queues a block on the stream thread and wakes it, without waiting.
    auto hop = [&](std::function<void()> block) {
        CFRunLoopPerformBlock(loop, kCFRunLoopDefaultMode, std::move(block));
        CFRunLoopWakeUp(loop);
    };
    auto& center = NSWorkspace::sharedWorkspace().notificationCenter();
    const auto launched = center.addObserver(
        NSWorkspaceDidLaunchApplicationNotification, nullptr, nullptr,
        [&](const NSNotification& notification) {
            // The workspace callback runs on the posting thread and only hops the observer's
            // creation over. pid is copied into the block because the notification is gone by the
            // time the block runs.
            const pid_t pid = NSWorkspace::applicationOf(notification)->processIdentifier();
            hop([&, pid] {
                AXObserverRef observer;
                // An application that refuses an observer is skipped, and nothing is added to the
                // map.
                if (AXObserverCreate(pid, &Listener::callback, &observer) != kAXErrorSuccess)
                    return;
                AXObserverAddNotification(observer, AXUIElementCreateApplication(pid),
                                          kAXWindowCreatedNotification, &listener);
                CFRunLoopAddSource(CFRunLoopGetCurrent(), AXObserverGetRunLoopSource(observer),
                                   kCFRunLoopDefaultMode);
                observers[pid] = observer;
            });
        });
    const auto terminated = center.addObserver(
        NSWorkspaceDidTerminateApplicationNotification, nullptr, nullptr,
        [&](const NSNotification& notification) {
            const pid_t pid = NSWorkspace::applicationOf(notification)->processIdentifier();
            hop([&, pid] {
                // Only a pid with an observer is handled. Its source is taken off the stream loop
                // before the observer is dropped from the map.
                const auto found = observers.find(pid);
                if (found == observers.end()) return;
                CFRunLoopRemoveSource(CFRunLoopGetCurrent(),
                                      AXObserverGetRunLoopSource(found->second),
                                      kCFRunLoopDefaultMode);
                observers.erase(found);
            });
        });

    const auto editor = launch("com.example.writer");
    // The observer is made on the stream thread; wait for it before the window opens.
    DispatchSemaphore observed(0);
    // This block is queued after the launch handler's block, and the loop runs blocks in the order
    // queued, so once it signals, the observer exists.
    hop([&] { observed.signal(); });
    observed.wait();
    const auto number = open(editor, CGRect(0, 30, 400, 300));
    const auto heard = listener.waitFor(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].window, number);
    EXPECT_EQ(heard[0].thread, "ax-stream-test");

    // Termination queues the removal. The check that follows is queued after it, so it sees the
    // map empty.
    desktop->terminate(editor);
    DispatchSemaphore forgotten(0);
    hop([&] {
        EXPECT_TRUE(observers.empty());
        forgotten.signal();
    });
    forgotten.wait();
    // Both workspace observers are removed before the loop stops, so no hop can land on a stopped
    // run loop.
    center.removeObserver(launched);
    center.removeObserver(terminated);
    CFRunLoopStop(loop);
    EXPECT_TRUE(thread.waitUntilFinished(10));
}

}  // namespace
}  // namespace kelvo
