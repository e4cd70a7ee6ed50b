#include "png_rgba.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace kv::icon {

void writeRgbaPng(const std::string& path, const RgbaImage& image) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    const std::runtime_error failure("cannot write icon " + path);
    if (!file) throw failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        throw failure;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw failure;
    }
    png_init_io(png, file.get());
    const auto side = static_cast<png_uint_32>(image.size);
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(image.size) * 4;
    for (size_t y = 0; y < side; ++y) png_write_row(png, image.rgba.data() + y * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file.get()) != 0) throw failure;
}

}  // namespace kv::icon
