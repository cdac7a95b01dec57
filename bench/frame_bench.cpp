// One whole frame of the heaviest play the game allows, to set beside the plain
// copy of a 32-bit frame (BM_CopyFrame32, present_bench.cpp) in the same run:
// 500 balls pushed by standing repellers while every piece of the broken cells
// flies, the broken-block display on. A cell either stands as a repeller or lies
// broken, so the mix is the argument: repeller rows from the top, the rest broken.
// Every iteration starts from the same state.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gfx/display.h"
#include "platform/headless/headless.h"
#include "playfield/playfield.h"
#include "shell/host.h"
#include "stageflow/play_screen.h"
#include "state/game_state.h"

namespace {

constexpr int kRepeller = 10;

uint32_t seed = 0;
double Spread(double low, double high)
{
    seed = seed * 1103515245u + 12345u;
    return low + (high - low) * ((seed >> 8) & 0xFFFF) / 65535.0;
}

// Start-up as the game runs it, up to the title. The window is never destroyed,
// so no save file is written.
void StartUp()
{
    static bool started = false;
    if (started)
        return;
    HeadlessReset();
    StartGame();
    int exitCode = 0;
    while (game.scene != Title) {
        HeadlessAdvanceTick(16);
        RunLoopPass(&exitCode);
    }
    HeadlessMoveMouse(256, 440);
    started = true;
}

// Rows above `repellerRows` stand as repellers, the rest are broken with all 32
// pieces flying; the balls fly in the space the repellers leave.
void BuildWorstCase(int repellerRows)
{
    seed = 12345;  // the same state for every run of the benchmark
    game.scene = Play;
    game.frame.fps = 60;
    game.frame.simFps = 60;
    game.records.showBrokenBlocks = 1;
    StageState& stage = game.stage;
    stage.ballsLeft = 10;
    stage.blocksLeft = kCellCount;
    stage.shatterCount = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const int row = cell / kGridColumns, column = cell % kGridColumns;
        Block& block = stage.blocks[cell];
        const bool standing = row < repellerRows;
        block.state = standing ? Solid : Shattering;
        block.type = standing ? kRepeller : cell % kBlockTypeCount;
        block.coverFlags =
            standing ? (CoverLeft | CoverRight | CoverTop | (row + 1 < repellerRows ? CoverBottom : 0)) : 0;
        for (int p = 0; p < kPiecesPerBlock; ++p) {
            block.pieceAlive[p] = 1;
            block.pieceX[p] = 16 + 32 * column + 2 + 4 * (p % 8);
            block.pieceY[p] = 16 + 16 * row + 2 + 4 * (p / 8);
            block.pieceVx[p] = standing ? 0 : Spread(-3, 3);
            block.pieceVy[p] = standing ? 0 : Spread(-4, 1);
        }
        if (!standing)
            stage.shatterList[stage.shatterCount++] = cell;
    }
    // Under a full grid the balls fly just below it and rise into it.
    const double top = 16 + 16 * repellerRows + 10;
    const double bottom = repellerRows == kGridRows ? 460 : 430;
    stage.ballCount = kBallCapacity;
    for (Ball& ball : stage.balls)
        ball = Ball{Spread(40, 470), Spread(top, bottom), Spread(-2, 2), Spread(-3, 1), 8};
}

void BM_WorstCaseFrame(benchmark::State& state)
{
    StartUp();
    BuildWorstCase(static_cast<int>(state.range(0)));
    const auto worst = std::make_unique<StageState>(game.stage);
    const uint32_t randomSeed = game.randomSeed;
    std::vector<uint32_t> out(640 * 480);
    int64_t shattering = 0, balls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.stage = *worst;
        game.randomSeed = randomSeed;
        state.ResumeTiming();
        ClearBackBuffer();
        StepPlayfield();
        StepPlayfield();
        UpdateItemsAndPieces();
        DrawPlayScreen();
        ConvertToXrgb(*display.backBuffer, *display.palette, out.data(), 640);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        balls += game.stage.ballCount;
        shattering += game.stage.shatterCount;
    }
    state.counters["balls"] = benchmark::Counter(double(balls), benchmark::Counter::kAvgIterations);
    state.counters["brokenCells"] = benchmark::Counter(double(shattering), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WorstCaseFrame)->ArgName("repellerRows")->Arg(kGridRows)->Arg(kGridRows / 2)->Arg(0);

}  // namespace
