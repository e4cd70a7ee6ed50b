/*
 * Turns an Image or IndexedImage into the bytes of a BMP file. Full-colour images at 24 bits go
 * straight to encodeBmp24; other depths are quantized first, then the indexed encoder writes both
 * headers, the palette as blue, green, red, zero quads, and packed pixel rows. Both encoders walk
 * rows from last to first to match the bottom-up order the positive height declares, and pad each
 * row to rowBytes.
 */
#include "bmp_writer.h"

#include <stdexcept>

#include "byte_writer.h"

namespace kv::gen {
namespace {

// Rounds the row up to whole 32-bit words: width 10 at 4 bits is 40 bits, (40 + 31) / 32 = 2
// words, so 8 bytes.
size_t rowBytes(int width, int bitsPerPixel) {
    const size_t bits = static_cast<size_t>(width) * static_cast<size_t>(bitsPerPixel);
    return (bits + 31) / 32 * 4;
}

// Both headers; the pixel data follows the palette directly.
void writeHeaders(ByteWriter& out, int width, int height, int bitsPerPixel, size_t paletteEntries) {
    const size_t imageSize = rowBytes(width, bitsPerPixel) * static_cast<size_t>(height);
    // 14-byte file header plus 40-byte info header plus 4 bytes per palette entry, e.g. 14 + 40 +
    // 1024 = 1078 at 8 bits.
    const size_t dataOffset = 14 + 40 + 4 * paletteEntries;
    out.text("BM");
    out.u32(dataOffset + imageSize);
    out.u16(0);
    out.u16(0);
    out.u32(dataOffset);
    out.u32(40);
    out.i32(width);
    out.i32(height);  // positive: rows are stored bottom-up
    out.u16(1);       // planes
    out.u16(static_cast<uint32_t>(bitsPerPixel));
    out.u32(0);  // uncompressed
    out.u32(imageSize);
    out.u32(2835);  // 72 dots per inch, in dots per metre
    out.u32(2835);
    out.u32(paletteEntries);
    out.u32(0);
}

}  // namespace

std::vector<uint8_t> encodeBmp(const IndexedImage& image, int bitsPerPixel) {
    // The palette must have exactly 2 to the power bitsPerPixel entries, e.g. 16 at 4 bits.
    if (image.palette.size() != (size_t{1} << bitsPerPixel))
        throw std::invalid_argument("palette size does not match the bit depth");
    ByteWriter out;
    writeHeaders(out, image.width, image.height, bitsPerPixel, image.palette.size());
    for (Rgb c : image.palette) {
        out.u8(c.b);
        out.u8(c.g);
        out.u8(c.r);
        out.u8(0);
    }
    const size_t stride = rowBytes(image.width, bitsPerPixel);
    const int perByte = 8 / bitsPerPixel;
    for (int y = image.height - 1; y >= 0; --y) {
        // A fresh zeroed row keeps padding bytes and unfilled bits at zero, which the |= below
        // relies on.
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < image.width; ++x) {
            const uint8_t index =
                image.indices[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
            // Leftmost pixel in the most significant bits.
            const int shift = (perByte - 1 - x % perByte) * bitsPerPixel;
            row[static_cast<size_t>(x / perByte)] |= static_cast<uint8_t>(index << shift);
        }
        out.bytes(row);
    }
    return out.take();
}

std::vector<uint8_t> encodeBmp24(const Image& image) {
    ByteWriter out;
    writeHeaders(out, image.width(), image.height(), 24, 0);
    const size_t stride = rowBytes(image.width(), 24);
    for (int y = image.height() - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = image.at(x, y);
            row[static_cast<size_t>(x) * 3 + 0] = c.b;
            row[static_cast<size_t>(x) * 3 + 1] = c.g;
            row[static_cast<size_t>(x) * 3 + 2] = c.r;
        }
        out.bytes(row);
    }
    return out.take();
}

std::vector<uint8_t> encodeBmp(const Image& image, int bitsPerPixel) {
    if (bitsPerPixel == 24) return encodeBmp24(image);
    return encodeBmp(quantize(image, bitsPerPixel), bitsPerPixel);
}

}  // namespace kv::gen
