#include "platform/frame_painter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace kv {
namespace {

constexpr int kColourCount = 1 << 16;

// First and one past the last differing pixel of two rows that are known to differ.
std::pair<int, int> differingSpan(const Pixel* a, const Pixel* b, int width) {
    int first = 0;
    while (a[first] == b[first]) ++first;
    int last = width;
    while (a[last - 1] == b[last - 1]) --last;
    return {first, last};
}

// The window columns (or rows) whose nearest frame column lies in [from, to): the scale
// maps window position d to frame position d * frameSize / pictureSize, rounded down.
std::pair<int, int> windowSpan(int from, int to, int frameSize, int pictureSize) {
    auto firstAtOrAfter = [&](int framePos) { return (framePos * pictureSize + frameSize - 1) / frameSize; };
    return {firstAtOrAfter(from), firstAtOrAfter(to)};
}

template <int Bytes>
void storePixel(uint8_t* at, uint32_t value) {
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
    if (!onlyIn) {
        if (std::memcmp(a, b, static_cast<size_t>(width) * sizeof(Pixel)) == 0) return {0, 0};
        return differingSpan(a, b, width);
    }
    int first = width, last = 0;
    onlyIn->forEachRunInRow(y / TileDamage::tileHeight, width, [&](int from, int to) {
        if (std::memcmp(a + from, b + from, static_cast<size_t>(to - from) * sizeof(Pixel)) == 0) return;
        const auto [f, l] = differingSpan(a + from, b + from, to - from);
        first = std::min(first, from + f);
        last = std::max(last, from + l);
    });
    if (first >= last) return {0, 0};
    return {first, last};
}

}  // namespace

std::vector<Rect> changedAreas(const Surface& now, const Surface& before, const TileDamage* onlyIn) {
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
    if (colours_.size() != kColourCount) throw std::invalid_argument("frame painter: the colour table needs 65536 entries");
}

void FramePainter::fitTo(const WindowPixels& window) {
    if (window.bytesPerPixel < 2 || window.bytesPerPixel > 4)
        throw std::invalid_argument("frame painter: " + std::to_string(window.bytesPerPixel) + " bytes per pixel");
    windowWidth_ = window.width;
    windowHeight_ = window.height;
    picture_ = letterbox(window.width, window.height);
    sourceColumn_.resize(static_cast<size_t>(std::max(picture_.width(), 0)));
    for (int x = 0; x < picture_.width(); ++x)
        sourceColumn_[static_cast<size_t>(x)] = x * painted_.width() / picture_.width();
}

void FramePainter::remember(const Surface& frame) {
    paintedBase_ = frame.lineage();
    paintedDamage_ = frame.damage();
}

std::vector<Rect> FramePainter::paintAll(const Surface& frame, const WindowPixels& window) {
    painted_ = frame;
    remember(frame);
    fitTo(window);
    for (int y = 0; y < window.height; ++y)
        fill(window.bytesPerPixel, window.pixels + static_cast<ptrdiff_t>(y) * window.pitch, window.width, colours_[0]);
    paintArea(frame, window, frame.bounds());
    return {Rect{0, 0, window.width, window.height}};
}

std::vector<Rect> FramePainter::paintChanges(const Surface& frame, const WindowPixels& window) {
    if (painted_.width() != frame.width() || painted_.height() != frame.height() || window.width != windowWidth_ ||
        window.height != windowHeight_)
        return paintAll(frame, window);
    // Two pictures of one base can only differ where either was drawn over.
    const TileDamage* onlyIn = nullptr;
    if (frame.lineage().baseId != 0 && frame.lineage() == paintedBase_ && !frame.damage().all() &&
        !paintedDamage_.all()) {
        compareOnly_ = paintedDamage_;
        compareOnly_.merge(frame.damage());
        onlyIn = &compareOnly_;
    }
    std::vector<Rect> sent;
    for (const Rect& area : changedAreas(frame, painted_, onlyIn)) {
        const Rect out = paintArea(frame, window, area);
        if (!out.empty()) sent.push_back(out);
        for (int y = area.top; y < area.bottom; ++y)
            std::memcpy(painted_.row(y) + area.left, frame.row(y) + area.left,
                        static_cast<size_t>(area.width()) * sizeof(Pixel));
    }
    remember(frame);
    return sent;
}

Rect FramePainter::paintArea(const Surface& frame, const WindowPixels& window, const Rect& frameArea) {
    const auto [left, right] = windowSpan(frameArea.left, frameArea.right, frame.width(), picture_.width());
    const auto [top, bottom] = windowSpan(frameArea.top, frameArea.bottom, frame.height(), picture_.height());
    const int bytes = window.bytesPerPixel;
    int convertedFrom = -1;  // the frame row the window row above was converted from
    for (int y = top; y < bottom; ++y) {
        const int from = y * frame.height() / picture_.height();
        uint8_t* out = window.pixels + static_cast<ptrdiff_t>(picture_.top + y) * window.pitch +
                       static_cast<ptrdiff_t>(picture_.left + left) * bytes;
        // Enlarged, some frame rows cover two window rows: the second is a copy of the first.
        if (from == convertedFrom)
            std::memcpy(out, out - window.pitch, static_cast<size_t>(right - left) * static_cast<size_t>(bytes));
        else
            convert(bytes, out, frame.row(from), sourceColumn_.data() + left, right - left, colours_.data());
        convertedFrom = from;
    }
    return Rect{picture_.left + left, picture_.top + top, picture_.left + right, picture_.top + bottom};
}

}  // namespace kv
