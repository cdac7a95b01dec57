// Words made of particles, read from a small fixture sheet whose glyph pixels are
// placed by hand.
#include "playfield/particle_text.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "state/game_state.h"
#include "support/bitmap_fixture.h"

namespace {

enum : int { kOther = 0, kFill = 1, kOutline = 2, kNearFill = 3 };

// "!" (width 5, scanned 7 columns wide) has a fill pixel top-left and an outline
// pixel bottom-right; a fill pixel just past its scan, a near-white pixel and the
// cyan font's "!" must all be ignored.
int FixturePixel(int x, int y)
{
    if ((x == 0 && y == 0) || (x == 7 && y == 0) || (x == 0 && y == 48))
        return kFill;
    if (x == 6 && y == 15)
        return kOutline;
    if (x == 3 && y == 5)
        return kNearFill;
    return kOther;
}

// The table: the fill, the outline, a near-white that is neither, and grey.
const uint32_t kFixtureColors[256] = {0x808080, 0xFCFCFC, 0x040404, 0xFCFCFD};

class ParticleText : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessReset();
        BitmapShape shape{640, 272};
        shape.colors = kFixtureColors;
        HeadlessSetResource("BITMAP", ResourceType::Bitmap, MakeBitmap(shape, FixturePixel));
        game = GameState{};
    }
    void TearDown() override { HeadlessReset(); }
};

struct Expected {
    double x, y;
    int kind;
};

void ExpectParticles(int from, const std::vector<Expected>& expected)
{
    ASSERT_EQ(game.view.particleCount, from + static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const Particle& p = game.view.particles[from + i];
        EXPECT_EQ(p.x, expected[i].x) << "particle " << i;
        EXPECT_EQ(p.y, expected[i].y) << "particle " << i;
        EXPECT_EQ(p.z, 0.0) << "particle " << i;
        EXPECT_EQ(p.kind, expected[i].kind) << "particle " << i;
    }
}

TEST_F(ParticleText, PositionsCentredOnTheMeasuredText)
{
    struct Case {
        const char* text;
        std::vector<Expected> particles;
    };
    // "!" measures 6: the offset is -(5 / 2) = -2, so column 0 lies at x -16 and
    // column 6 at +32; the rows run from y 48 down to -72. Spaces measure 8 each:
    // " ! " gives -(21 / 2) = -10, and the glyph starts 8 further on, at -2 again.
    // "!!" gives -(11 / 2) = -5; the second glyph starts 6 further on, so its
    // first column falls on the first glyph's last.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"!", {{-16, 48, 0}, {32, -72, 1}}},
        {" ! ", {{-16, 48, 0}, {32, -72, 1}}},
        {"!!", {{-40, 48, 0}, {8, -72, 1}, {8, 48, 0}, {56, -72, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game.view.particleCount = 0;
        EXPECT_EQ(BuildParticleText(c.text), 1);
        ExpectParticles(0, c.particles);
    }
}

TEST_F(ParticleText, StopsAtExactlyTheCapacity)
{
    game.view.particleCount = kParticleCapacity - 1;
    EXPECT_EQ(BuildParticleText("!!"), 0) << "room for one particle only";
    ExpectParticles(kParticleCapacity - 1, {{-40, 48, 0}});

    const Particle last = game.view.particles[kParticleCapacity - 1];
    EXPECT_EQ(BuildParticleText("!"), 0) << "a full list takes nothing";
    EXPECT_EQ(game.view.particleCount, kParticleCapacity);
    EXPECT_EQ(game.view.particles[kParticleCapacity - 1].x, last.x);

    game.view.particleCount = kParticleCapacity - 2;
    EXPECT_EQ(BuildParticleText("!"), 0) << "the last pixel filled the list";
    EXPECT_EQ(game.view.particleCount, kParticleCapacity);
}

TEST_F(ParticleText, WithoutTheSheetAddsNothing)
{
    HeadlessHideResource("BITMAP", ResourceType::Bitmap);
    EXPECT_EQ(BuildParticleText("READY"), 1);
    EXPECT_EQ(game.view.particleCount, 0);
}

}  // namespace
