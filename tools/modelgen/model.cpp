#include "model.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "triangulate.h"

namespace kv::modelgen {
namespace {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

bool operator<(const Vec3& a, const Vec3& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
}

// One triangle of the solid with the normal of its plane, pointing into the letter.
struct Facet {
    Vec3 p[3];
    Vec3 normal;
};

Vec3 at(Vec2 p, double z) {
    return {p.x, p.y, z};
}

// Turns a triangle so that its smallest point number comes first, keeping its turn.
Triangle rotateToLowest(Triangle t) {
    while (t.a > t.b || t.a > t.c) t = {t.b, t.c, t.a};
    return t;
}

double signedArea(const std::vector<Vec2>& points, const std::vector<int>& loop) {
    double s = 0;
    for (size_t i = 0; i < loop.size(); ++i)
        s += cross(points[static_cast<size_t>(loop[i])], points[static_cast<size_t>(loop[(i + 1) % loop.size()])]);
    return s / 2;
}

// Triangles of one face of a letter, in the plane, counterclockwise.
std::vector<Triangle> triangulateFace(const Letter& letter, const std::vector<Vec2>& points,
                                      const std::vector<std::vector<int>>& loops) {
    std::set<std::pair<int, int>> outlineEdges;
    for (const auto& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i) outlineEdges.insert(edgeKey(loop[i], loop[(i + 1) % loop.size()]));

    // The outlines are walked with the letter on the right; ear clipping wants the
    // outer loop anticlockwise and the holes clockwise.
    std::vector<int> outer(loops[0].rbegin(), loops[0].rend());
    if (signedArea(points, outer) <= 0) throw std::runtime_error(letter.name + ": outline does not run clockwise");
    std::vector<std::vector<int>> holes;
    for (size_t h = 1; h < loops.size(); ++h) {
        holes.emplace_back(loops[h].rbegin(), loops[h].rend());
        if (signedArea(points, holes.back()) >= 0)
            throw std::runtime_error(letter.name + ": hole does not run anticlockwise");
    }
    std::vector<Triangle> triangles = clipEars(points, bridgeHoles(points, outer, holes));

    std::vector<int> inner(letter.inner.size());
    for (size_t i = 0; i < inner.size(); ++i) inner[i] = static_cast<int>(i);
    insertPoints(points, triangles, inner, outlineEdges);
    flipToDelaunay(points, triangles, outlineEdges);

    for (Triangle& t : triangles) t = rotateToLowest(t);
    std::sort(triangles.begin(), triangles.end(),
              [](const Triangle& x, const Triangle& y) { return std::tie(x.a, x.b, x.c) < std::tie(y.a, y.b, y.c); });
    return triangles;
}

// The side wall along the outline edge from corner p to corner q (the letter on the
// right of that direction). The wall is a flat polygon: the front and back ends of
// both corners, plus a waist vertex at a corner that has one, or halfway along when
// the edge folds. It is fanned from one vertex (the fold, else the waist of p, else
// the waist of q, else the back end of q); each triangle lists two neighbouring rim
// vertices and then the fan's centre.
void addWall(const Corner& p, const Corner& q, std::vector<Facet>& out) {
    const Vec2 d = q.p - p.p;
    const double len = length(d);
    if (len <= 0) throw std::runtime_error("an outline has a zero-length edge");
    const Vec3 normal{d.y / len, -d.x / len, 0};

    const Vec3 p0 = at(p.p, kFrontZ), q0 = at(q.p, kFrontZ);
    const Vec3 p1 = at(p.p, kMiddleZ), q1 = at(q.p, kMiddleZ);
    const Vec3 p2 = at(p.p, kBackZ), q2 = at(q.p, kBackZ);

    // The rim in order around the wall, then the fan centre and where the fan starts.
    std::vector<Vec3> rim = {p0, q0};
    if (q.waist) rim.push_back(q1);
    rim.push_back(q2);
    rim.push_back(p2);
    if (p.waist) rim.push_back(p1);

    auto emit = [&](const std::vector<Vec3>& fanRim, const Vec3& centre) {
        for (size_t i = 0; i + 1 < fanRim.size(); ++i) out.push_back({{fanRim[i], fanRim[i + 1], centre}, normal});
    };
    // The rim starting just after vertex `start`, without it.
    auto after = [&](size_t start) {
        std::vector<Vec3> r;
        for (size_t k = 1; k < rim.size(); ++k) r.push_back(rim[(start + k) % rim.size()]);
        return r;
    };

    if (p.foldNext) {
        std::vector<Vec3> closed = rim;
        closed.push_back(rim[0]);
        emit(closed, at(0.5 * (p.p + q.p), kMiddleZ));
    } else if (p.waist) {
        emit(after(rim.size() - 1), p1);
    } else if (q.waist) {
        emit(after(2), q1);
    } else {
        emit(after(2), q2);
    }
}

}  // namespace

Model buildModel(const std::vector<Letter>& letters) {
    Model model;
    for (const Letter& letter : letters) {
        // Point numbering: inner points first, then the corners of every loop.
        std::vector<Vec2> points = letter.inner;
        std::vector<std::vector<int>> loops;
        for (const Loop& loop : letter.loops) {
            std::vector<int> ids;
            for (const Corner& c : loop) {
                ids.push_back(static_cast<int>(points.size()));
                points.push_back(c.p);
            }
            loops.push_back(ids);
        }
        if (loops.empty()) throw std::runtime_error(letter.name + ": no outline");

        const std::vector<Triangle> face = triangulateFace(letter, points, loops);
        std::vector<Facet> facets;
        for (const Triangle& t : face) {
            const Vec2 a = points[static_cast<size_t>(t.a)], b = points[static_cast<size_t>(t.b)],
                       c = points[static_cast<size_t>(t.c)];
            facets.push_back({{at(a, kFrontZ), at(b, kFrontZ), at(c, kFrontZ)}, {0, 0, 1}});
        }
        for (const Triangle& t : face) {
            const Vec2 a = points[static_cast<size_t>(t.a)], b = points[static_cast<size_t>(t.b)],
                       c = points[static_cast<size_t>(t.c)];
            facets.push_back({{at(a, kBackZ), at(b, kBackZ), at(c, kBackZ)}, {0, 0, -1}});
        }
        const size_t faceFacets = facets.size();
        for (const Loop& loop : letter.loops)
            for (size_t i = 0; i < loop.size(); ++i) addWall(loop[i], loop[(i + 1) % loop.size()], facets);

        // Smooth normals: every vertex takes the mean of the plane normals (pointing
        // into the letter) of all the letter's triangles that meet at its position.
        // Inside a face that is straight along z; at the letter's edges the walls
        // meeting there tilt it, so the light rounds the edges off.
        std::map<Vec3, std::pair<Vec3, int>> sums;
        for (const Facet& f : facets)
            for (const Vec3& p : f.p) {
                auto& [sum, count] = sums[p];
                sum.x += f.normal.x;
                sum.y += f.normal.y;
                sum.z += f.normal.z;
                ++count;
            }

        LetterSummary summary;
        summary.name = letter.name;
        summary.innerPoints = static_cast<int>(letter.inner.size());
        for (const auto& loop : letter.loops) summary.outlineCorners += static_cast<int>(loop.size());
        summary.faceTriangles = static_cast<int>(face.size());
        summary.wallTriangles = static_cast<int>(facets.size() - faceFacets);
        summary.firstVertex = static_cast<int>(model.vertices.size());

        for (const Facet& f : facets)
            for (const Vec3& p : f.p) {
                const auto& [sum, count] = sums.at(p);
                ModelVertex v;
                v.x = p.x;
                v.y = p.y;
                v.z = p.z;
                v.nx = sum.x / count;
                v.ny = sum.y / count;
                v.nz = sum.z / count;
                v.u = p.z == kFrontZ ? 0.0 : p.z == kBackZ ? 1.0 : 0.5;
                v.v = (p.y - kModelBottom) / kModelHeight;
                if (p.z != kMiddleZ && v.nx == 0 && v.ny == 0) ++summary.flatNormals;
                model.vertices.push_back(v);
            }
        model.letters.push_back(summary);
    }
    return model;
}

}  // namespace kv::modelgen
