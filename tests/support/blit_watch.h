#pragma once
// A started game whose blits onto the back buffer are logged, for tests that
// check what a drawing call put where.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/display_device.h"
#include "support/headless_game.h"

inline void PrintTo(const BlitRecord& b, std::ostream* out)
{
    *out << "(" << b.x << ", " << b.y << ") from (" << b.rect.left << ", " << b.rect.top << ", " << b.rect.right << ", "
         << b.rect.bottom << ")";
}

class BlitWatch : public HeadlessGame {
protected:
    void SetUp() override
    {
        HeadlessGame::SetUp();
        SetBlitLog(&blits_);
        StartUp();
    }
    void TearDown() override
    {
        SetBlitLog(nullptr);
        HeadlessGame::TearDown();
    }

    // Start-up up to the loop; a test that lays out files first starts later.
    virtual void StartUp() { ASSERT_EQ(Start(), -1); }

    // The blits that `draw` makes on its own, leaving the frame's log as it was.
    std::vector<BlitRecord> Drawn(const std::function<void()>& draw)
    {
        const std::vector<BlitRecord> frame = blits_;
        blits_.clear();
        draw();
        std::vector<BlitRecord> part = blits_;
        blits_ = frame;
        return part;
    }
    // True when the logged frame holds what `draw` makes, in one piece.
    bool Shows(const std::function<void()>& draw)
    {
        const std::vector<BlitRecord> part = Drawn(draw);
        return !part.empty() && std::search(blits_.begin(), blits_.end(), part.begin(), part.end()) != blits_.end();
    }

    std::vector<BlitRecord> blits_;
};
