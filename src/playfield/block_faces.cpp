#include "playfield/block_faces.h"

#include <cmath>

#include "state/game_state.h"

namespace {

constexpr double kFullTurn = 6.28318530718;
constexpr double kBounce = 0.95;

struct Point {
    double x, y;
};

struct CellRect {
    double left, top, right, bottom;
};

CellRect RectOf(int cell)
{
    const double left = 16 + 32 * (cell % kGridColumns);
    const double top = 16 + 16 * (cell / kGridColumns);
    return CellRect{left, top, left + 32, top + 16};
}

// The corners of the rectangle grown by s; face k runs from point k to point k + 1.
void FacePoints(const CellRect& r, double s, Point points[8])
{
    points[0] = {r.left, r.top - s};
    points[1] = {r.right, r.top - s};
    points[2] = {r.right + s, r.top};
    points[3] = {r.right + s, r.bottom};
    points[4] = {r.right, r.bottom + s};
    points[5] = {r.left, r.bottom + s};
    points[6] = {r.left - s, r.bottom};
    points[7] = {r.left - s, r.top};
}

// Direction of (dx, dy) from 0 to a full turn, y pointing down.
double Direction(double dx, double dy, double length)
{
    const double angle = std::acos(dx / length);
    return dy / length < 0 ? kFullTurn - angle : angle;
}

bool ArcHolds(double from, double to, double angle)
{
    if (from > to)  // the arc wraps past 0
        return (from <= angle && angle < kFullTurn) || (0 <= angle && angle < to);
    return from <= angle && angle < to;
}

// The last face whose arc holds the ball's back direction; -1 when the direction
// is undefined (a ball at rest, or one sitting exactly on a face point).
int FaceOfBackDirection(const MovingBall& ball, const Point points[8])
{
    const double speed = std::sqrt(ball.vx * ball.vx + ball.vy * ball.vy);
    if (!(speed > 0))
        return -1;
    const double back = Direction(-ball.vx, -ball.vy, speed);
    double alpha[8];
    for (int k = 0; k < 8; ++k) {
        const double dx = points[k].x - ball.x;
        const double dy = points[k].y - ball.y;
        alpha[k] = Direction(dx, dy, std::sqrt(dx * dx + dy * dy));
    }
    int face = -1;
    for (int k = 0; k < 8; ++k) {
        if (ArcHolds(alpha[k], alpha[(k + 1) % 8], back))
            face = k;
    }
    return face;
}

double SquaredDistanceToSegment(Point p, Point a, Point b)
{
    const double ex = b.x - a.x, ey = b.y - a.y;
    double t = ((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const double dx = a.x + t * ex - p.x, dy = a.y + t * ey - p.y;
    return dx * dx + dy * dy;
}

// Without a direction to go by, the face nearest to the ball's centre.
int NearestFace(const MovingBall& ball, const Point points[8])
{
    int nearest = 0;
    double best = SquaredDistanceToSegment({ball.x, ball.y}, points[0], points[1]);
    for (int k = 1; k < 8; ++k) {
        const double distance = SquaredDistanceToSegment({ball.x, ball.y}, points[k], points[(k + 1) % 8]);
        if (distance < best) {
            best = distance;
            nearest = k;
        }
    }
    return nearest;
}

// A corner beside a covered side cannot be reached: the hit counts on the open face.
int CorrectForCover(int face, int32_t cover)
{
    if (cover & CoverLeft)
        face = face == FaceTopLeft ? FaceTop : face == FaceBottomLeft ? FaceBottom : face;
    if (cover & CoverTop)
        face = face == FaceTopRight ? FaceRight : face == FaceTopLeft ? FaceLeft : face;
    if (cover & CoverRight)
        face = face == FaceTopRight ? FaceTop : face == FaceBottomRight ? FaceBottom : face;
    if (cover & CoverBottom)
        face = face == FaceBottomRight ? FaceRight : face == FaceBottomLeft ? FaceLeft : face;
    return face;
}

void ReflectFromCorner(MovingBall& ball, Point corner, Point inward)
{
    const double dx = corner.x - ball.x, dy = corner.y - ball.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    double nx = inward.x, ny = inward.y;
    if (distance > 0) {  // a ball centred on the corner goes out along the diagonal
        nx = dx / distance;
        ny = dy / distance;
    }
    const double t = ball.vy * nx - ball.vx * ny;
    const double q = kBounce * (ball.vx * nx + ball.vy * ny);
    ball.vx = -t * ny - q * nx;
    ball.vy = t * nx - q * ny;
    ball.x = corner.x - ball.size * nx;
    ball.y = corner.y - ball.size * ny;
}

}  // namespace

int HitFace(const MovingBall& ball, int cell)
{
    Point points[8];
    FacePoints(RectOf(cell), ball.size, points);
    int face = FaceOfBackDirection(ball, points);
    if (face < 0)
        face = NearestFace(ball, points);
    return CorrectForCover(face, game.stage.blocks[cell].coverFlags);
}

void ReflectFromFace(MovingBall& ball, int cell, int face)
{
    const CellRect r = RectOf(cell);
    const double s = ball.size;
    constexpr double kHalf = 0.70710678118654752;  // the diagonal's components
    switch (face) {
    case FaceTop:
        ball.vy = -kBounce * ball.vy;
        ball.y = r.top - s;
        break;
    case FaceBottom:
        ball.vy = -kBounce * ball.vy;
        ball.y = r.bottom + s;
        break;
    case FaceRight:
        ball.vx = -kBounce * ball.vx;
        ball.x = r.right + s;
        break;
    case FaceLeft:
        ball.vx = -kBounce * ball.vx;
        ball.x = r.left - s;
        break;
    case FaceTopRight: ReflectFromCorner(ball, {r.right, r.top}, {-kHalf, kHalf}); break;
    case FaceBottomRight: ReflectFromCorner(ball, {r.right, r.bottom}, {-kHalf, -kHalf}); break;
    case FaceBottomLeft: ReflectFromCorner(ball, {r.left, r.bottom}, {kHalf, -kHalf}); break;
    case FaceTopLeft: ReflectFromCorner(ball, {r.left, r.top}, {kHalf, kHalf}); break;
    default: break;
    }
}
