#pragma once
// Text drawing with a TrueType font held in memory (the font comes from the resource
// store). Glyphs are blended over the surface; the background shows through.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>

#include "platform/surface.h"

namespace kv {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Font {
public:
    // `ttf` must outlive the font. Throws FontError.
    Font(std::span<const uint8_t> ttf, int pointSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Draws `text` with its top-left corner at (x, y) in `colour`, clipped.
    void draw(Surface& target, int x, int y, std::string_view text, Rgb8 colour) const;
    int lineHeight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kv
