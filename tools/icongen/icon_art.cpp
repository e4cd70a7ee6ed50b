#include "icon_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace kv::icon {
namespace {

// Every shape is laid out on a unit square (x right, y down) and filled through its
// signed distance: negative inside, so edges, outlines and anti-aliasing all come from
// one number.
struct Colour {
    float r, g, b;
};

Colour scaled(Colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Colour mixed(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct Box {
    float left, top, right, bottom, corner;
};

float boxDistance(const Box& b, float x, float y) {
    const float cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    const float qx = std::abs(x - cx) - ((b.right - b.left) / 2 - b.corner);
    const float qy = std::abs(y - cy) - ((b.bottom - b.top) / 2 - b.corner);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - b.corner;
}

struct Brick {
    Box box;
    Colour colour;
};

// Two rows of three, one brick already knocked out where the ball is heading.
constexpr float brickTop = 0.07f, brickHeight = 0.15f, rowGap = 0.05f;
constexpr float brickLeft = 0.04f, brickWidth = 0.28f, columnGap = 0.04f;
const std::array<std::optional<Colour>, 6> brickColours{
    Colour{0.90f, 0.20f, 0.22f}, Colour{0.98f, 0.66f, 0.14f}, Colour{0.26f, 0.78f, 0.32f},
    Colour{0.22f, 0.48f, 0.95f}, Colour{0.80f, 0.30f, 0.86f}, std::nullopt};

constexpr float ballX = 0.60f, ballY = 0.57f, ballRadius = 0.115f;
const Box bat{0.17f, 0.80f, 0.83f, 0.93f, 0.065f};
constexpr float batCapLength = 0.14f;

// Light from the upper left, a little in front.
constexpr float lightX = -0.45f, lightY = -0.60f, lightZ = 0.66f;

// The darker rim that keeps the shapes apart on any background.
Colour withRim(Colour c, float distance, float rim) { return distance > -rim ? scaled(c, 0.45f) : c; }

Colour brickShade(const Brick& b, float x, float y, float rim) {
    const float d = boxDistance(b.box, x, y);
    const float bevel = 0.028f;
    const float fromLeft = x - b.box.left, fromTop = y - b.box.top;
    const float fromRight = b.box.right - x, fromBottom = b.box.bottom - y;
    Colour c = b.colour;
    if (std::min(fromTop, fromLeft) < bevel && std::min(fromTop, fromLeft) <= std::min(fromRight, fromBottom))
        c = mixed(c, Colour{1, 1, 1}, 0.40f);
    else if (std::min(fromRight, fromBottom) < bevel)
        c = scaled(c, 0.62f);
    return withRim(c, d, rim);
}

Colour ballShade(float x, float y, float rim) {
    const float nx = (x - ballX) / ballRadius, ny = (y - ballY) / ballRadius;
    const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
    const float diffuse = std::max(0.0f, nx * lightX + ny * lightY + nz * lightZ);
    // Mirror highlight: the reflected light's z component.
    const float along = 2 * diffuse * nz - lightZ;
    const float shine = std::pow(std::max(0.0f, along), 24.0f);
    const Colour steel{0.78f, 0.82f, 0.90f};
    Colour c = scaled(steel, 0.30f + 0.75f * diffuse);
    c = mixed(c, Colour{1, 1, 1}, std::min(1.0f, shine));
    const float d = std::hypot(x - ballX, y - ballY) - ballRadius;
    return withRim(c, d, rim);
}

Colour batShade(float x, float y, float rim) {
    const float half = (bat.bottom - bat.top) / 2;
    const float ny = std::clamp((y - (bat.top + half)) / half, -1.0f, 1.0f);
    const float nz = std::sqrt(1 - ny * ny);
    const float diffuse = std::max(0.0f, ny * lightY + nz * lightZ);
    const bool cap = x < bat.left + batCapLength || x > bat.right - batCapLength;
    const Colour body = cap ? Colour{0.92f, 0.28f, 0.20f} : Colour{0.55f, 0.62f, 0.72f};
    Colour c = scaled(body, 0.35f + 0.80f * diffuse);
    if (diffuse > 0.97f) c = mixed(c, Colour{1, 1, 1}, 0.5f);
    return withRim(c, boxDistance(bat, x, y), rim);
}

std::array<Brick, 5> bricks() {
    std::array<Brick, 5> out{};
    size_t n = 0;
    for (size_t i = 0; i < brickColours.size(); ++i) {
        if (!brickColours[i]) continue;
        const float left = brickLeft + static_cast<float>(i % 3) * (brickWidth + columnGap);
        const float top = brickTop + static_cast<float>(i / 3) * (brickHeight + rowGap);
        out[n++] = Brick{{left, top, left + brickWidth, top + brickHeight, 0.025f}, *brickColours[i]};
    }
    return out;
}

// The colour of the topmost shape under a point, if any.
std::optional<Colour> shadeAt(const std::array<Brick, 5>& wall, float x, float y, float rim) {
    if (boxDistance(bat, x, y) < 0) return batShade(x, y, rim);
    if (std::hypot(x - ballX, y - ballY) < ballRadius) return ballShade(x, y, rim);
    for (const Brick& b : wall)
        if (boxDistance(b.box, x, y) < 0) return brickShade(b, x, y, rim);
    return std::nullopt;
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

RgbaImage paintIcon(int size) {
    // Each pixel is the average of a grid of samples: coverage gives the alpha, the
    // covered samples' mean gives the colour.
    constexpr int samples = 8;
    const auto wall = bricks();
    const float pixel = 1.0f / static_cast<float>(size);
    const float rim = std::max(0.6f * pixel, 0.014f);
    RgbaImage image{size, std::vector<uint8_t>(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0)};
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Colour sum{0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / samples) * pixel;
                    const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / samples) * pixel;
                    if (auto c = shadeAt(wall, x, y, rim)) {
                        sum = {sum.r + c->r, sum.g + c->g, sum.b + c->b};
                        ++covered;
                    }
                }
            }
            if (covered == 0) continue;
            const float k = 1.0f / static_cast<float>(covered);
            uint8_t* out = &image.rgba[(static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)) * 4];
            out[0] = toByte(sum.r * k);
            out[1] = toByte(sum.g * k);
            out[2] = toByte(sum.b * k);
            out[3] = toByte(static_cast<float>(covered) / (samples * samples));
        }
    }
    return image;
}

}  // namespace kv::icon
