/*
 * Paints frames into a window's pixel memory, scaled into a centred 4:3 picture, with each pixel
 * value looked up in a 65536-entry table of window colours of 2, 3 or 4 bytes. paintAll fills the
 * whole window and paints every row. paintChanges compares the new frame row by row with painted_,
 * its copy of what was last painted. It paints only the spans that differ, brings painted_ up to
 * date and returns the window rectangles to refresh. fitTo precomputes the frame column of each
 * picture column. A change of frame or window size makes paintChanges fall back to paintAll.
 */
#include "platform/frame_painter.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace kv {
namespace {

// One table entry for each 16-bit pixel value.
constexpr int kColourCount = 1 << 16;

// First and one past the last differing pixel of two rows, or {0, 0} when they are the
// same. Equal stretches are skipped eight pixels (sixteen bytes) at a time.
std::pair<int, int> differingSpan(const Pixel* a, const Pixel* b, int width) {
    constexpr int step = 8;
    constexpr size_t stepBytes = step * sizeof(Pixel);
    int first = 0;
    while (first + step <= width && std::memcmp(a + first, b + first, stepBytes) == 0) first += step;
    while (first < width && a[first] == b[first]) ++first;
    if (first == width) return {0, 0};
    // The backward scan cannot pass `first`, because a[first] differs. For width 20 with only
    // pixel 10 differing: forward gives 8, then 10; backward gives 12, then 11. The result is {10,
    // 11}.
    int last = width;
    while (last - step >= first && std::memcmp(a + last - step, b + last - step, stepBytes) == 0) last -= step;
    while (a[last - 1] == b[last - 1]) --last;
    return {first, last};
}

// The window columns (or rows) whose nearest frame column lies in [from, to): the scale
// maps window position d to frame position d * frameSize / pictureSize, rounded down.
std::pair<int, int> windowSpan(int from, int to, int frameSize, int pictureSize) {
    // This is the smallest window position d with floor(d * frameSize / pictureSize) >= framePos,
    // which is ceil(framePos * pictureSize / frameSize). Scaling 1024 to 1280, frame column 1
    // starts at window column 2, since columns 0 and 1 both map to frame column 0.
    auto firstAtOrAfter = [&](int framePos) { return (framePos * pictureSize + frameSize - 1) / frameSize; };
    return {firstAtOrAfter(from), firstAtOrAfter(to)};
}

template <int Bytes>
void storePixel(uint8_t* at, uint32_t value) {
    // The 3-byte case writes the low three bytes, lowest first.
    if constexpr (Bytes == 4) {
        std::memcpy(at, &value, 4);
    } else if constexpr (Bytes == 2) {
        const auto v = static_cast<uint16_t>(value);
        std::memcpy(at, &v, 2);
    } else {
        at[0] = static_cast<uint8_t>(value);
        at[1] = static_cast<uint8_t>(value >> 8);
        at[2] = static_cast<uint8_t>(value >> 16);
    }
}

template <int Bytes>
void convertRow(uint8_t* out, const Pixel* in, const int* columns, int count, const uint32_t* colours) {
    for (int i = 0; i < count; ++i) storePixel<Bytes>(out + i * Bytes, colours[in[columns[i]]]);
}

template <int Bytes>
void fillRow(uint8_t* out, int count, uint32_t value) {
    for (int i = 0; i < count; ++i) storePixel<Bytes>(out + i * Bytes, value);
}

// fitTo has already limited `bytes` to 2, 3 or 4, so anything else here is 3.
void convert(int bytes, uint8_t* out, const Pixel* in, const int* columns, int count, const uint32_t* colours) {
    if (bytes == 4) convertRow<4>(out, in, columns, count, colours);
    else if (bytes == 2) convertRow<2>(out, in, columns, count, colours);
    else convertRow<3>(out, in, columns, count, colours);
}

void fill(int bytes, uint8_t* out, int count, uint32_t value) {
    if (bytes == 4) fillRow<4>(out, count, value);
    else if (bytes == 2) fillRow<2>(out, count, value);
    else fillRow<3>(out, count, value);
}

}  // namespace

// For 1920 x 1080, 5760 > 4320, so w = 1440 and left = 240, giving {240, 0, 1680, 1080}. For 800 x
// 800, h = 600 and top = 100.
Rect letterbox(int width, int height) {
    int w = width, h = height;
    // Wider than 4:3: full height; otherwise full width.
    if (static_cast<int64_t>(width) * 3 > static_cast<int64_t>(height) * 4) w = height * 4 / 3;
    else h = width * 3 / 4;
    const int left = (width - w) / 2, top = (height - h) / 2;
    return Rect{left, top, left + w, top + h};
}

namespace {

// First and one past the last differing pixel of row y of two same-size surfaces, or an
// empty span; with `onlyIn`, only within its tiles on that row.
std::pair<int, int> rowChange(const Surface& now, const Surface& before, int y, const TileDamage* onlyIn) {
    const int width = now.width();
    const Pixel* a = now.row(y);
    const Pixel* b = before.row(y);
    if (!onlyIn) return differingSpan(a, b, width);
    // With tiles, each run on the row is compared alone and the results are merged. Unchanged
    // pixels between two changed runs fall inside the returned span.
    int first = width, last = 0;
    onlyIn->forEachRunInRow(y / TileDamage::tileHeight, width, [&](int from, int to) {
        const auto [f, l] = differingSpan(a + from, b + from, to - from);
        if (f >= l) return;
        first = std::min(first, from + f);
        last = std::max(last, from + l);
    });
    if (first >= last) return {0, 0};
    return {first, last};
}

}  // namespace

std::vector<Rect> changedAreas(const Surface& now, const Surface& before, const TileDamage* onlyIn,
                               const std::function<void(int y, int first, int last)>& eachRow) {
    // Consecutive changed rows join one rectangle whose columns widen to cover every row in it,
    // and an unchanged row closes it. Row 5 changed in 10..20 and row 6 in 4..12 give {4, 5, 20,
    // 7}. eachRow sees each changed row from top to bottom, and before any later row is compared.
    std::vector<Rect> areas;
    Rect run{};
    bool inRun = false;
    for (int y = 0; y < now.height(); ++y) {
        const auto [first, last] = rowChange(now, before, y, onlyIn);
        if (first >= last) {
            if (inRun) areas.push_back(run);
            inRun = false;
            continue;
        }
        if (eachRow) eachRow(y, first, last);
        if (!inRun) {
            run = Rect{first, y, last, y + 1};
            inRun = true;
        } else {
            run = Rect{std::min(run.left, first), run.top, std::max(run.right, last), y + 1};
        }
    }
    if (inRun) areas.push_back(run);
    return areas;
}

FramePainter::FramePainter(std::vector<uint32_t> colours) : colours_(std::move(colours)) {
    // Exactly one entry for each 16-bit pixel value.
    if (colours_.size() != kColourCount) throw std::invalid_argument("frame painter: the colour table needs 65536 entries");
}

void FramePainter::fitTo(const WindowPixels& window) {
    // Only 2-, 3- and 4-byte window pixels are handled; convert and fill assume it.
    if (window.bytesPerPixel < 2 || window.bytesPerPixel > 4)
        throw std::invalid_argument("frame painter: " + std::to_string(window.bytesPerPixel) + " bytes per pixel");
    windowWidth_ = window.width;
    windowHeight_ = window.height;
    picture_ = letterbox(window.width, window.height);
    // Uses painted_.width(), so painted_ must already hold the frame. A zero-size window yields an
    // empty table.
    sourceColumn_.resize(static_cast<size_t>(std::max(picture_.width(), 0)));
    for (int x = 0; x < picture_.width(); ++x)
        sourceColumn_[static_cast<size_t>(x)] = x * painted_.width() / picture_.width();
}

void FramePainter::remember(const Surface& frame) {
    // Lineage and damage decide, on the next call, whether the comparison can be limited to tiles.
    paintedBase_ = frame.lineage();
    paintedDamage_ = frame.damage();
}

std::vector<Rect> FramePainter::paintAll(const Surface& frame, const WindowPixels& window) {
    // Copied before fitTo, which reads its width.
    painted_ = frame;
    remember(frame);
    fitTo(window);
    // The whole window, bars included, gets the colour of pixel value 0 before the picture is
    // painted over it.
    for (int y = 0; y < window.height; ++y)
        fill(window.bytesPerPixel, window.pixels + static_cast<ptrdiff_t>(y) * window.pitch, window.width, colours_[0]);
    for (int y = 0; y < frame.height(); ++y) paintRowPart(frame, window, y, 0, frame.width());
    return {Rect{0, 0, window.width, window.height}};
}

std::vector<Rect> FramePainter::paintChanges(const Surface& frame, const WindowPixels& window) {
    // Any change of frame or window size repaints everything.
    if (painted_.width() != frame.width() || painted_.height() != frame.height() || window.width != windowWidth_ ||
        window.height != windowHeight_)
        return paintAll(frame, window);
    // Two pictures of one base can only differ where either was drawn over.
    const TileDamage* onlyIn = nullptr;
    // A base id of 0 means no shared base. Damage that covers everything gains nothing, so the
    // full comparison runs.
    if (frame.lineage().baseId != 0 && frame.lineage() == paintedBase_ && !frame.damage().all() &&
        !paintedDamage_.all()) {
        // This is the union of both damages, since a tile drawn in either picture may differ. It
        // is kept in a member so `onlyIn` stays valid during the scan.
        compareOnly_ = paintedDamage_;
        compareOnly_.merge(frame.damage());
        onlyIn = &compareOnly_;
    }
    // Each changed row is painted while it is at hand, and brought into painted_ (only
    // rows below it are compared after that); the window gets the runs of changed rows.
    const std::vector<Rect> areas = changedAreas(frame, painted_, onlyIn, [&](int y, int first, int last) {
        paintRowPart(frame, window, y, first, last);
        // This is safe because row y of painted_ is never compared again.
        std::memcpy(painted_.row(y) + first, frame.row(y) + first, static_cast<size_t>(last - first) * sizeof(Pixel));
    });
    std::vector<Rect> sent;
    for (const Rect& area : areas) {
        const Rect out = windowArea(frame, area);
        // When the picture is smaller than the frame, a frame area can cover no window row at all;
        // such areas are dropped.
        if (!out.empty()) sent.push_back(out);
    }
    remember(frame);
    return sent;
}

Rect FramePainter::windowArea(const Surface& frame, const Rect& frameArea) const {
    const auto [left, right] = windowSpan(frameArea.left, frameArea.right, frame.width(), picture_.width());
    const auto [top, bottom] = windowSpan(frameArea.top, frameArea.bottom, frame.height(), picture_.height());
    return Rect{picture_.left + left, picture_.top + top, picture_.left + right, picture_.top + bottom};
}

void FramePainter::paintRowPart(const Surface& frame, const WindowPixels& window, int y, int from, int to) {
    const auto [left, right] = windowSpan(from, to, frame.width(), picture_.width());
    const auto [top, bottom] = windowSpan(y, y + 1, frame.height(), picture_.height());
    // When shrinking, a frame row can own no window row. For 768 rows into 600, row 4 maps to
    // window rows [4, 4), so nothing is painted.
    if (left >= right || top >= bottom) return;
    const int bytes = window.bytesPerPixel;
    const size_t rowBytes = static_cast<size_t>(right - left) * static_cast<size_t>(bytes);
    uint8_t* const first = window.pixels + static_cast<ptrdiff_t>(picture_.top + top) * window.pitch +
                           static_cast<ptrdiff_t>(picture_.left + left) * bytes;
    const Pixel* in = frame.row(y);
    // Offset by `left`, so entry i is the frame column of window column left + i.
    convert(bytes, first, in, sourceColumn_.data() + left, right - left, colours_.data());
    // Enlarged, a frame row covers more than one window row: the others are copies.
    for (int row = top + 1; row < bottom; ++row)
        std::memcpy(first + static_cast<ptrdiff_t>(row - top) * window.pitch, first, rowBytes);
}

}  // namespace kv
