# System libraries (Debian 12 packages; scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
find_path(MP3LAME_INCLUDE_DIR lame/lame.h REQUIRED)
add_library(kv_lame INTERFACE)
target_link_libraries(kv_lame INTERFACE ${MP3LAME_LIBRARY})
target_include_directories(kv_lame SYSTEM INTERFACE ${MP3LAME_INCLUDE_DIR})
find_package(Threads REQUIRED)

set(KV_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf" CACHE FILEPATH
    "Font packed into the resource store for the title and end-of-game texts")
if(NOT EXISTS "${KV_FONT_FILE}")
  message(FATAL_ERROR "Font ${KV_FONT_FILE} not found (Debian package fonts-dejavu-extra)")
endif()
