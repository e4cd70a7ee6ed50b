#include "front/scene_draw.h"

#include <bit>
#include <span>
#include <vector>

namespace kv {
namespace {

constexpr int cubeFaceVertices = 4;
constexpr float clearDepth = 1.0f;

std::vector<Vertex3D> deviceVertices(std::span<const Vertex> model) {
    std::vector<Vertex3D> out;
    out.reserve(model.size());
    for (const Vertex& v : model) out.push_back(std::bit_cast<Vertex3D>(v));
    return out;
}

}  // namespace

Matrix4 modelWorld(const Vector3& scale, double degrees, const Vector3& offset, bool aboutY) {
    const auto radians = static_cast<float>(degrees * degreesToRadians);
    Matrix4 m = scaling(scale.x, scale.y, scale.z) * rotateZ(radians) * rotateX(radians);
    if (aboutY) m = m * rotateY(radians);
    return m * translation(offset.x, offset.y, offset.z);
}

void beginScreenFrame(Game& g, const Matrix4& world) {
    SoftDevice& dev = *g.device3d;
    Surface& back = g.display->backBuffer();
    dev.setRenderTarget(back);
    dev.setTransform(TransformSlot::World, world);
    // The device's clear of the target to black would be covered by the blue at once,
    // so the target is cleared to the blue straight away (the viewport is the whole
    // screen).
    dev.clearDepth(clearDepth);
    dev.clearTarget(titleBlue);
}

void drawCube(Game& g) {
    SoftDevice& dev = *g.device3d;
    dev.setTexture(&g.titleTexture);
    const std::vector<Vertex3D> cube = deviceVertices(g.s.title.cubeVertices);
    for (size_t first = 0; first < cube.size(); first += cubeFaceVertices)
        dev.draw(Primitive::TriangleStrip, std::span<const Vertex3D>(cube).subspan(first, cubeFaceVertices));
}

void drawGameOverModel(Game& g) {
    SoftDevice& dev = *g.device3d;
    dev.setTexture(&g.titleTexture);
    // Strips of three vertices each make one triangle: the same as a list.
    dev.draw(Primitive::TriangleList, deviceVertices(g.s.title.gameOverVertices));
}

}  // namespace kv
