// Periodic timer events. Killing an event never waits for its thread: the stream
// refill kills its own event from inside the callback, and a callback may be
// waiting for a lock that the killer holds.
#include "platform/sound_timer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio_backend.h"

namespace {

// Held by shared_ptr, so a detached thread keeps its event after KillTimerEvent removes it from
// the list.
struct TimerEvent {
    uint32_t id;
    uint32_t delay;
    TimerCallback callback;
    uintptr_t user;
    bool alive = true;  // guarded by lock
    std::mutex lock;
    std::condition_variable wake;
};

std::mutex eventsLock;
std::vector<std::shared_ptr<TimerEvent>> events;
uint32_t nextTimerId = 1;

void RunTimerThread(std::shared_ptr<TimerEvent> event)
{
    std::unique_lock<std::mutex> hold(event->lock);
    // The lock is held except while the callback runs. This lets KillTimerEvent clear alive
    // meanwhile, including from inside the callback itself.
    while (event->alive) {
        auto period = std::chrono::milliseconds(event->delay);
        // The predicate makes a kill during the wait end the thread with no further callback.
        if (event->wake.wait_for(hold, period, [&] { return !event->alive; }))
            break;
        hold.unlock();
        event->callback(event->id, 0, event->user, 0, 0);
        hold.lock();
    }
}

bool IsAlive(TimerEvent& event)
{
    std::lock_guard<std::mutex> hold(event.lock);
    return event.alive;
}

}  // namespace

uint32_t StartTimerEvent(uint32_t delay, TimerCallback callback, uintptr_t user)
{
    if (callback == nullptr || delay == 0)
        return 0;
    auto event = std::make_shared<TimerEvent>();
    event->delay = delay;
    event->callback = callback;
    event->user = user;
    {
        std::lock_guard<std::mutex> hold(eventsLock);
        event->id = nextTimerId++;
        events.push_back(event);
    }
    // Without backend threads, callbacks run only when FireTimerEvents is called.
    if (BackendTimersOnThreads())
        std::thread(RunTimerThread, event).detach();
    return event->id;
}

uint32_t KillTimerEvent(uint32_t timerId)
{
    std::shared_ptr<TimerEvent> event;
    {
        std::lock_guard<std::mutex> hold(eventsLock);
        auto found = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e->id == timerId; });
        if (found == events.end())
            return 97;  // no such timer
        event = *found;
        events.erase(found);
    }
    {
        std::lock_guard<std::mutex> hold(event->lock);
        // alive is cleared under the event's own lock, so a waiting thread sees it on its next
        // check.
        event->alive = false;
    }
    // The thread is never joined; it exits after any callback already under way returns.
    event->wake.notify_all();
    return 0;
}

void FireTimerEvents()
{
    std::vector<std::shared_ptr<TimerEvent>> live;
    {
        std::lock_guard<std::mutex> hold(eventsLock);
        // The list is copied so that callbacks can start or kill events without holding
        // eventsLock.
        live = events;
    }
    for (auto& event : live) {
        // An event killed by an earlier callback in the same pass is skipped.
        if (IsAlive(*event))
            event->callback(event->id, 0, event->user, 0, 0);
    }
}

int LiveTimerEventCount()
{
    std::lock_guard<std::mutex> hold(eventsLock);
    return static_cast<int>(events.size());
}
