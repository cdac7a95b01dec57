// What every panel shares, seen through the real loop: the grow and shrink
// animations at two frame rates, the frame's pieces, the item bands.
#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/sheet_layout.h"
#include "support/panel_game.h"

namespace {

class PanelWidgets : public PanelGame {};

constexpr int32_t kPauseKey = 'P';

TEST_F(PanelWidgets, GrowsAndShrinksInTheSameTimeAtThirtyAndAHundredFps)
{
    struct Case {
        uint32_t frameMs;  // 34 ms measures 29.4 fps, counted as 30
        int openFrames;    // the pause panel, from its 16 x 16 corners
        int closeFrames;
    };
    for (const Case c : {Case{34, 8, 8}, Case{10, 40, 40}}) {
        SCOPED_TRACE(c.frameMs);
        EnterStage(0, TimeTrial);
        for (int i = 0; i < 12; ++i)  // the frame-rate walk now sees only this rate
            ASSERT_TRUE(Frame(c.frameMs));
        PressKey(kPauseKey);
        // The title and the cursor appear only on the frame on which both sizes arrive.
        for (int frame = 1; frame <= c.openFrames; ++frame) {
            ASSERT_TRUE(Frame(c.frameMs));
            const bool open = frame == c.openFrames;
            EXPECT_EQ(FullyOpen(Pause), open) << frame;
            EXPECT_EQ(TextOn(Pause, 1, 2), open) << "\"PAUSE\" on frame " << frame;
            EXPECT_EQ(CountOf(kCursor), open ? 1 : 0) << frame;
        }
        AimAt(Pause, 9);
        HoldLeft();
        ASSERT_TRUE(Frame(c.frameMs));
        ReleaseLeft();
        ASSERT_EQ(game.menus.panels[Pause].state, Closing);
        for (int frame = 1; frame <= c.closeFrames; ++frame) {
            ASSERT_TRUE(Frame(c.frameMs));
            EXPECT_EQ(game.menus.panels[Pause].state, frame == c.closeFrames ? Closed : Closing) << frame;
            EXPECT_FALSE(TextOn(Pause, 1, 2)) << frame;
            EXPECT_EQ(CountOf(kCursor), 0) << frame;
            EXPECT_FALSE(FrameBlits().empty()) << "the shrinking frame is drawn";
        }
    }
}

TEST_F(PanelWidgets, OpensFromFourCornersThenWidensAtConstantHeight)
{
    OpenPanel(Options);
    ASSERT_TRUE(Frame());
    // The options box is centred on (320, 240).
    const std::vector<BlitRecord> corners = {{312, 232, FramePiece(0, 0)},
                                             {320, 232, FramePiece(2, 0)},
                                             {312, 240, FramePiece(0, 2)},
                                             {320, 240, FramePiece(2, 2)}};
    EXPECT_EQ(FrameBlits(), corners);
    ASSERT_TRUE(Frame());
    const Panel& panel = game.menus.panels[Options];
    EXPECT_GT(panel.halfWidth, 8);
    EXPECT_EQ(panel.halfHeight, 8);
    for (const BlitRecord& b : FrameBlits())
        EXPECT_TRUE(b.y == 232 || b.y == 240) << "16 px high while it widens: " << b.y;
}

TEST_F(PanelWidgets, TheLastTileOfAnOddSizeIsCut)
{
    // A state word of no known value: the handler draws the frame and nothing else.
    EnterStage(0, TimeTrial);
    Panel& pause = game.menus.panels[Pause];
    pause.state = 3;
    pause.halfWidth = 27.9;   // drawn as 27: tiles of 16, 16 and 6 px between the corners
    pause.halfHeight = 13.5;  // drawn as 13: one row of 10 px
    ASSERT_TRUE(Frame());
    const auto cut = [](SurfaceRect r, int w, int h) { return SurfaceRect{r.left, r.top, r.left + w, r.top + h}; };
    const SurfaceRect top = FramePiece(1, 0), bottom = FramePiece(1, 2), middle = FramePiece(1, 1);
    const std::vector<BlitRecord> expected = {
        {229, 227, FramePiece(0, 0)},
        {275, 227, FramePiece(2, 0)},
        {229, 245, FramePiece(0, 2)},
        {275, 245, FramePiece(2, 2)},
        {237, 227, top},
        {253, 227, top},
        {269, 227, cut(top, 6, 8)},
        {237, 245, bottom},
        {253, 245, bottom},
        {269, 245, cut(bottom, 6, 8)},
        {229, 235, cut(FramePiece(0, 1), 8, 10)},
        {275, 235, cut(FramePiece(2, 1), 8, 10)},
        {237, 235, cut(middle, 16, 10)},
        {253, 235, cut(middle, 16, 10)},
        {269, 235, cut(middle, 6, 10)},
    };
    EXPECT_EQ(FrameBlits(), expected);
    EXPECT_EQ(pause.state, 3);
    EXPECT_EQ(pause.halfWidth, 27.9) << "nor does it animate";
    EXPECT_EQ(CountOf(kCursor), 0);
}

TEST_F(PanelWidgets, OpenOptionsFrameAndItemBands)
{
    Show(Options);
    ASSERT_TRUE(Frame());
    int left = 640, top = 480, right = 0, bottom = 0;
    for (const BlitRecord& b : FrameBlits()) {
        left = std::min(left, b.x);
        top = std::min(top, b.y);
        right = std::max(right, b.x + b.rect.right - b.rect.left);
        bottom = std::max(bottom, b.y + b.rect.bottom - b.rect.top);
    }
    EXPECT_EQ(left, 168);
    EXPECT_EQ(right, 472);
    EXPECT_EQ(top, 136);
    EXPECT_EQ(bottom, 344);

    // "ADJUST VOLUME", item row 4: the band y 192..208 over the box's x 160..480.
    struct Point {
        int x, y;
        bool lit;
    };
    for (const Point p :
         {Point{161, 200, true}, Point{479, 200, true}, Point{160, 200, false}, Point{480, 200, false},
          Point{320, 193, true}, Point{320, 207, true}, Point{320, 192, false}, Point{320, 208, false}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        MoveMouse(p.x, p.y);
        ASSERT_TRUE(Frame());
        EXPECT_EQ(TextOn(Options, 4, 1), p.lit);
        EXPECT_EQ(TextOn(Options, 4, 0), !p.lit);
    }
}

TEST_F(PanelWidgets, ACursorReachingPastTheScreenIsNotDrawn)
{
    // The message over the mode select: each draws the cursor.
    Show(Message);
    for (const CursorPoint p : {CursorPoint{624, 464}, CursorPoint{625, 300}, CursorPoint{300, 465}}) {
        MoveMouse(p.x, p.y);
        ASSERT_TRUE(Frame());
        EXPECT_EQ(CountOf(kCursor) > 0, p.x <= 624 && p.y <= 464) << p.x << ", " << p.y;
    }
}

}  // namespace
