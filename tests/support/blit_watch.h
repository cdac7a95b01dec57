#pragma once
// A started game whose blits onto the back buffer are logged, for tests that
// check what a drawing call put where.
#include <gtest/gtest.h>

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
        ASSERT_EQ(Start(), -1);
        SetBlitLog(&blits_);
    }
    void TearDown() override
    {
        SetBlitLog(nullptr);
        HeadlessGame::TearDown();
    }
    std::vector<BlitRecord> blits_;
};
