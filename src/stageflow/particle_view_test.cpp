// The shared particle pieces: the depth order with its ties, the turns, and the
// perspective drawing through the blit log.
#include "stageflow/particle_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/sheet_layout.h"
#include "state/game_state.h"
#include "support/blit_watch.h"

namespace {

// Makes one default particle per depth and sets particleOrder to the identity, so each sort starts
// from index order.
void SetDepths(const std::vector<double>& z)
{
    game.view.particleCount = static_cast<int>(z.size());
    for (size_t i = 0; i < z.size(); ++i) {
        game.view.particles[i] = Particle{};
        game.view.particles[i].z = z[i];
        game.view.particleOrder[i] = static_cast<int>(i);
    }
}

// The first count entries of particleOrder, so a whole order compares at once.
std::vector<int> Order(int count) { return std::vector<int>(game.view.particleOrder, game.view.particleOrder + count); }

class DepthSort : public ::testing::Test {
protected:
    void SetUp() override { game = GameState{}; }
};

TEST_F(DepthSort, FarthestFirstWithTiesFromTheRightRun)
{
    struct Case {
        std::vector<double> z;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{}, {}},
        {{7}, {0}},
        {{1, 2}, {1, 0}},
        {{2, 1}, {0, 1}},
        // Equal depths: the right run's head goes first at every merge, so the
        // order comes out reversed.
        {{5, 5, 5, 5, 5}, {4, 3, 2, 1, 0}},
        // 0..2 sorts to 1 2 0 and 3..4 to 3 4; merging, 3 goes before the
        // equally deep 1, and 4 before the equally deep 0.
        {{1, 3, 2, 3, 1}, {3, 1, 2, 4, 0}},
    };
    for (const Case& c : cases) {
        SetDepths(c.z);
        // The empty case passes lo 0 and hi -1 and must leave the order as it is.
        SortParticlesByDepth(0, game.view.particleCount - 1);
        EXPECT_EQ(Order(game.view.particleCount), c.order) << c.z.size() << " particles";
    }
}

TEST_F(DepthSort, SortsOnlyTheGivenRange)
{
    SetDepths({1, 2, 3, 4, 5, 6});
    // Depths 2, 3, 4 at indices 1..3 come out 3, 2, 1; indices 0, 4 and 5 keep their places.
    SortParticlesByDepth(1, 3);
    EXPECT_EQ(Order(6), (std::vector<int>{0, 3, 2, 1, 4, 5}));
    // A one-element range and a range with lo past hi both change nothing.
    SortParticlesByDepth(4, 4);
    SortParticlesByDepth(5, 2);
    EXPECT_EQ(Order(6), (std::vector<int>{0, 3, 2, 1, 4, 5}));
}

TEST_F(DepthSort, AFullListKeepsEqualDepthsInReverse)
{
    std::vector<double> z(kParticleCapacity);
    // Depths 0..10 repeat across the whole capacity, so every depth has many ties with widely
    // spread indices.
    for (int i = 0; i < kParticleCapacity; ++i)
        z[i] = (i * 37) % 11;
    SetDepths(z);
    SortParticlesByDepth(0, kParticleCapacity - 1);
    const std::vector<int> order = Order(kParticleCapacity);
    for (int k = 1; k < kParticleCapacity; ++k) {
        const double before = z[order[k - 1]], after = z[order[k]];
        ASSERT_GE(before, after) << "at " << k;
        if (before == after) {
            // Among equal depths the higher index must come first, as in the small all-equal case.
            ASSERT_GT(order[k - 1], order[k]) << "at " << k;
        }
    }
}

TEST_F(DepthSort, TurnsGoTheWayOfEachAxis)
{
    // A count of one, so each turn touches only particle 0.
    SetDepths({0});
    Particle& p = game.view.particles[0];
    const double quarter = 90 * kRadiansPerDegree;

    p = Particle{0, 10, 0};
    TurnParticlesAboutX(quarter);
    EXPECT_NEAR(p.y, 0, 1e-9);
    EXPECT_NEAR(p.z, 10, 1e-9);

    p = Particle{10, 3, 0};
    TurnParticlesAboutY(quarter);
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.z, 10, 1e-9);
    EXPECT_EQ(p.y, 3);

    p = Particle{160, 0, 5};
    // A point 10 right of the pivot ends 10 along y from it, at (150, 10); z is untouched.
    TurnParticlesInPlane(quarter, 150, 0);
    EXPECT_NEAR(p.x, 150, 1e-9);
    EXPECT_NEAR(p.y, 10, 1e-9);
    EXPECT_EQ(p.z, 5);
}

using ParticleDrawing = BlitWatch;

TEST_F(ParticleDrawing, FarthestFirstInPerspectiveTruncatedTowardZero)
{
    ParticleView& view = game.view;
    view.viewDistance = 1000;
    view.particleRects[0] = kPinkDot;
    view.particleRects[1] = kBlackDot;
    view.particleCount = 5;
    view.particles[0] = Particle{0, 0, 0, 0, 0, 0};        // the centre
    view.particles[1] = Particle{100, 50, 1000, 0, 0, 1};  // d 2000: half size, drawn first
    view.particles[2] = Particle{-0.7, 0.7, 0, 0, 0, 0};   // -0.7 truncates to 0, not -1
    view.particles[3] = Particle{1, 1, -1000, 0, 0, 0};    // d 0: nowhere
    view.particles[4] = Particle{-300, 0, 0, 0, 0, 1};     // x -48: off the left edge
    // Particle 1 has d 2000: x trunc(1000 * 100 / 2000) + 252 = 302, y 236 - trunc(1000 * 50 /
    // 2000) = 211, sprite particleRects[1]. Only three blits are expected: particle 1 first as the
    // farthest, then two pink dots at the centre; particles 3 and 4 give none.
    DrawParticles(252, 236);
    EXPECT_EQ(blits_, (std::vector<BlitRecord>{
                          {302, 211, kBlackDot},
                          {252, 236, kPinkDot},
                          {252, 236, kPinkDot},
                      }));
}

}  // namespace
