#include "play/ball_loss.h"

#include "state/win.h"

namespace kv {
namespace {

constexpr int bottomMargin = 1;  // a ball is lost when its top is this close to the bottom limit
constexpr int gameOverLives = -1;

// The first ball at or below the bottom limit, or -1. The test uses the exact position.
int firstLostBall(const Game& g) {
    const BallState& b = g.s.balls;
    const double limit = g.s.field.fieldHeight - b.ballHeight - bottomMargin;
    for (int i = 0; i < b.ballCount; ++i)
        if (b.ballY[static_cast<size_t>(i)] >= limit) return i;
    return -1;
}

template <typename T, size_t N>
void closeUp(std::array<T, N>& values, int from, int count) {
    for (int j = from; j + 1 < count; ++j) values[static_cast<size_t>(j)] = values[static_cast<size_t>(j) + 1];
}

}  // namespace

void removeBall(Game& g, int i) {
    BallState& b = g.s.balls;
    const int count = b.ballCount;
    closeUp(b.ballX, i, count);
    closeUp(b.ballY, i, count);
    closeUp(b.ballDX, i, count);
    closeUp(b.ballDY, i, count);
    closeUp(b.ballSpeed, i, count);
    closeUp(b.ballStuck, i, count);
    closeUp(b.stuckOffset, i, count);
    closeUp(b.ballRect, i, count);
    b.ballCount = count - 1;
}

void loseBalls(Game& g) {
    BallState& b = g.s.balls;
    for (int lost = firstLostBall(g); lost >= 0 && b.ballCount > 0; lost = firstLostBall(g)) {
        removeBall(g, lost);
        g.sounds->play(SoundId::dedouble);
    }
    if (b.ballCount != 0) return;
    ScoreState& sc = g.s.score;
    sc.lives -= 1;
    sc.idleFrames = 0;
    win(g);
    if (sc.lives == gameOverLives) g.s.flow.running = false;
}

}  // namespace kv
