# Cross-compiling for 64-bit Windows with Debian's mingw-w64, posix-threads variant
# (std::thread and std::mutex need it; the win32 variant lacks them).
#
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
#         -DKV_WIN64_PREFIX=<folder the libraries are installed in>
#
# scripts/windows does all of this, libraries included.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(kv_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kv_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kv_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${kv_triplet}-windres)

# Libraries and headers come from the mingw sysroot and the libraries' own prefix only,
# never from the build machine; programs (pkg-config, generators) from the machine.
set(KV_WIN64_PREFIX "" CACHE PATH "Prefix holding the Windows builds of the libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KV_WIN64_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${kv_triplet} ${KV_WIN64_PREFIX})
set(CMAKE_PREFIX_PATH ${KV_WIN64_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must see the Windows libraries' .pc files and none of the machine's.
if(KV_WIN64_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${KV_WIN64_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
