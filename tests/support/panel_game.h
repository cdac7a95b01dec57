#pragma once
// A game at its title, whose panels a test opens the way the title and the pause
// key do and then works with the mouse. The blits of the last frame are kept, and
// the game's own wave files are heard.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <vector>

#include "gfx/sheet_layout.h"
#include "menus/panel.h"
#include "platform/headless/headless_sound.h"
#include "playfield/playfield.h"
#include "sound/sonara.h"
#include "state/game_state.h"
#include "support/blit_watch.h"
#include "support/click_points.h"

class PanelGame : public BlitWatch {
protected:
    void SetUp() override
    {
        BlitWatch::SetUp();
        std::filesystem::create_directory_symlink(std::filesystem::path(TALUS_SOURCE_DIR) / "wave", "wave");
        ASSERT_TRUE(PassUntilScene(Title));
    }

    // Into a stage, the way the name entry will lead there; the mouse where it stands.
    static void EnterStage(int stage, PlayMode mode)
    {
        game.run.playMode = mode;
        game.run.stageIndex = stage;
        StartStage();
        game.scene = Play;
    }

    bool Frame(uint32_t ms = kFrameMs)
    {
        blits_.clear();
        return Pass(ms);
    }
    bool FramesUntil(const std::function<bool()>& done, int limit = 1000)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            if (!Frame())
                return false;
        }
        return done();
    }
    // Opens the panel the way a player does, from the title's menu and the items
    // of the panel below it, and waits until it takes the mouse. The message is
    // the refusal of free mode, before the game has been completed.
    void Show(PanelId id)
    {
        if (id == Options || id == ModeSelect) {
            if (game.menus.panels[id].state != Open) {
                ASSERT_TRUE(UntilClosed(id));
                MoveMouse(kTitleX, id == Options ? kOptionsY : kGameStartY);
                HoldLeft();
                ASSERT_TRUE(Frame());
                ReleaseLeft();
            }
        } else {
            const bool setting = id != Message;
            Show(setting ? Options : ModeSelect);
            const int row = id == Volume ? 4 : id == ResetData ? 6 : id == BrokenBlocks ? 8 : kFreeModeRow;
            ASSERT_TRUE(ClickItem(setting ? Options : ModeSelect, row));
        }
        ASSERT_EQ(game.menus.panels[id].state, Open);
        ASSERT_TRUE(UntilOpen(id));
    }
    bool UntilOpen(PanelId id)
    {
        return FramesUntil([id] { return FullyOpen(id); });
    }
    bool UntilClosed(PanelId id)
    {
        return FramesUntil([id] { return game.menus.panels[id].state == Closed; });
    }

    void AimAt(PanelId id, int row)
    {
        const CursorPoint at = ItemPoint(id, row);
        MoveMouse(at.x, at.y);
    }
    // Holds the left button over the item for one frame.
    bool HoldOn(PanelId id, int row)
    {
        AimAt(id, row);
        HoldLeft();
        return Frame();
    }
    // Holds the left button over the item for one frame and lets go.
    bool ClickItem(PanelId id, int row)
    {
        const bool held = HoldOn(id, row);
        ReleaseLeft();
        return held && Frame();
    }

    // Whether the last frame drew glyphs of font colour `color` on item row `row`
    // inside the panel's box, over the panels' frames (not the scene's own text).
    bool TextOn(PanelId id, int row, int color) const
    {
        const Panel& p = game.menus.panels[id];
        const auto firstPiece = std::find_if(blits_.begin(), blits_.end(), IsFramePiece);
        return std::any_of(firstPiece, blits_.end(), [&](const BlitRecord& b) {
            return b.y == 16 * (p.row + row) && b.x >= 8 * p.col && b.x < 8 * (p.col + p.cols)
                   && b.rect.top >= 48 * color && b.rect.top < 48 * color + 48;
        });
    }
    int CountOf(const SurfaceRect& rect) const
    {
        return static_cast<int>(
            std::count_if(blits_.begin(), blits_.end(), [&](const BlitRecord& b) { return b.rect == rect; }));
    }
    // The frame's pieces, which nothing but panels draws.
    static bool IsFramePiece(const BlitRecord& b)
    {
        return b.rect.left >= kPanelFrame.left && b.rect.right <= kPanelFrame.right && b.rect.top >= kPanelFrame.top
               && b.rect.bottom <= kPanelFrame.bottom;
    }
    std::vector<BlitRecord> FrameBlits() const
    {
        std::vector<BlitRecord> pieces;
        std::copy_if(blits_.begin(), blits_.end(), std::back_inserter(pieces), IsFramePiece);
        return pieces;
    }

    // Lets 20 ms of sound play; whether `sound` moved on, that is, plays.
    static bool Playing(SoundId sound)
    {
        const uint32_t before = SonaraGetPositionMs(sound);
        HeadlessPullAudio(441);
        return SonaraGetPositionMs(sound) != before;
    }
    // Runs a frame between two stretches of sound; whether `sound` started over in it.
    bool FrameRestarts(SoundId sound)
    {
        HeadlessPullAudio(441);
        return Frame() && SonaraGetPositionMs(sound) == 0 && Playing(sound);
    }
};
