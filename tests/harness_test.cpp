// The test harness itself: what a scripted player does reaches the host as a
// real player's input would.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host.h"
#include "state/game_state.h"
#include "support/headless_game.h"

namespace {

// Adds a record of every host message the headless platform dispatches, so a test can check what
// its scripted input turned into, message by message.
class Harness : public HeadlessGame {
protected:
    void SetUp() override
    {
        HeadlessGame::SetUp();
        // From here on the headless platform appends each dispatched message to messages_, so
        // tests clear it after start-up to see only their own input.
        HeadlessRecordMessages(&messages_);
    }
    // Keeps only the kinds, in arrival order, so a whole sequence can be compared without the
    // params.
    std::vector<HostMessageKind> Kinds() const
    {
        std::vector<HostMessageKind> kinds;
        for (const HostMessage& message : messages_)
            kinds.push_back(message.kind);
        return kinds;
    }
    std::vector<HostMessage> messages_;
};

TEST_F(Harness, AClickIsAPressHeldForItsFramesThenAReleaseAtThatPoint)
{
    StartAtTitle();
    messages_.clear();
    MoveMouse(300, 200);
    HoldLeft();
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.input.leftButtonDown, 1);
    // The click moves the cursor, presses, holds for 3 frames and releases where it is; with the
    // earlier HoldLeft press that gives down, down, up.
    ASSERT_TRUE(ClickAt(123, 321, 3));
    EXPECT_EQ(game.input.leftButtonDown, 0);
    int x = 0, y = 0;
    GetCursorPosition(&x, &y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 321);
    EXPECT_EQ(Kinds(), (std::vector<HostMessageKind>{HostMessageKind::LeftButtonDown, HostMessageKind::LeftButtonDown,
                                                     HostMessageKind::LeftButtonUp}));
}

TEST_F(Harness, AKeyPressArrivesOnceAndTimeAdvancesByFrames)
{
    StartAtTitle();
    messages_.clear();
    const uint32_t before = GetTickCount32();
    PressKey('A');
    // A pressed key yields one KeyDown however many frames pass, and 160 ms of passes moves the
    // tick by exactly 160.
    ASSERT_TRUE(PassFor(160));
    EXPECT_EQ(GetTickCount32() - before, 160u);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, HostMessageKind::KeyDown);
    EXPECT_EQ(messages_[0].param, 'A');
}

TEST_F(Harness, PassUntilStopsAtTheConditionOrTheLimit)
{
    // -1 means the game started and its loop should run; 0 and 1 are the exit codes a failed start
    // returns.
    ASSERT_EQ(Start(), -1);
    int passes = 0;
    // PassUntil stops with true on the fifth check; with a limit of 3 passes and a condition never
    // met it gives false.
    EXPECT_TRUE(PassUntil([&] { return ++passes == 5; }));
    EXPECT_FALSE(PassUntil([] { return false; }, 3));
    EXPECT_TRUE(SaveFrame("harness_title"));
}

}  // namespace
