/*
 * Advances, once per frame, the items dropped by broken blocks and the blocks in the stage's
 * shatter list, all held in game.stage. Movement is scaled by 100 / game.frame.simFps. An item
 * goes Falling, then Homing once the paddle catches it (StartEffect applies the effect at that
 * moment), then Active in the side panel until EffectEnded reports the effect over. After that it
 * is Falling again until it drops below y 488 and is Gone. UpdateItemsAndPieces runs the items
 * before the shatter list, whose Spawning blocks release balls and whose other blocks fly their
 * pieces until none remains.
 */
#include "playfield/playfield.h"
#include "playfield/random.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "state/game_state.h"

namespace {

constexpr double kReverseGravity = -0.085;
constexpr int32_t kBallItemMs = 10000;
constexpr int32_t kReverseMs = 5000;
constexpr int32_t kInfiniteMs = 20000;
constexpr double kItemLostY = 488;

struct PanelPlace {
    double x, y;
};

// Where a caught item sits in the side panel while its effect lasts.
PanelPlace PlaceOf(int32_t kind)
{
    switch (kind) {
    case BigBall:
    case SmallBall: return {544, 344};
    case ReverseGravity: return {544, 376};
    case InfiniteBalls: return {568, 288};
    default: return {544, 360};  // the three paddle items
    }
}

void StartEffect(int32_t kind)
{
    StageState& stage = game.stage;
    switch (kind) {
    case BigBall:
        stage.ballSize = 16;
        stage.smallBallTimer = 0;
        // Timers add up, so a second catch extends the effect; catching one ball item zeroes the
        // other's timer and takes over the size.
        stage.bigBallTimer += kBallItemMs;
        break;
    case SmallBall:
        stage.ballSize = 4;
        stage.bigBallTimer = 0;
        stage.smallBallTimer += kBallItemMs;
        break;
    case WidePaddle:
        RestartSound(SoundItem);
        // 27 is the last half width that may grow, to 30; 6 is the last that may shrink, to 3.
        if (stage.paddleHalfWidth <= 27)
            stage.paddleHalfWidth += 3;
        break;
    case NarrowPaddle:
        RestartSound(SoundItem);
        if (stage.paddleHalfWidth >= 6)
            stage.paddleHalfWidth -= 3;
        break;
    case MaxPaddle:
        RestartSound(SoundItem);
        stage.paddleHalfWidth = 30;
        break;
    case ReverseGravity:
        RestartSound(SoundReverse);
        stage.gravity = kReverseGravity;
        stage.reverseTimer += kReverseMs;
        break;
    case InfiniteBalls:
        SonaraStopRewind(SoundStageMusic);
        SonaraPlay(SoundInfiniteMusic, 1);
        stage.infiniteBalls = 1;
        stage.infiniteTimer += kInfiniteMs;
        break;
    default: break;
    }
}

// Whether the effect is over, ending it where that takes more than dropping the icon.
bool EffectEnded(int32_t kind)
{
    StageState& stage = game.stage;
    const int h = stage.paddleHalfWidth;
    switch (kind) {
    case BigBall:
    case SmallBall: {
        // The other ball item took over: it has set the size already.
        if (stage.ballSize == (kind == BigBall ? 4 : 16))
            return true;
        if ((kind == BigBall ? stage.bigBallTimer : stage.smallBallTimer) > 0)
            return false;
        // The item's own timer ran out with no other ball item in force, so the ball goes back to
        // the normal radius 8.
        stage.ballSize = 8;
        return true;
    }
    // The paddle items keep no timer; their panel icon stays until the half width meets the bound
    // given here.
    case WidePaddle: return h <= 6 || h == 30;
    case NarrowPaddle: return h >= 6;
    case MaxPaddle: return h <= 6;
    case ReverseGravity:
        if (stage.reverseTimer > 0)
            return false;
        RestartSound(SoundChange);
        stage.gravity = kStageDefaultGravity;
        return true;
    case InfiniteBalls:
        if (stage.infiniteTimer > 0)
            return false;
        SonaraStopRewind(SoundInfiniteMusic);
        SonaraPlay(SoundStageMusic, 1);
        stage.infiniteBalls = 0;
        return true;
    default: return true;
    }
}

void Fall(Item& item)
{
    const StageState& stage = game.stage;
    const double simFps = game.frame.simFps;
    // Example at simFps 100: each frame adds 0.017 to vy and moves the item by vy px, so the
    // upward start of -1 turns into a fall after about 59 frames.
    item.vy += 1.7 / simFps;
    item.y += item.vy * 100 / simFps;
    if (item.y > kItemLostY)
        item.state = Gone;
    // The catch box reaches 8 × halfWidth + 16 px to either side of the paddle centre and 16 px
    // above and below it; at half width 6 that is 64 px.
    const int reach = 8 * stage.paddleHalfWidth + 16;
    if (stage.paddleX - reach < item.x && item.x < stage.paddleX + reach && stage.paddleY - 16 < item.y
        && item.y < stage.paddleY + 16) {
        StartEffect(item.kind);
        item.state = Homing;
    }
}

void FlyToPanel(Item& item)
{
    const double simFps = game.frame.simFps;
    const PanelPlace place = PlaceOf(item.kind);
    // Each frame the item covers a thirtieth of its remaining distance (times 100 / simFps), so it
    // slows as it nears its panel place.
    item.vx = (place.x - item.x) / 30;
    item.vy = (place.y - item.y) / 30;
    item.x += item.vx * 100 / simFps;
    item.y += item.vy * 100 / simFps;
    // Arrived once less than 0.3 px remains either way.
    if (static_cast<int>(item.vx * 100) == 0 && static_cast<int>(item.vy * 100) == 0)
        item.state = Active;
}

void UpdateItems()
{
    StageState& stage = game.stage;
    for (int i = 0; i < stage.itemCount; ++i) {
        Item& item = stage.items[i];
        if (item.state == Falling)
            Fall(item);
        else if (item.state == Homing)
            FlyToPanel(item);
        else if (item.state == Active && EffectEnded(item.kind))
            item.state = Falling;  // drops out of the panel, out of the paddle's reach
    }
}

void ReleaseBall(Block& block)
{
    StageState& stage = game.stage;
    if (stage.ballCount < kBallCapacity) {
        RestartSound(SoundLaunch);
        // vx is a multiple of 0.3; a zero draw is moved to 0.1 so the released ball never starts
        // straight up or down.
        double vx = (5 - NextRandom() % 11) * 0.3;
        if (vx == 0)
            vx = 0.1;
        const double vy = (3 - NextRandom() % 11) * 0.3;
        // Released balls start at the normal size and adapt by the size rule.
        stage.balls[stage.ballCount++] = Ball{block.pieceX[0] + 14, block.pieceY[0] + 6, vx, vy, 8};
    }
    // Type 6 releases one ball and then shatters. Any other Spawning block, such as type 9, stays
    // Spawning and releases a ball every frame while there is room.
    if (block.type == 6)
        block.state = Shattering;
}

// Moves the live pieces; false once none is left.
bool FlyPieces(Block& block)
{
    const double gravity = game.stage.gravity;
    const double simFps = game.frame.simFps;
    bool seen = false;
    for (int piece = 0; piece < kPiecesPerBlock; ++piece) {
        if (block.pieceAlive[piece] != 1)
            continue;
        seen = true;
        block.pieceVy[piece] += gravity * 200 / simFps;
        block.pieceX[piece] += block.pieceVx[piece] * 100 / simFps;
        block.pieceY[piece] += block.pieceVy[piece] * 100 / simFps;
        const double x = block.pieceX[piece], y = block.pieceY[piece];
        // Under normal gravity a piece dies past the bottom or either side; under reversed
        // gravity, only past the top.
        if ((gravity > 0 && (y > 478 || x < 2 || x > 638)) || (gravity < 0 && y < 2))
            block.pieceAlive[piece] = 0;
    }
    // True when any piece was alive at the start of this frame, so the entry leaves the list one
    // frame after its last piece dies.
    return seen;
}

void UpdateShatterList()
{
    StageState& stage = game.stage;
    for (int i = 0; i < stage.shatterCount; ++i) {
        Block& block = stage.blocks[stage.shatterList[i]];
        // Spawning entries never leave the list here. Only entries whose pieces have all gone are
        // removed, by shifting the later entries down one place.
        if (block.state == Spawning) {
            ReleaseBall(block);
        } else if (!FlyPieces(block)) {
            // The entry that closes up into place i waits for the next frame.
            for (int later = i + 1; later < stage.shatterCount; ++later)
                stage.shatterList[later - 1] = stage.shatterList[later];
            stage.shatterCount -= 1;
        }
    }
}

}  // namespace

void UpdateItemsAndPieces()
{
    UpdateItems();
    UpdateShatterList();
}
