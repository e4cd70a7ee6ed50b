# The Windows build's libraries, cross-built by scripts/windows-libs into KV_WIN64_PREFIX.
# They get the target names the Linux build's pkg-config gives, so the rest of the
# build does not tell the two apart. SDL2 and SDL2_ttf come from their CMake packages:
# their sdl2-config script prints the build machine's paths for a cross prefix.
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(OpenAL CONFIG REQUIRED)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
add_library(PkgConfig::SDL2 ALIAS SDL2::SDL2)
add_library(PkgConfig::SDL2_TTF ALIAS SDL2_ttf::SDL2_ttf)
add_library(PkgConfig::OPENAL ALIAS OpenAL::OpenAL)
find_package(Threads REQUIRED)
# LAME only for the tests, which encode MP3 waves of their own (the pack is made natively).
find_library(MP3LAME_LIBRARY mp3lame)
find_path(MP3LAME_INCLUDE_DIR lame/lame.h)
if(MP3LAME_LIBRARY AND MP3LAME_INCLUDE_DIR)
  add_library(kv_lame INTERFACE)
  target_link_libraries(kv_lame INTERFACE ${MP3LAME_LIBRARY})
  target_include_directories(kv_lame SYSTEM INTERFACE ${MP3LAME_INCLUDE_DIR})
endif()

# The generators (and LAME) run on the build machine: a build for it makes the pack,
# and this build takes that file as it is.
set(KV_HOST_PACK "" CACHE FILEPATH "kelvarin.pak made by a build for the build machine")
if(NOT EXISTS "${KV_HOST_PACK}")
  message(FATAL_ERROR "KV_HOST_PACK must name the pack a native build made (scripts/windows does both)")
endif()
set(KV_PACK_FILE ${CMAKE_BINARY_DIR}/kelvarin.pak CACHE INTERNAL "Resource pack, copied from the native build")
add_custom_command(OUTPUT ${KV_PACK_FILE}
  COMMAND ${CMAKE_COMMAND} -E copy ${KV_HOST_PACK} ${KV_PACK_FILE}
  DEPENDS ${KV_HOST_PACK}
  COMMENT "Copying the resource pack of the native build"
  VERBATIM)
add_custom_target(kv_resource_pack ALL DEPENDS ${KV_PACK_FILE})
# The font is inside the pack; the text tests also read the build machine's copy, which
# Wine shows at the same path.
set(KV_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf" CACHE FILEPATH
    "The font file the native build packed")

# The Windows test programs run under Wine (cmake/windows/wine-run); test discovery
# waits for `ctest`, so building needs no Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/windows/wine-run --dll-path ${KV_WIN64_PREFIX}/bin)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# One self-contained program: the C++ and threading runtimes are linked in, so only the
# libraries' own DLLs ship beside it.
add_link_options(-static)
# A player starts the game from Explorer: no console window. Text the program prints
# still reaches a console or a pipe that started it.
set(KV_WINDOWS_GUI_FLAG -mwindows)
