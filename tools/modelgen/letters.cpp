#include "letters.h"

namespace kv::modelgen {
namespace {

// Capital height and the lower-case band. The letters are heavy (strokes about 3
// units across, bars about 2.3 high), with chamfered outer corners; inner points of
// the other letters sit along their strokes where they join the most triangles, which
// keeps about a third of the face vertices away from the edges.
constexpr double kCapTop = 8.76289;
constexpr double kCapBottom = -8.69597;
constexpr double kBaseline = -8.46;
constexpr double kXHeight = 5.70;

Corner c(double x, double y) {
    return {{x, y}, false, false};
}
Corner waist(double x, double y) {
    return {{x, y}, true, false};
}
Corner fold(double x, double y) {
    return {{x, y}, false, true};
}

Letter shifted(Letter l, double dx) {
    for (Vec2& p : l.inner) p.x += dx;
    for (Loop& loop : l.loops)
        for (Corner& k : loop) k.p.x += dx;
    return l;
}

// G: a square bowl whose upper right is cut by a long slant ending in a short hooked
// terminal, and a crossbar that reaches in from the heavy lower right stem.
Letter letterG() {
    const double xl = -45.7901, xr = -35.5788;
    const double ch = 1.8;              // outer corner chamfers
    const double innerLeft = -42.7401;  // inner side of the left stroke
    const double topUnder = 6.36289;    // underside of the top bar
    const double bottomTop = -6.29597;  // top of the bottom bar
    const double stemInner = -38.95;    // inner side of the lower right stem
    const double barBottom = -1.94142, barTop = 0.25, barEnd = -40.7389;
    // The slant runs from the top edge down to the terminal's outer corner.
    const Vec2 slantDir{-0.350846, 0.936432};  // upwards along the slant
    const Vec2 tip{xr, 2.24528};
    const double toTop = (kCapTop - tip.y) / slantDir.y;
    const Vec2 slantTop = tip + toTop * slantDir;
    const Vec2 slantCut = tip + (toTop - 0.55) * slantDir;
    const Vec2 termInner{-38.5164, tip.y};
    const Vec2 termInnerTop = termInner + ((topUnder - tip.y) / slantDir.y) * slantDir;
    const Vec2 termMid{-37.0476, tip.y};

    Letter g;
    g.name = "G";
    // Inner points run along the middle of the strokes; the three of the stem come
    // first, so the face's first triangle is theirs.
    const Vec2 spine = termMid;
    g.inner = {
        {-38.4759, -3.82066},    {-36.9863, -6.39017},   {-36.9863, -3.82066},                     // lower right stem
        {-44.2651, -5.2},        {-44.2651, -2.0},       {-44.2651, 1.2},        {-44.2651, 4.4},  // left stroke
        {-44.0, -7.3},           {-44.0, 7.35},                                   // the two left corners
        {-41.2, -7.49597},       {-41.6, 7.56289},                                // bottom and top bars
        spine + 1.45 * slantDir, spine + 3.2 * slantDir, spine + 5.0 * slantDir,  // terminal
        {-37.2644, -1.0},        {-39.9, -0.84571},                               // crossbar
    };
    g.loops = {{
        waist(barEnd, barTop),        c(xr - 0.6, barTop),         c(xr, barTop - 0.6),
        c(xr, kCapBottom + ch),       c(xr - ch, kCapBottom),      c(xl + ch, kCapBottom),
        fold(xl, kCapBottom + ch),    c(xl, kCapTop - ch),         c(xl + ch, kCapTop),
        c(slantTop.x - 0.5, kCapTop), c(slantCut.x, slantCut.y),   c(tip.x, tip.y),
        c(termMid.x, termMid.y),      c(termInner.x, termInner.y), c(termInnerTop.x, termInnerTop.y),
        c(innerLeft, topUnder),       c(innerLeft, bottomTop),     c(stemInner, bottomTop),
        c(stemInner, barBottom),      waist(barEnd, barBottom),
    }};
    return g;
}

// a: two storeys, a flat-topped arm over a square bowl, one stem on the right.
Letter letterA() {
    const double xl = -34.1871, xr = -24.6508;
    const double stem = -27.5508;
    Letter a;
    a.name = "a";
    a.inner = {
        {-26.10, -7.30}, {-26.10, -3.90}, {-26.10, -0.40}, {-26.10, 2.05},  {-26.30, 4.55},  {-29.40, 4.55},
        {-32.40, 4.55},  {-32.79, -3.88}, {-32.45, -7.20}, {-29.47, -7.36}, {-29.47, -0.40},
    };
    a.loops = {
        {
            c(xl, 3.40),
            c(xl, 4.60),
            c(xl + 1.1, kXHeight),
            c(xr - 1.6, kXHeight),
            fold(xr, 4.10),
            c(xr, kBaseline + 0.7),
            c(xr - 0.7, kBaseline),
            c(xl + 1.6, kBaseline),
            c(xl, kBaseline + 1.6),
            c(xl, -0.50),
            c(xl + 1.2, 0.70),
            c(stem, 0.70),
            c(stem, 3.40),
        },
        {waist(-31.3871, -6.26), waist(stem, -6.26), c(stem, -1.50), c(-31.3871, -1.50)},
    };
    return a;
}

// m: three stems under one flat top, the arches cut square with small chamfers.
Letter letterM() {
    const double xl = -23.1972, xr = -8.1248;
    Letter m;
    m.name = "m";
    m.inner = {
        {-21.80, -5.60}, {-21.55, -0.85}, {-15.66, -5.60}, {-15.66, -1.20}, {-9.52, -5.60},
        {-9.52, -1.20},  {-21.70, 4.10},  {-18.73, 4.55},  {-12.25, 4.95},  {-9.55, 3.85},
    };
    m.loops = {{
        c(xl, kBaseline),
        c(xl, 4.50),
        c(xl + 1.2, kXHeight),
        c(xr - 1.6, kXHeight),
        c(xr, 4.10),
        c(xr, kBaseline),
        c(-10.9248, kBaseline),
        waist(-10.9248, 2.60),
        c(-11.7248, 3.40),
        c(-13.4610, 3.40),
        waist(-14.2610, 2.60),
        c(-14.2610, kBaseline),
        c(-17.0610, kBaseline),
        waist(-17.0610, 2.60),
        c(-17.8610, 3.40),
        c(-19.5972, 3.40),
        waist(-20.3972, 2.60),
        c(-20.3972, kBaseline),
    }};
    return m;
}

// e: a square eye over a crossbar, the lower right open.
Letter letterE() {
    const double xl = -6.7952, xr = 2.9072;
    const double in = xl + 2.8, eyeRight = xr - 2.8;
    Letter e;
    e.name = "e";
    e.inner = {
        {-5.00, -7.40}, {-5.40, -4.30}, {-5.40, -1.25}, {-5.40, 1.65},  {-5.20, 4.50},
        {-1.90, 4.60},  {1.40, 4.60},   {1.51, 1.65},   {-1.90, -1.25}, {-0.70, -6.95},
    };
    e.loops = {
        {
            c(xl, 4.30),
            c(xl + 1.4, kXHeight),
            c(xr - 1.4, kXHeight),
            c(xr, 4.30),
            c(xr, -1.70),
            c(xr - 0.6, -2.30),
            waist(in, -2.30),
            waist(in, -6.26),
            c(xr, -6.26),
            c(xr, -7.06),
            c(xr - 1.4, kBaseline),
            c(xl + 1.4, kBaseline),
            c(xl, -7.06),
        },
        {c(in, -0.20), waist(eyeRight, -0.20), waist(eyeRight, 3.50), c(in, 3.50)},
    };
    return e;
}

// O: an octagon with an octagonal counter.
Letter letterO() {
    const double xl = 8.0680, xr = 18.2620, ch = 2.0;
    const double il = 10.968, ir = 15.362, ib = -6.29597, it = 6.36289, ich = 0.8;
    Letter o;
    o.name = "O";
    o.inner = {
        {9.70, -4.95}, {9.52, 0.03},  {9.52, 4.66},  {16.81, -4.60}, {16.81, 0.03},
        {16.81, 4.66}, {11.50, 7.55}, {14.85, 7.25}, {11.20, -7.30}, {14.95, -7.85},
    };
    o.loops = {
        {
            fold(xl, kCapBottom + ch),
            c(xl, kCapTop - ch),
            c(xl + ch, kCapTop),
            c(xr - ch, kCapTop),
            fold(xr, kCapTop - ch),
            c(xr, kCapBottom + ch),
            c(xr - ch, kCapBottom),
            c(xl + ch, kCapBottom),
        },
        {
            waist(il + ich, ib),
            waist(ir - ich, ib),
            c(ir, ib + ich),
            c(ir, it - ich),
            waist(ir - ich, it),
            waist(il + ich, it),
            c(il, it - ich),
            c(il, ib + ich),
        },
    };
    return o;
}

// v: two slanted arms on a flat foot.
Letter letterV() {
    const double xl = 18.9012, xr = 28.5298, mid = (xl + xr) / 2;
    const double arm = 3.0, foot = 1.6;
    // The inner edges run parallel to the outer ones and meet at the crotch.
    const double slope = (mid - foot - xl) / (kXHeight - kBaseline);  // x per unit of y, outer left edge
    const double crotchY = kXHeight - (mid - (xl + arm)) / slope;
    Letter v;
    v.name = "v";
    v.inner = {
        {20.5, 4.5}, {21.5, 0.0}, {22.6, -4.5}, {23.7155, -7.3}, {24.8, -4.5}, {25.9, 0.0}, {26.9, 4.5},
    };
    v.loops = {{
        c(xl, kXHeight),
        c(xl + arm - 0.45, kXHeight),
        c(xl + arm + 0.45 * slope, kXHeight - 0.45),
        c(mid - 0.4, crotchY + 0.4 / slope),
        c(mid + 0.4, crotchY + 0.4 / slope),
        c(xr - arm - 0.45 * slope, kXHeight - 0.45),
        c(xr - arm + 0.45, kXHeight),
        c(xr, kXHeight),
        waist(mid + foot, kBaseline),
        waist(mid - foot, kBaseline),
    }};
    return v;
}

// r: a stem and a flat arm ending in a short drop.
Letter letterR() {
    const double xl = 40.1062, xr = 46.8364, stem = 43.0062;
    Letter r;
    r.name = "r";
    r.inner = {{41.56, -6.50}, {41.56, -2.50}, {41.56, 1.50}, {41.70, 4.50}, {44.30, 4.40}, {45.60, 3.20}};
    r.loops = {{
        c(xl, kBaseline),
        c(xl, 4.50),
        c(xl + 1.2, kXHeight),
        c(xr - 1.4, kXHeight),
        waist(xr, 4.30),
        c(xr, 1.60),
        waist(xr - 2.0, 1.60),
        waist(xr - 2.0, 3.40),
        waist(stem, 3.40),
        c(stem, kBaseline),
    }};
    return r;
}

}  // namespace

std::vector<Letter> gameOverLetters() {
    const Letter e = letterE();
    // The second e is the first one moved along, so both words share one design.
    return {letterG(), letterA(), letterM(), e, letterO(), letterV(), shifted(e, 35.8175), letterR()};
}

}  // namespace kv::modelgen
