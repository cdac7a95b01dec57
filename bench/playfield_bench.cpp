// One frame of the playfield's work: two steps of the paddle and balls, then the
// items and pieces. The worst case the rules allow beside the lightest one:
//   worst case: 500 balls under a field of 389 repellers, the 390th cell a broken
//     cyan block whose stream keeps the balls at 500;
//   all pieces: 500 balls while every block of a full stage is shattering;
//   one ball: a single ball and no pieces, the reference.
// Each iteration starts from the same prepared stage, restored untimed.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/headless/headless.h"
#include "playfield/playfield.h"
#include "state/game_state.h"

namespace {

constexpr double kFrameRate = 60;

// A plain generator so the scene is the same in every run.
struct Scatter {
    uint32_t seed = 12345;
    double Between(double low, double high)
    {
        seed = seed * 1103515245u + 12345u;
        return low + (high - low) * ((seed >> 8) & 0xFFFF) / 65535.0;
    }
};

void StandBlock(int cell, int32_t type, int32_t state)
{
    Block& block = game.stage.blocks[cell];
    block.state = state;
    block.type = type;
    const int row = cell / 15, column = cell % 15;
    block.coverFlags = (column == 0 ? CoverLeft : 0) | (row == 0 ? CoverTop : 0) | (column == 14 ? CoverRight : 0);
    for (int piece = 0; piece < kPiecesPerBlock; ++piece) {
        block.pieceAlive[piece] = 1;
        block.pieceX[piece] = 16 + 32 * column + 2 + 4 * (piece % 8);
        block.pieceY[piece] = 16 + 16 * row + 2 + 4 * (piece / 8);
    }
}

void EmptyStage()
{
    game = GameState{};
    game.scene = Play;
    game.frame.simFps = kFrameRate;
    game.randomSeed = 1;
    StageState& stage = game.stage;
    stage.ballSize = 8;
    stage.ballsLeft = 10;
    stage.blocksLeft = 390;
    HeadlessMoveMouse(256, 300);
}

// Balls rising slowly in the open strip under the grid.
void AddBalls(int count)
{
    Scatter scatter;
    for (int i = 0; i < count; ++i)
        game.stage.balls[game.stage.ballCount++] = Ball{scatter.Between(30, 480), scatter.Between(446, 470),
                                                        scatter.Between(-2, 2), scatter.Between(-1.5, -0.2), 8};
}

void RepellerField()
{
    EmptyStage();
    for (int cell = 0; cell < kCellCount; ++cell)
        StandBlock(cell, 10, Solid);
    const int cyan = 15 * 25 + 7;
    StandBlock(cyan, 9, Spawning);
    game.stage.shatterList[game.stage.shatterCount++] = cyan;
    AddBalls(kBallCapacity);
}

void AllPiecesFlying()
{
    EmptyStage();
    Scatter scatter;
    for (int cell = 0; cell < kCellCount; ++cell) {
        StandBlock(cell, 0, Shattering);
        Block& block = game.stage.blocks[cell];
        for (int piece = 0; piece < kPiecesPerBlock; ++piece) {
            block.pieceVx[piece] = scatter.Between(-3, 3);
            block.pieceVy[piece] = scatter.Between(-3, 1);
        }
        game.stage.shatterList[game.stage.shatterCount++] = cell;
    }
    AddBalls(kBallCapacity);
}

void OneBall()
{
    EmptyStage();
    AddBalls(1);
}

void RunFrames(benchmark::State& state, void (*prepare)())
{
    HeadlessReset();
    prepare();
    const auto prepared = std::make_unique<GameState>(game);
    for (auto _ : state) {
        state.PauseTiming();
        game.stage = prepared->stage;
        game.randomSeed = prepared->randomSeed;
        state.ResumeTiming();
        StepPlayfield();
        StepPlayfield();
        UpdateItemsAndPieces();
        benchmark::DoNotOptimize(game.stage.balls);
    }
    state.counters["balls"] = game.stage.ballCount;
    state.counters["pieces"] = game.stage.shatterCount;
}

void BM_PlayfieldWorstCase(benchmark::State& state) { RunFrames(state, RepellerField); }
BENCHMARK(BM_PlayfieldWorstCase)->Unit(benchmark::kMicrosecond);

void BM_PlayfieldAllPiecesFlying(benchmark::State& state) { RunFrames(state, AllPiecesFlying); }
BENCHMARK(BM_PlayfieldAllPiecesFlying)->Unit(benchmark::kMicrosecond);

void BM_PlayfieldOneBall(benchmark::State& state) { RunFrames(state, OneBall); }
BENCHMARK(BM_PlayfieldOneBall)->Unit(benchmark::kMicrosecond);

}  // namespace
