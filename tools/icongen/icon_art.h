#pragma once
// The program's icon: a row of bricks, a ball flying towards a gap and the bat below,
// painted at any size with smooth edges on a transparent background.
#include <cstdint>
#include <vector>

namespace kv::icon {

struct RgbaImage {
    int size = 0;                // width and height
    std::vector<uint8_t> rgba;   // size * size pixels, top row first, straight alpha
};

RgbaImage paintIcon(int size);

}  // namespace kv::icon
