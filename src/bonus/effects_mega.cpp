#include "bonus/effects.h"

namespace kv {
namespace {
constexpr int megaFrames = 1700;
constexpr int trailsPerBall = 6;       // one per frame's travel back along the path
constexpr float trailImageSpread = 9;  // images 0 and 9 come half as often as the others
constexpr int bigBall = 18;
constexpr int smallBall = 10;

const Frames10& trailFrames(const Game& g) {
    switch (g.s.balls.ballWidth) {
    case bigBall: return g.sprites.trailFrames18;
    case smallBall: return g.sprites.trailFrames10;
    default: return g.sprites.trailFrames15;
    }
}

}  // namespace

void drawMegaTrails(Game& g) {
    EffectState& e = g.s.effects;
    if (!e.megaActive) return;
    e.megaTimer += 1;
    g.s.score.idleFrames = 0;
    if (e.megaTimer == megaFrames) {
        e.megaTimer = 0;
        e.megaActive = false;
        if (g.sounds) g.sounds->play(SoundId::finbonuss);
    }
    const Frames10& frames = trailFrames(g);
    const BallState& b = g.s.balls;
    if (!g.display) return;
    Surface& back = g.display->backBuffer();
    for (int i = 0; i < b.ballCount; ++i) {
        const auto n = static_cast<size_t>(i);
        for (int k = 1; k <= trailsPerBall; ++k) {
            // The game keeps the unrounded pick; the picture is the nearest one.
            e.trailImage = trailImageSpread * g.random.next();
            const int32_t image = roundHalfEven(static_cast<double>(e.trailImage));
            back.blit(roundHalfEven(b.ballX[n] - k * b.ballDX[n]), roundHalfEven(b.ballY[n] - k * b.ballDY[n]),
                      frames[static_cast<size_t>(image)]);
        }
    }
}

}  // namespace kv
