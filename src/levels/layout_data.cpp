/*
 * Holds the level pictures as constant data and proves them while compiling. Each level is an
 * array of LayoutBlock, and the table layouts pairs each array with its music track. readBlock,
 * also used by layOut at run time, turns every picture line into brick rectangles. soundLayout
 * replays that reading with a callback that only counts and bounds-checks, and allLayoutsSound
 * runs it over every level. Two static_asserts stop the build on a malformed line, a brick off the
 * field, an overfull list or two neighbouring levels with the same track. levelLayout is the
 * run-time way in.
 */
#include "levels/layout_data.h"

#include <stdexcept>
#include <string>

#include "state/game_state.h"

namespace kv {
namespace {

// Each level is a set of blocks: the block's left x, then one line per row of
// bricks, "TOP CHARACTERS", one character per 40-pixel column from the left x.
// 1 to 8: coloured bricks, U: unbreakable, H: hidden, dot: no brick. Rows too short
// for a block of their own are one-line blocks with their own left x.

// Level 1: 122 bricks, 108 to clear.
constexpr LayoutBlock level1[] = {
    {102, R"(
192 .4................4
212 444UUUUUUUUUUUUUU444
)"},
    {182, R"(
277 3.1..........1.3
297 3.1..........1.3
317 5555333..3335555
337 5512353..3532155
357 3512353..3532153
377 3512353..3532153
397 3333333HH3333333
417 .71737....73717
437 ..1.3......3.1
457 ..1.3......3.1
477 ....3......3
)"},
};

// Level 2: 318 bricks, 286 to clear.
constexpr LayoutBlock level2[] = {
    {630, R"(
 39 ......5
 59 HHHH..5
 79 .....555
)"},
    {116, R"(
 95 8321
115 8321
135 8321
155 8
175 8
195 8
215 8444411555555114444
235 8444415111111514444
255 8333335221122533333
275 8UUUUU52211225UUUUU
295 8U3U3U52211225U3U3U
315 8777775111111577777
335 8777775111111577777
355 8UUUUU51122115UUUUU
375 8U7U7U51122115U7U7U
395 8777775112211577777
415 8777775112211577777
435 8777777777777777777
)"},
    {336, R"(
155 .115H511
195 115555511
)"},
    {669, "19 H"},
    {490, "35 1"},
    {609, "39 HHHH"},
    {471, "55 11"},
    {809, "59 5"},
    {931, "59 5"},
    {451, "75 111"},
    {651, "79 HHH"},
    {431, "95 1111"},
    {810, "99 5555"},
    {412, "115 11511"},
    {831, "119 555"},
    {395, "135 115511"},
    {809, "139 5"},
    {871, "139 5"},
    {931, "139 5"},
    {871, "159 5"},
    {357, "175 11555511"},
};

// Level 3: 367 bricks, 284 to clear.
constexpr LayoutBlock level3[] = {
    {80, R"(
 34 ....6UUUUUUUUUUU6
 54 ....6U555555555U6
 74 ....6U5.......5U6
 94 ....6U5.UUUUU.5U6
114 ....6U5.U333U.5U6
134 ..UUUU5.U.H.U.5UUUU
154 HHUHHHHHH252HHHHHHUHH
174 HHU222222.H.222222UHH
194 H3U11H5.25H52.5H11U3H
214 H3HHHH5.2HHH2.5HHHH3H
234 H3..6.5.28H82.5.6..3H
254 H3..6.5.68U86.5.6..3H
274 H3UUHHHHH555HHHHHUU3H
294 HH5UU22111H11122UU5HH
314 HHHU3333333333333UHHH
334 ..HU145777H777541UH
354 ...U1157HHHHH7511U
374 ...U4557222227554U
394 ...U4H5724H4275H4U
414 ...U45524HHH42554U
434 ...U45U4HHHHH4U54U
454 ...U15UHHHHHHHU51U
474 ...115U.......U511
494 ...555U.......U555
514 ...UUUU.......UUUU
534 ....6...........6
)"},
};

// Level 4: 212 bricks, 155 to clear.
constexpr LayoutBlock level4[] = {
    {237, R"(
147 ....UU333UU
167 ...UU33733UU
187 ..5UU37773UU5
207 ..1UU77777UU1
227 ..66U77777U66
247 .H63U77777U36H
267 5H63UUUUUUU36H5
287 8834U11111U4388
307 833721111127338
327 337721111127733
347 377722UUU227773
367 333333U3U333333
387 222611UHU116222
407 ......U.U
427 ......U.U
447 ......U.U
467 .....UU.UU
527 ..UUUUUUUUUUU
)"},
    {656, R"(
407 1626
427 .62
447 .42
467 ..2
)"},
    {418, "127 511115"},
    {296, "406 2"},
    {256, "407 6.61"},
    {296, "426 2"},
    {336, "427 6"},
    {296, "446 2"},
    {336, "447 4"},
    {296, "466 2"},
};

// Level 5: 167 bricks, 129 to clear.
constexpr LayoutBlock level5[] = {
    {264, R"(
141 ......1
161 .....121
181 ....12221
201 ...1222221
221 ..122323221
241 .1233U3U3321
261 5123UUUUU3215
281 1123UUUUU3211
321 8123UUUUU3218
341 8H23UUUUU32H8
)"},
    {243, R"(
301 5123UUUUUU3215
361 .8H23UUUU32H8
)"},
    {339, R"(
421 8H23U32H8
441 882333288
461 882222288
)"},
    {302, "381 8H23UUU32H8"},
    {318, "401 8H23UU32H8"},
    {420, "481 55555"},
};

// Level 6: 328 bricks, 253 to clear.
constexpr LayoutBlock level6[] = {
    {264, R"(
116 .................HH
136 .................H1
156 .................UU
176 ................UUU
196 ...............3333
216 ..............33333
236 .............444444
256 ............4444444
276 ...........77777777
296 .........2777777777
316 ...UHHHH25555555555
336 ..UU222255555555555
356 .UUU222222222222222
376 UUUU222222222222222
396 1111111111111111111
416 H111111111111111111
436 HH66666666666666666
456 HHH6666666666666666
476 HHHH888888888888888
496 HHHHH88888888888888
)"},
    {0, R"(
256 7
276 57
296 557
316 5557
336 55557
356 UUUU5
376 55552
396 5552
416 552
436 52
456 2
)"},
    {64, R"(
488 ..U
508 U.U
528 U.U
548 U.U
568 U.UUUUUUUUUUUUUUUUUUUUUU
588 U.......H..............1
608 U.......H..............1
628 UUUUUUUUUUUUUUUUUUUUUUUU
)"},
};

// Level 7: 413 bricks, 334 to clear.
constexpr LayoutBlock level7[] = {
    {50, R"(
 20 UUUUUUUUUUUUUUUUUUUUUUU
 60 HHHHHHHHHHHHHHHHHHHHHHH
 80 33333333333333333333333
100 32333233323332333233323
120 33233233233233233233233
140 33322333223332233322333
160 33332223333222333322233
180 22333322223333222233332
200 33332222233332222233332
220 33332222223333222222333
240 88888888888888888888888
)"},
    {30, R"(
280 .4444444477777744444444
300 .UUUUUUU17555571UUUUUUU
320 .......UUHHHHHHUU
340 .......UUHHHHHHUU
360 UUUUUU............UUUUUU
380 11111U............U11111
400 11111UUUU......UUUU11111
420 11111U2U2......2U2U11111
440 11111U2U2......2U2U11111
460 11111U2U2......2U2U11111
)"},
};

// Level 8: 424 bricks, 250 to clear.
constexpr LayoutBlock level8[] = {
    {0, R"(
  0 UUUUUUUUUUU86868686
 20 7U........U86868686
 40 6U........UUUUUUUUU2121
 60 7U................U2121
 80 6U................U1212
100 7U......UUUUUUUUU.U1212
120 ........U.........U2121
140 ........U.........U2121
160 ........U.UUUUUUUUU1212
180 ........U.........U1212
200 ........U.........UUUUU
220 ........UUUUUUUUU.U
240 HHHHHHHHHHHUUUUUU.U
260 HHHHHHHHHHHUUUUUU.U
280 HHHHHHHHHHHU......U
300 HHHHHHHHHHHU......U
320 HHHHHHHHHHHU.UUUUUU
340 76767676767U.U1155H
360 45454545454U.UU15HH
380 76767676767U..U15HH
400 45454545454U..U15HH
420 76767676767UU.U15HH
440 UUUUUUUUUUUU..UUUUU
460 ........7733..3377
480 ........7311111137
500 ........7777777777
)"},
    {824, R"(
  0 ....U
 20 ....U
 40 ....U
 60 ....U
 80 ....U
100 ....U
120 ....U
140 ....U
160 ....U
180 ....U
200 ....U
220 ....U
240 ....U
260 ....U
280 UUUUU
300 U2121
320 U2121
340 U1212
360 U1212
380 U2121
400 U2121
420 U1212
440 U1212
500 UUUUU
)"},
    {53, R"(
 58 ..UUUU
 78 ..U6U
 98 ..U7U
118 ..U6U
138 ..U7U
158 ..U6U
178 UUU7U
)"},
};

// Level 9: 289 bricks, 210 to clear.
constexpr LayoutBlock level9[] = {
    {245, R"(
  0 .8..6..1
 20 .85.65.1
 40 .85.65.1
 60 HUUUUUUU
 80 U.......U
100 .........U
120 .........U
140 .........U
160 .........U
)"},
    {654, R"(
  0 .U
 20 .U
 40 HUH
 60 .U
 80 .U
100 .U
120 .U
140 .U
160 .U
180 .U
200 .U
220 HU
240 .8
260 .8
280 .8H
300 .8
320 .8
340 .8
360 .8
380 .8
400 .8
)"},
    {984, R"(
  0 5
 20 4
 40 8
 60 H
 80 U
100 2
120 7
140 7
160 7
180 2
200 U
220 H
240 8
260 4
280 5
)"},
    {0, R"(
 20 8
 40 8
 60 8
 80 8
100 8
140 2
160 2
180 2
200 2
220 2
240 2
260 7...U
280 7...U6
300 7...6
320 7..6
340 2.6
360 .2
380 .72
400 H2
440 2
460 6
480 6
500 6
520 6.1111
540 6.UHU1
560 444444
580 UUUUUU
)"},
    {793, R"(
 77 1111
 97 12.1
117 1..1
137 1..1
157 1..1
177 1..1
197 1..1
217 1.21
237 1111
)"},
    {71, R"(
 99 555
119 5H5
139 555
)"},
    {255, R"(
144 ...H3H
164 ...3U3
184 ..3.U.3
204 .3HH.HH3
224 3.......3
244 H3333333H
)"},
    {133, R"(
285 ........2
305 ........7
325 ........5
345 ....U.H.U
365 .....U.U
385 ...77.U6
405 ..7..U.U
425 .7..U.6.U
445 1...5...52
465 .1..5...52
485 ....4...52
505 ....4..H52
)"},
    {654, R"(
287 ....U.H
307 ....U.H
327 ...333H
347 ....7
367 ....7
387 ....7
407 ....7
427 ...886
447 4.4
467 4U4
487 444
)"},
    {784, R"(
509 ....H8
529 ...652
549 ..2716
569 .65427
589 UUUUUU
)"},
    {859, "17 U"},
    {859, "37 U"},
    {298, "122 H"},
    {240, "159 U"},
    {854, "160 H"},
    {240, "179 U"},
    {200, "199 U"},
    {160, "219 U"},
    {80, "238 UU"},
    {160, "239 U"},
    {544, "348 HH"},
    {984, "349 U"},
    {163, "367 U"},
    {944, "369 U"},
    {904, "389 U"},
    {944, "409 U"},
    {984, "429 U"},
    {574, "430 H"},
    {574, "450 U"},
    {843, "493 U"},
    {102, "500 1"},
    {393, "525 77777"},
    {394, "545 UUUUU"},
};

// Level 10: 294 bricks, 205 to clear.
constexpr LayoutBlock level10[] = {
    {0, R"(
  0 1.U1H
 20 ..U1H
 40 ..H1H....UUU
 60 ..H1H....U
 80 ..UUUUUUUU
100 ........H..U
120 ........H..U
140 UUUUUUUUUUUU
)"},
    {544, R"(
  0 ...H...H1U.1
 20 ...H...H1U
 40 UUUH...H1H
 60 ..UH...H1H
 80 ..UUUUUUUU
100 U..H
120 U..H
140 UUUUUUUUUUUU
)"},
    {252, R"(
200 HHHHHHHHHHHHHHHHHU
220 44444444444444444U
240 1U55555555U1UUUUUU
260 8HHHHHHHHHH833U33U
280 5H28686862H53233.U
300 5H8HHHHHH6H5.33..U
320 5H28686862H5.3...U
340 U.HHHHHHHH.U.....U
360 1U55555555U1.....U
380 .3777777773......U
400 ..37777773.......U
440 ....3773
460 .....33
)"},
    {52, R"(
201 UHHHH
221 U4444
241 UUUUU
261 33U33
281 .3323
301 ..33U
321 ...32
341 ....3
)"},
    {732, "301 U"},
    {732, "321 2"},
    {732, "341 3"},
    {373, "420 37HH73"},
    {472, "480 7"},
};

// Level 11: 350 bricks, 332 to clear.
constexpr LayoutBlock level11[] = {
    {123, R"(
 55 ....88666888666888666
 75 ....8444444444444UU48
 95 ....644444444444U44U8
115 ....643334444444U44U8
135 HHHH643443221111444U6
155 H444843423222111444U6
175 H454834423412441444U6
195 H54584442341244144U48
215 H5456442324124414U448
235 H555644324412441U4448
255 H545643324312441U4446
275 H545843422222111U4446
295 H444843442211111U4446
315 H4558433443444444UUU8
335 H45454433334444444448
355 H45456668886668886668
375 H45454
395 H45454
415 H45454
435 H45544
455 H44444
)"},
};

// Level 12: 516 bricks, 244 to clear.
constexpr LayoutBlock level12[] = {
    {64, R"(
  0 ...UUUUUUUUUUUUUUUUUUU12
 20 ...U.............U212121
 40 U..U.............U121212
 60 U..U.UUUUUUUUUUU.U212121
 80 U..U.U...........U1U1U12
100 U..U.U...........U2U2U21
120 U..U.U.UUUUUUUU.UU1U1U12
140 U12U.U.UHHHHHHHHHHHU.UUU
160 U21U.U.UH3H3H33333HU.U21
180 U.UU.U.UH3H3HH3H3HHU.U12
200 U.U12U.UH33HHH3H3HHU.U21
220 U.U21U.UH33HHH3H3HHU.U12
240 U.U.UU.UH3H3HH3H3HHU.U21
260 U.U.U12UH3H3H33333HU.U12
280 U.U.U21UHHHHHHHHHHHU.U21
300 U.U.U.UUUUUUUUUUUUUU.U12
320 U.U.U.U12..........21U21
340 U.U.U.U21..........12U12
360 U.U.U.U.UUUUUUUUUUUUUU21
380 U.U.U.U.U212121212121212
400 U.U.U.U.U121212121212121
420 U.U.U.U.UUUUUUUUUUUUUU12
440 U.U.U.U............21U21
460 U.U.U.U............12U12
480 U.U.U.UUUUUUUUUUUUUU.U21
500 U212U................U12
520 U121U................U21
540 UUUUUUUUUUUUUUUUUUUUUU12
560 12
580 21
)"},
    {0, R"(
600 UUUUUUUUUUUUUUUUUUUUUUUU
620 121212121212121212121212
)"},
    {664, "119 U"},
};

// Entry k is level k+1, so levelLayout reads it with level-1. In level 1's first block (left 102),
// the line "212 444UUU..." has 'U' in column 3, so readBlock gives left 102+3*40 = 222, top 212,
// right 262, bottom 232. A block with left 0 starts at the screen's left edge, which is accepted
// because only a left below 0 fails.
constexpr LevelLayout layouts[levelCount] = {
    {SoundId::zorim, level1}, {SoundId::valtu, level2},  {SoundId::brenx, level3},  {SoundId::zorim, level4},
    {SoundId::valtu, level5}, {SoundId::brenx, level6},  {SoundId::zorim, level7},  {SoundId::brenx, level8},
    {SoundId::valtu, level9}, {SoundId::zorim, level10}, {SoundId::brenx, level11}, {SoundId::valtu, level12},
};

// A layout is sound when every line reads, every brick lies on the brick field and
// no kind has more bricks than its list holds.
constexpr bool soundLayout(const LevelLayout& layout) {
    // Counts are per kind across all blocks of the layout, because layOut fills one list per kind
    // for the whole level. A kind spread over several blocks must still fit its list in total.
    int perKind[brickKindCount]{};
    // A flag rather than an early return, because readBlock ignores what the callback returns.
    // Reading goes on to the end of the block, and the result is decided afterwards.
    bool fits = true;
    for (const LayoutBlock& block : layout.blocks) {
        // The lambda is called once per brick, line by line and left to right. A false result
        // marks a malformed line, and the rest of that block is not read.
        const bool read = readBlock(block, [&](BrickKind kind, const Rect& r) {
            // Right and bottom may equal the field's limits, since only a greater value fails.
            // Example: level 9's block at left 984 has its bricks in column 0, so right = 984+40 =
            // 1024, exactly brickFieldRight, and passes. A second column would end at 1064 and
            // fail. Bottom is top+20, so a line's top may be at most 698.
            if (r.left < 0 || r.top < 0 || r.right > brickFieldRight || r.bottom > brickFieldBottom) fits = false;
            // The count is raised before the compare, so the brick that would become entry
            // brickSlots fails while entry brickSlots-1 passes. This is the same limit at which
            // layOut throws (n >= brickSlots before storing), so that throw cannot fire for a
            // layout that passes here.
            if (++perKind[kind] > brickSlots) fits = false;
        });
        // A malformed line fails the layout at once; the counts gathered so far no longer matter.
        if (!read) return false;
    }
    // The field and count results are only reported after every block has been read through.
    return fits;
}

// Used only in the static_assert below, so it is evaluated while compiling; any failing level
// makes the constant expression false.
constexpr bool allLayoutsSound() {
    // Stops at the first unsound level; the assert message does not say which one it was.
    for (const LevelLayout& layout : layouts)
        if (!soundLayout(layout)) return false;
    return true;
}
// With every layout proven here, layOut's malformed-line and overfull-list logic_errors cannot be
// reached for these tables.
static_assert(allLayoutsSound(), "a level layout has a malformed line, a brick off the field or an overfull list");

// Consecutive levels never share a music track.
constexpr bool musicChangesEveryLevel() {
    // Compares each level with the one before it, from level 2 on; the pair of level 12 and level
    // 1 is not compared. The table gives zorim, valtu, brenx, zorim, valtu, brenx, zorim, brenx,
    // valtu, zorim, brenx, valtu, in which each neighbouring pair differs.
    for (int i = 1; i < levelCount; ++i)
        if (layouts[i].music == layouts[i - 1].music) return false;
    return true;
}
// Checked while compiling like the layouts, so reordering the table or changing a track can stop
// the build.
static_assert(musicChangesEveryLevel(), "two consecutive levels play the same track");

}  // namespace

// Levels are numbered from 1: level 1 is layouts[0] and level 12 is layouts[11]. The reference is
// to constant data that lives for the whole run.
const LevelLayout& levelLayout(int level) {
    // Example: both 0 and 13 throw, and the message names the level asked for.
    if (level < 1 || level > levelCount) throw std::out_of_range("no level " + std::to_string(level));
    return layouts[level - 1];
}

}  // namespace kv
