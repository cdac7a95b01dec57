// The title's panels played with the mouse: the mode select and its refusal, the
// options with their settings panels, and the panels that block others.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "records/records.h"
#include "support/panel_game.h"

namespace {

class TitlePanels : public PanelGame {};

// row is the ModeSelect item held; allCleared is set in the records before; scene, playMode and
// refused are what must follow.
struct ModeCase {
    int row;
    int32_t allCleared;
    int32_t scene;
    int32_t playMode;
    bool refused;
};

class ModeChoice : public TitlePanels, public testing::WithParamInterface<ModeCase> {};

// A refusal restarts SoundError on that frame, keeps ModeSelect open and opens Message with its
// text; an accepted mode closes ModeSelect and shows no message.
TEST_P(ModeChoice, LeadsToTheNameEntryOrIsRefused)
{
    const ModeCase& c = GetParam();
    game.records.allCleared = c.allCleared;
    Show(ModeSelect);
    AimAt(ModeSelect, c.row);
    HoldLeft();
    EXPECT_EQ(FrameRestarts(SoundError), c.refused);
    EXPECT_EQ(game.scene, c.scene);
    EXPECT_EQ(game.run.playMode, c.playMode);
    EXPECT_EQ(game.menus.panels[ModeSelect].state, c.refused ? Open : Closing);
    EXPECT_EQ(game.menus.panels[Message].state, c.refused ? Open : Closed);
    EXPECT_STREQ(game.menus.messageText, c.refused ? "You Must Clear All Stages First !!" : nullptr);
}

// Row 4 gives TimeTrial with nothing cleared; row 6 gives FreeMode only when allCleared is 1, and
// otherwise is refused and stays on the Title.
INSTANTIATE_TEST_SUITE_P(Modes, ModeChoice,
                         testing::Values(ModeCase{4, 0, NameEntry, TimeTrial, false},
                                         ModeCase{6, 1, NameEntry, FreeMode, false},
                                         ModeCase{6, 0, Title, NoPlayMode, true}));

TEST_F(TitlePanels, TheRefusalMessageStandsWhereItShould)
{
    Show(ModeSelect);
    ASSERT_TRUE(ClickItem(ModeSelect, 6));
    ASSERT_TRUE(UntilOpen(Message));
    const char* text = "You Must Clear All Stages First !!";
    // Centred on 640 pixels, a 328-pixel line starts at (640 - 328) / 2 = 156, where the first
    // glyph 'Y' must be drawn.
    EXPECT_EQ(TextWidth(text), 328);
    const BlitRecord first{156, 224, GlyphRect(0, 'Y')};
    EXPECT_NE(std::find(blits_.begin(), blits_.end(), first), blits_.end());
}

struct BlockCase {
    PanelId under;
    // BlockCase: the panel below, the item that opens the blocker, the blocker, its closing item
    // and a cursor point on the lower panel's closing item.
    int openerRow;  // the item of `under` that opens the blocking panel
    PanelId blocker;
    int closeRow;     // the blocker's item that closes it
    CursorPoint aim;  // on `under`'s closing item, on none of the blocker's
};

class Blocking : public TitlePanels, public testing::WithParamInterface<BlockCase> {};

// The press over the lower panel's closing item must do nothing while the blocker is open or
// closing, and close the lower panel only on the frame after the blocker reaches Closed.
TEST_P(Blocking, ThePanelBelowIsDeafUntilTheCloseAboveHasEnded)
{
    const BlockCase& c = GetParam();
    Show(c.under);
    ASSERT_TRUE(ClickItem(c.under, c.openerRow));
    ASSERT_EQ(game.menus.panels[c.blocker].state, Open);
    ASSERT_TRUE(UntilOpen(c.blocker));

    MoveMouse(c.aim.x, c.aim.y);
    HoldLeft();
    // Five frames with the button held, each checked.
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_TRUE(Frame());
        EXPECT_EQ(game.menus.panels[c.under].state, Open) << "the held button does nothing";
    }
    ReleaseLeft();
    ASSERT_TRUE(ClickItem(c.blocker, c.closeRow));
    ASSERT_EQ(game.menus.panels[c.blocker].state, Closing);

    // Still deaf while the blocker shrinks, and on the frame its close ends.
    MoveMouse(c.aim.x, c.aim.y);
    HoldLeft();
    while (game.menus.panels[c.blocker].state != Closed) {
        ASSERT_TRUE(Frame());
        ASSERT_EQ(game.menus.panels[c.under].state, Open);
    }
    // One more frame after Closed; only this one may close the lower panel.
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.menus.panels[c.under].state, Closing);
}

// The options' "CLOSE" at x 200 lies left of every settings panel; the mode
// select's "CANCEL" lies inside the message box, below its "OK".
INSTANTIATE_TEST_SUITE_P(Panels, Blocking,
                         testing::Values(BlockCase{ModeSelect, 6, Message, 5, {320, 296}},
                                         BlockCase{Options, 4, Volume, 11, {200, 312}},
                                         BlockCase{Options, 6, ResetData, 9, {200, 312}},
                                         BlockCase{Options, 8, BrokenBlocks, 11, {200, 312}}));

// Holding these items replays their sound on each of four frames; the first frame after release
// plays nothing and the panel stays open.
TEST_F(TitlePanels, ItemsThatDoNotTakeThePressRepeatWhileItIsHeld)
{
    struct Case {
        PanelId id;
        int row;
        SoundId sound;
        int closeRow;
    };
    // Each case closes its panel and waits until it is closed, so the next Show starts from
    // Closed.
    for (const Case c :
         {Case{Volume, 8, SoundError, 11}, Case{BrokenBlocks, 6, SoundOpen, 11}, Case{ResetData, 6, SoundChange, 9}}) {
        SCOPED_TRACE(c.id);
        Show(c.id);
        AimAt(c.id, c.row);
        HoldLeft();
        for (int frame = 0; frame < 4; ++frame)
            EXPECT_TRUE(FrameRestarts(c.sound)) << frame;
        ReleaseLeft();
        EXPECT_FALSE(FrameRestarts(c.sound));
        EXPECT_EQ(game.menus.panels[c.id].state, Open);
        ASSERT_TRUE(ClickItem(c.id, c.closeRow));
        ASSERT_TRUE(UntilClosed(c.id));
    }
}

// While held, the volume is the cursor x minus 352, clamped to 0..128: x 416 gives 64 and
// attenuation -669, x 555 gives 128, x 300 gives 0 and -10000.
TEST_F(TitlePanels, TheVolumeSliderFollowsTheHeldCursor)
{
    struct Case {
        int x;
        double volume;
        int32_t attenuation;
    };
    Show(Volume);
    HoldLeft();
    // The slider row is y 256..272; the knob's left edge follows the cursor from 352 to 480.
    for (const Case c : {Case{352, 0, -10000}, Case{416, 64, -669}, Case{480, 128, 0}, Case{555, 128, 0},
                         Case{300, 0, -10000}, Case{353, 1, VolumeAttenuation(1)}}) {
        SCOPED_TRACE(c.x);
        MoveMouse(c.x, 264);
        ASSERT_TRUE(Frame());
        EXPECT_EQ(game.records.volumeSetting, c.volume);
        EXPECT_EQ(SonaraGetMasterVolume(), c.attenuation);
        EXPECT_EQ(CountOf(kBall8), 1);
        // The single knob is drawn at 352 plus the volume on the frame of the move.
        const BlitRecord knob{352 + static_cast<int>(c.volume), 256, kBall8};
        EXPECT_NE(std::find(blits_.begin(), blits_.end(), knob), blits_.end()) << "the knob moves on the same frame";
    }
    // After release, moving to x 480 leaves the volume at 1 from the last case.
    ReleaseLeft();
    MoveMouse(480, 264);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.records.volumeSetting, 1) << "no button, no change";
}

// Row 6 shows broken blocks and row 8 hides them; the marker goes to y 288 or 320 and only the
// cursor is drawn after it.
TEST_F(TitlePanels, TheBrokenBlocksMarkerMovesOnTheFrameOfTheChoice)
{
    Show(BrokenBlocks);
    for (const int32_t show : {0, 1, 0}) {
        ASSERT_TRUE(HoldOn(BrokenBlocks, show ? 6 : 8));
        ReleaseLeft();
        EXPECT_EQ(game.records.showBrokenBlocks, show);
        const BlitRecord marker{408, show ? 288 : 320, kBall8};
        const auto drawn = std::find(blits_.begin(), blits_.end(), marker);
        ASSERT_NE(drawn, blits_.end());
        for (auto later = drawn + 1; later != blits_.end(); ++later)
            EXPECT_EQ(later->rect, kCursor) << "only the cursor comes after the marker";
        EXPECT_EQ(CountOf(kBall8), 1);
    }
}

// Everything is set away from its reset value first: volume 100, marker hidden, all cleared, a
// name and ranking entries, stage 8 placed first.
TEST_F(TitlePanels, ResetTakesEffectAtOnceAndTheConfirmationStays)
{
    RecordBook& records = game.records;
    records.volumeSetting = 100;
    ApplyVolumeSetting();
    records.showBrokenBlocks = 0;
    records.allCleared = 1;
    std::strcpy(records.playerName, "ABC");
    records.stageRanking[7][0] = RankEntry{83450, 2001, 3, 5, 14, 7, "ABC"};
    records.totalRanking[0] = RankEntry{900000, 2001, 3, 5, 14, 7, "ABC"};
    records.stagePlacement[7] = 0;
    Show(ResetData);
    ASSERT_TRUE(HoldOn(ResetData, 6));
    ReleaseLeft();
    // The reset volume 64 gives the same -669 as the slider at x 416.
    EXPECT_EQ(SonaraGetMasterVolume(), -669);
    EXPECT_EQ(records.volumeSetting, 64);
    EXPECT_EQ(records.showBrokenBlocks, 1);
    EXPECT_EQ(records.allCleared, 0);
    EXPECT_STREQ(records.playerName, "");
    EXPECT_EQ(records.stageRanking[7][0].timeMs, 5999999);
    EXPECT_STREQ(records.totalRanking[0].name, "NoEntry");
    EXPECT_EQ(records.stagePlacement[7], 10);
    // Ten frames on, the confirmation is still fully open: the reset does not close the panel.
    for (int frame = 0; frame < 10; ++frame)
        ASSERT_TRUE(Frame());
    EXPECT_TRUE(FullyOpen(ResetData)) << "the confirmation stays on screen";

    // Row 9 closes it, with SoundClose restarted on the same frame.
    AimAt(ResetData, 9);
    HoldLeft();
    EXPECT_TRUE(FrameRestarts(SoundClose));
    EXPECT_EQ(game.menus.panels[ResetData].state, Closing);
}

}  // namespace
