#pragma once
// Brings finished 1024 x 768 RGB565 frames into a window's own pixel memory (any 2, 3
// or 4-byte format, through a colour table): the frame is scaled by nearest neighbour
// into the largest 4:3 area of the window, centred between black bars. Only what
// differs from the frame painted before is converted, and the window areas it covered
// are returned, so that only those need to reach the screen. When both frames are the
// same base picture drawn over in places, only those places are compared.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/rect.h"
#include "platform/surface.h"

namespace kv {

// A window's pixel memory, owned by the caller.
struct WindowPixels {
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;          // bytes from one row to the next
    int bytesPerPixel = 4;  // 2, 3 or 4
};

// The largest 4:3 area of a width x height window, centred.
Rect letterbox(int width, int height);

class FramePainter {
public:
    // `colours[p]` is the window's pixel value for the RGB565 value p (65536 entries).
    explicit FramePainter(std::vector<uint32_t> colours);

    // Paints the window for the first time or anew (a new window memory, uncovered
    // parts): the whole frame and the black bars; returns the whole window.
    std::vector<Rect> paintAll(const Surface& frame, const WindowPixels& window);
    // Paints only the parts of `frame` that differ from the frame painted before into the
    // same window memory; returns the window rectangles that changed (none when nothing
    // did).
    std::vector<Rect> paintChanges(const Surface& frame, const WindowPixels& window);

private:
    // Converts the columns [from, to) of frame row y into every window pixel that shows them.
    void paintRowPart(const Surface& frame, const WindowPixels& window, int y, int from, int to);
    // The window rectangle showing the part `frameArea` of the frame.
    Rect windowArea(const Surface& frame, const Rect& frameArea) const;
    void fitTo(const WindowPixels& window);
    void remember(const Surface& frame);

    std::vector<uint32_t> colours_;
    Surface painted_;  // the frame as it is in the window now
    Surface::Lineage paintedBase_;  // what painted_ was drawn over, if known
    TileDamage paintedDamage_;      // and where
    TileDamage compareOnly_;        // where the next frame can differ from painted_
    Rect picture_;     // the 4:3 area of the window the frame is scaled into
    int windowWidth_ = 0, windowHeight_ = 0;
    std::vector<int> sourceColumn_;  // for each column of the picture area, its frame column
};

// The rectangles of `now` that differ from `before` (same size): runs of changed rows,
// each as wide as the changes on its rows. With `onlyIn`, the two are known to be equal
// outside those tiles and only the tiles are compared. `eachRow`, when given, is called
// with every changed row's first and one past its last changed pixel, as it is found.
std::vector<Rect> changedAreas(const Surface& now, const Surface& before, const TileDamage* onlyIn = nullptr,
                               const std::function<void(int y, int first, int last)>& eachRow = {});

}  // namespace kv
