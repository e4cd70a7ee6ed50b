/*
 * Writes a surface to a PNG file. It opens the file by UTF-8 name and sets libpng up for 8-bit RGB
 * without interlacing. Each pixel row is converted to RGB bytes in one reused buffer and written
 * out. Every failure, from opening to the final flush, becomes a std::runtime_error naming the
 * path.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/paths.h"

namespace kv {

void writePng(const std::string& path, const Surface& surface) {
    // The deleter closes the file on every way out, the throws below included.
    std::unique_ptr<FILE, int (*)(FILE*)> file(openFile(path, "wb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot write screenshot " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot write screenshot " + path);
    }
    std::vector<png_byte> row(static_cast<size_t>(surface.width()) * 3);
    // libpng reports errors by longjmp back to this point. The structs are then freed and the
    // failure is thrown, and unwinding closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write screenshot " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width()), static_cast<png_uint_32>(surface.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height(); ++y) {
        const Pixel* p = surface.row(y);
        for (int x = 0; x < surface.width(); ++x) {
            const Rgb8 c = toRgb8(p[x]);
            row[static_cast<size_t>(x) * 3] = c.r;
            row[static_cast<size_t>(x) * 3 + 1] = c.g;
            row[static_cast<size_t>(x) * 3 + 2] = c.b;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Written bytes may still sit in stdio's buffer, and the deleter drops fclose's result, so the
    // flush is what shows a failed write.
    if (std::fflush(file.get()) != 0) throw std::runtime_error("cannot write screenshot " + path);
}

}  // namespace kv
