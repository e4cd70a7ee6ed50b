/*
 * Turns a letter face into triangles in four stages, which the caller runs in this order:
 * bridgeHoles merges every hole into the outer loop, clipEars cuts that single loop into
 * triangles, insertPoints splits triangles around each inner point, and flipToDelaunay swaps inner
 * edges. Triangles are index triples into one shared point list and keep counterclockwise turn
 * through every stage. Outline edges are looked up by edgeKey, so the last two stages never split
 * or flip them.
 */
#include "triangulate.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>

namespace kv::modelgen {
namespace {

// An empty loop gives minus infinity, so it sorts after every other hole.
double loopMaxX(const std::vector<Vec2>& points, const std::vector<int>& loop) {
    double m = -std::numeric_limits<double>::infinity();
    for (int i : loop) m = std::max(m, points[static_cast<size_t>(i)].x);
    return m;
}

// True when p lies inside the counterclockwise triangle abc or on one of its edges.
bool insideOrOn(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // The kOnLine slack counts points lying on an edge as inside, so an ear touched by another
    // vertex is rejected.
    return orient(a, b, p) >= -kOnLine && orient(b, c, p) >= -kOnLine && orient(c, a, p) >= -kOnLine;
}

// Callers pass i + n - 1 for the previous index, so the unsigned index never goes below zero.
size_t wrap(size_t i, size_t n) {
    return i % n;
}

}  // namespace

std::vector<int> bridgeHoles(const std::vector<Vec2>& points, const std::vector<int>& outer,
                             const std::vector<std::vector<int>>& holes) {
    std::vector<int> loop = outer;
    // The hole reaching furthest right goes first, so that later bridges can never
    // cross the holes still waiting.
    std::vector<size_t> order(holes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The stable sort keeps the input order of holes that reach equally far right.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return loopMaxX(points, holes[a]) > loopMaxX(points, holes[b]); });
    for (size_t h : order) {
        const std::vector<int>& hole = holes[h];
        // The strict comparison keeps the first of several equally rightmost hole vertices.
        size_t m = 0;
        for (size_t i = 1; i < hole.size(); ++i)
            if (points[static_cast<size_t>(hole[i])].x > points[static_cast<size_t>(hole[m])].x) m = i;
        const Vec2 M = points[static_cast<size_t>(hole[m])];

        // Nearest loop edge hit by the ray from M towards +x.
        const size_t n = loop.size();
        double bestX = std::numeric_limits<double>::infinity();
        size_t bestEdge = n;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = points[static_cast<size_t>(loop[i])];
            const Vec2 b = points[static_cast<size_t>(loop[wrap(i + 1, n)])];
            // Horizontal edges are skipped. An edge with an end exactly at M.y still counts,
            // because both tests are strict.
            if (a.y == b.y) continue;
            if ((a.y > M.y && b.y > M.y) || (a.y < M.y && b.y < M.y)) continue;
            // Worked example: a=(4,0), b=(6,4) and M.y=2 give x = 4 + 2·2/4 = 5.
            const double x = a.x + (M.y - a.y) * (b.x - a.x) / (b.y - a.y);
            // A hit at M.x itself is accepted. On equal x the earlier edge is kept.
            if (x >= M.x && x < bestX) {
                bestX = x;
                bestEdge = i;
            }
        }
        if (bestEdge == n) throw std::runtime_error("a hole has no outline to its right");
        const Vec2 I{bestX, M.y};
        const size_t ea = bestEdge, eb = wrap(bestEdge + 1, n);
        // The candidate is the end of the hit edge that lies further right, unless the ray lands
        // exactly on an end.
        size_t p = points[static_cast<size_t>(loop[ea])].x > points[static_cast<size_t>(loop[eb])].x ? ea : eb;
        if (points[static_cast<size_t>(loop[ea])] == I) p = ea;
        if (points[static_cast<size_t>(loop[eb])] == I) p = eb;
        const Vec2 P = points[static_cast<size_t>(loop[p])];

        // A reflex loop vertex inside the triangle M, I, P would hide P; take the one
        // closest in angle to the ray instead.
        if (!(P == I)) {
            // The triangle M, I, P is listed counterclockwise whichever side of the ray P lies on,
            // because insideOrOn expects that turn.
            const bool up = orient(M, I, P) > 0;
            double bestCos = -2, bestDist = 0;
            for (size_t i = 0; i < n; ++i) {
                if (i == p) continue;
                const Vec2 prev = points[static_cast<size_t>(loop[wrap(i + n - 1, n)])];
                const Vec2 cur = points[static_cast<size_t>(loop[i])];
                const Vec2 next = points[static_cast<size_t>(loop[wrap(i + 1, n)])];
                // Only reflex vertices of the counterclockwise loop can block the view of P.
                if (orient(prev, cur, next) >= 0) continue;
                const bool inside = up ? insideOrOn(cur, M, I, P) : insideOrOn(cur, M, P, I);
                if (!inside) continue;
                const Vec2 d = cur - M;
                const double dist = length(d);
                // A larger cosine means a smaller angle from the +x ray. Equal angles go to the
                // nearer vertex.
                const double cosine = d.x / dist;
                if (cosine > bestCos || (cosine == bestCos && dist < bestDist)) {
                    bestCos = cosine;
                    bestDist = dist;
                    p = i;
                }
            }
        }

        // Splices the hole in after p, going round it from m back to m, then repeats p. For
        // example, loop [0,1,2,3] with p=1 and hole [4,5,6] with m=2 gives [0,1,6,4,5,6,1,2,3].
        std::vector<int> joined(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(p) + 1);
        for (size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[wrap(m + k, hole.size())]);
        joined.push_back(loop[p]);
        joined.insert(joined.end(), loop.begin() + static_cast<std::ptrdiff_t>(p) + 1, loop.end());
        loop = std::move(joined);
    }
    return loop;
}

std::vector<Triangle> clipEars(const std::vector<Vec2>& points, std::vector<int> loop) {
    std::vector<Triangle> out;
    auto at = [&](int i) { return points[static_cast<size_t>(i)]; };
    // Each pass clips one ear and rescans from the start of the loop, so a loop of n vertices
    // yields n-2 triangles.
    while (loop.size() > 3) {
        const size_t n = loop.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const int a = loop[wrap(i + n - 1, n)], b = loop[i], c = loop[wrap(i + 1, n)];
            // Corners that are almost straight are refused too, so no triangle of near-zero area
            // is produced.
            if (orient(at(a), at(b), at(c)) <= kOnLine) continue;  // reflex or straight: no ear
            bool empty = true;
            // The test skips by index, so the second visit to a bridge end is not counted as lying
            // inside the ear that uses it.
            for (int v : loop) {
                if (v == a || v == b || v == c) continue;
                if (insideOrOn(at(v), at(a), at(b), at(c))) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            // Removing b leaves a and c as neighbours, and the loop stays counterclockwise.
            loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) throw std::runtime_error("no ear left in a loop of " + std::to_string(n) + " vertices");
    }
    if (orient(at(loop[0]), at(loop[1]), at(loop[2])) <= kOnLine)
        throw std::runtime_error("the last ear of a loop is flat");
    out.push_back({loop[0], loop[1], loop[2]});
    return out;
}

// Each inner point must lie inside the triangulated face. Triangles are rewritten in place, and
// their number grows by two per point.
void insertPoints(const std::vector<Vec2>& points, std::vector<Triangle>& triangles, const std::vector<int>& inner,
                  const std::set<std::pair<int, int>>& outlineEdges) {
    auto at = [&](int i) { return points[static_cast<size_t>(i)]; };
    for (int k : inner) {
        const Vec2 p = at(k);
        bool placed = false;
        for (size_t t = 0; t < triangles.size() && !placed; ++t) {
            const Triangle tri = triangles[t];
            const int v[3] = {tri.a, tri.b, tri.c};
            double o[3];
            for (int e = 0; e < 3; ++e) {
                const Vec2 a = at(v[e]), b = at(v[(e + 1) % 3]);
                // Dividing by the edge length keeps the on-edge tolerance from growing with longer
                // edges.
                o[e] = orient(a, b, p) / length(b - a);
            }
            if (o[0] < -kOnLine || o[1] < -kOnLine || o[2] < -kOnLine) continue;
            int onEdge = -1;
            for (int e = 0; e < 3; ++e)
                if (o[e] <= kOnLine) onEdge = e;
            if (onEdge < 0) {
                // An interior point reuses slot t and appends two triangles, all turning
                // counterclockwise around k.
                triangles[t] = {tri.a, tri.b, k};
                triangles.push_back({tri.b, tri.c, k});
                triangles.push_back({tri.c, tri.a, k});
                placed = true;
                continue;
            }
            // On the edge a-b: split this triangle and its neighbour across the edge.
            const int a = v[onEdge], b = v[(onEdge + 1) % 3], c = v[(onEdge + 2) % 3];
            if (outlineEdges.count(edgeKey(a, b))) throw std::runtime_error("an inner point lies on the outline");
            // The neighbour across a-b is the triangle that holds the directed edge b→a, since
            // counterclockwise neighbours share each edge in opposite directions.
            size_t u = triangles.size();
            int d = -1;
            for (size_t s = 0; s < triangles.size(); ++s) {
                const int w[3] = {triangles[s].a, triangles[s].b, triangles[s].c};
                for (int e = 0; e < 3; ++e)
                    if (w[e] == b && w[(e + 1) % 3] == a) {
                        u = s;
                        d = w[(e + 2) % 3];
                    }
            }
            if (u == triangles.size()) throw std::runtime_error("an inner edge has one side only");
            // Triangles (a,b,c) and (b,a,d) become (a,k,c), (b,k,d), (k,b,c) and (k,a,d).
            triangles[t] = {a, k, c};
            triangles[u] = {b, k, d};
            triangles.push_back({k, b, c});
            triangles.push_back({k, a, d});
            placed = true;
        }
        if (!placed) throw std::runtime_error("an inner point lies outside its letter");
    }
}

void flipToDelaunay(const std::vector<Vec2>& points, std::vector<Triangle>& triangles,
                    const std::set<std::pair<int, int>>& outlineEdges) {
    auto at = [&](int i) { return points[static_cast<size_t>(i)]; };
    // The small positive margin stops four nearly cocircular points from being flipped back and
    // forth.
    constexpr double kInside = 1e-9;
    bool changed = true;
    int rounds = 0;
    // After a flip, the remaining scan is skipped and starts again from the first triangle. The
    // rounds counter therefore counts flips plus one.
    while (changed) {
        if (++rounds > 10000) throw std::runtime_error("edge flips do not settle");
        changed = false;
        for (size_t t = 0; t < triangles.size(); ++t) {
            for (int e = 0; e < 3 && !changed; ++e) {
                const int v[3] = {triangles[t].a, triangles[t].b, triangles[t].c};
                const int a = v[e], b = v[(e + 1) % 3], c = v[(e + 2) % 3];
                if (outlineEdges.count(edgeKey(a, b))) continue;
                for (size_t u = 0; u < triangles.size(); ++u) {
                    const int w[3] = {triangles[u].a, triangles[u].b, triangles[u].c};
                    for (int f = 0; f < 3; ++f) {
                        if (w[f] != b || w[(f + 1) % 3] != a) continue;
                        const int d = w[(f + 2) % 3];
                        if (inCircle(at(a), at(b), at(c), at(d)) > kInside) {
                            // Triangles (a,b,c) and (b,a,d) are replaced by (a,d,c) and (d,b,c),
                            // which swaps edge a-b for c-d and keeps both triangles
                            // counterclockwise.
                            triangles[t] = {a, d, c};
                            triangles[u] = {d, b, c};
                            changed = true;
                        }
                    }
                    if (changed) break;
                }
            }
        }
    }
}

}  // namespace kv::modelgen
