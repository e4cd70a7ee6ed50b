/*
 * Runs the title cube's 600-frame cycle, with one moveTitleModel call per pass keyed by
 * titleFrame; the title loop calls changeTitleTexture at frame 501.
 */
#include "front/model_motion.h"

#include "front/title_scene.h"

namespace kv {
namespace {

constexpr int lastTexture = 9;  // "texture10", drawn opaque
constexpr int slowTurnFirst = 201, slowTurnLast = 300;
constexpr double slowTurn = 0.1, normalTurn = 1.0;
constexpr double fullTurn = 360.0;
constexpr Vector3 resetOffsetStep{49, 50, 50};

struct Phase {
    int first, last;
    float scaleStep;
    float offsetStep;
};

// The cube's change per pass in each part of the cycle (frames 201 to 300 change
// nothing: the cube only turns slowly).
constexpr Phase phases[] = {
    {1, 200, 0.005f, -0.25f},
    {301, 400, -0.01f, 0.0f},
    {401, 500, 0.0f, -0.5f},
    {501, 600, 0.0f, 1.0f},
};

void addEach(Vector3& v, float d) {
    v.x += d;
    v.y += d;
    v.z += d;
}

}  // namespace

TitleTextureChoice nextTitleTexture(int& textureIndex) {
    ++textureIndex;
    TitleTextureChoice c;
    c.name = "texture" + std::to_string(textureIndex + 1);
    if (textureIndex == 0) c.alphaBlend = true;
    if (textureIndex == lastTexture) c.alphaBlend = false;
    // Set to -1 so the next call steps to 0, starting again at texture1 with blending back on.
    if (textureIndex == lastTexture) textureIndex = -1;
    return c;
}

void changeTitleTexture(Game& g) {
    g.s.title.modelAngle = cycleStartAngle;
    const TitleTextureChoice c = nextTitleTexture(g.s.title.textureIndex);
    loadTitleTexture(g, c.name);
    if (c.alphaBlend) g.device3d->setAlphaBlend(*c.alphaBlend);
}

void moveTitleModel(TitleState& t) {
    const bool slow = t.titleFrame >= slowTurnFirst && t.titleFrame <= slowTurnLast;
    t.modelAngle -= slow ? slowTurn : normalTurn;
    // Wraps at or below 0 back to a full turn, so the angle stays in (0, 360].
    if (t.modelAngle <= 0) t.modelAngle = fullTurn;

    // Only the very first pass sees frame 0, because after 600 the count goes back to 1.
    if (t.titleFrame == 0) {
        t.modelOffset.x += resetOffsetStep.x;
        t.modelOffset.y += resetOffsetStep.y;
        t.modelOffset.z += resetOffsetStep.z;
        t.modelAngle = resetAngle;
    }
    // Over one cycle the steps cancel out: scale gains 200 × 0.005 = 1 and loses 100 × 0.01 = 1,
    // and the offset loses 50, loses 50 again, then gains 100.
    for (const Phase& p : phases) {
        if (t.titleFrame < p.first || t.titleFrame > p.last) continue;
        addEach(t.modelScale, p.scaleStep);
        addEach(t.modelOffset, p.offsetStep);
    }
    ++t.titleFrame;
    if (t.titleFrame == lastCycleFrame + 1) t.titleFrame = 1;
}

}  // namespace kv
