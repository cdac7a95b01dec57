/*
 * Exercises the timer events through the headless backend: events fired by hand, events on their
 * own threads, an event killing itself, and the periodic-only entry points looked up in the
 * "winmm.dll" module. SetUp clears the headless fault settings and the two counters shared with
 * the callbacks, and TearDown clears the faults again.
 */
#include "platform/sound_timer.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/headless/headless_sound.h"
#include "platform/sound_modules.h"

namespace {

// Atomic because the callbacks may run on timer threads while the test thread reads the counts.
std::atomic<int> ticks{0};
std::atomic<uint32_t> selfKilling{0};

void CountTick(uint32_t, uint32_t, uintptr_t, uintptr_t, uintptr_t) { ++ticks; }

// The third tick kills its own event; selfKilling becomes 1 when that kill returns 0, and 2
// otherwise.
void KillSelfOnThirdTick(uint32_t timerId, uint32_t, uintptr_t, uintptr_t, uintptr_t)
{
    if (++ticks == 3)
        selfKilling = KillTimerEvent(timerId) == 0 ? 1 : 2;
}

// Polls every 2 ms, up to 500 times (about one second), and reports whether the count was reached.
bool WaitForTicks(int count)
{
    for (int i = 0; i < 500 && ticks < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return ticks >= count;
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetSoundFaults();
        ticks = 0;
        selfKilling = 0;
    }
    void TearDown() override { HeadlessResetSoundFaults(); }
};

TEST_F(TimerTest, ManualEventsRunOnlyWhenFired)
{
    uint32_t id = StartTimerEvent(10, CountTick, 0);
    ASSERT_NE(id, 0u);
    // Without timer threads, 30 ms at a 10 ms delay must bring no tick; only HeadlessFireTimers
    // runs the callbacks.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(ticks, 0);
    HeadlessFireTimers();
    HeadlessFireTimers();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(KillTimerEvent(id), 0u);
    // A second kill of the same id answers nonzero, because the event is no longer running.
    EXPECT_NE(KillTimerEvent(id), 0u);
    HeadlessFireTimers();
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, PeriodicEventsRunOnTheirOwnThreadUntilKilled)
{
    HeadlessUseTimerThreads(true);
    uint32_t id = StartTimerEvent(5, CountTick, 0);
    ASSERT_TRUE(WaitForTicks(3));
    EXPECT_EQ(KillTimerEvent(id), 0u);
    // Gives a tick already under way time to land before the count is sampled as the stopped
    // value.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int stopped = ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(ticks, stopped);
    EXPECT_EQ(LiveTimerEventCount(), 0);
}

TEST_F(TimerTest, AnEventCanKillItselfFromItsCallback)
{
    HeadlessUseTimerThreads(true);
    StartTimerEvent(2, KillSelfOnThirdTick, 0);
    ASSERT_TRUE(WaitForTicks(3));
    // At a 2 ms period, 30 ms more would bring many ticks had the self-kill not stopped the event.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(selfKilling, 1u);
    EXPECT_EQ(LiveTimerEventCount(), 0);
}

TEST_F(TimerTest, WinmmAnswersOnlyPeriodicEvents)
{
    RuntimeModule* winmm = LoadModule("winmm.dll");
    ASSERT_NE(winmm, nullptr);
    auto setEvent = reinterpret_cast<TimeSetEventFunction>(GetModuleFunction(winmm, "timeSetEvent"));
    auto killEvent = reinterpret_cast<TimeKillEventFunction>(GetModuleFunction(winmm, "timeKillEvent"));
    auto caps = reinterpret_cast<TimeGetDevCapsFunction>(GetModuleFunction(winmm, "timeGetDevCaps"));
    TimerCaps timerCaps = {};
    EXPECT_EQ(caps(&timerCaps, sizeof timerCaps), 0u);
    EXPECT_GE(timerCaps.periodMin, 1u);
    // Without kTimerPeriodic in the last argument, the event is refused with id 0.
    EXPECT_EQ(setEvent(10, 1, CountTick, 0, 0), 0u);
    uint32_t id = setEvent(10, 1, CountTick, 0, kTimerPeriodic);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(killEvent(id), 0u);
    EXPECT_EQ(GetModuleFunction(winmm, "timeNoSuchThing"), nullptr);
    FreeModule(winmm);
}

}  // namespace
