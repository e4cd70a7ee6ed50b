# The Windows package: one folder with kelvarin.exe, its pack, the libraries' DLLs (kept
# as DLLs: OpenAL Soft and mpg123 are LGPL), a README for players and every shipped
# library's licence. `cpack -G ZIP` in the build folder makes kelvarin-VERSION-win64.zip;
# packaging/windows/installer.nsi makes an installer from the same folder.
set(KV_WINDOWS_DLLS SDL2.dll SDL2_ttf.dll libfreetype.dll OpenAL32.dll libmpg123-0.dll libpng16.dll libzlib.dll
    CACHE STRING "The libraries' DLLs kelvarin.exe loads")
set(KV_WINDOWS_LICENCES zlib libpng freetype sdl2 sdl2_ttf openal mpg123)

# The pack sits beside kelvarin.exe, in the build folder as in the package.
target_compile_definitions(kv_shell PRIVATE KV_PACK_DIR_FROM_PROGRAM=".")

install(TARGETS kelvarin RUNTIME DESTINATION .)
install(FILES ${KV_PACK_FILE} DESTINATION .)
foreach(dll IN LISTS KV_WINDOWS_DLLS)
  install(FILES ${KV_WIN64_PREFIX}/bin/${dll} DESTINATION .)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt DESTINATION .)
foreach(library IN LISTS KV_WINDOWS_LICENCES)
  install(DIRECTORY ${KV_WIN64_PREFIX}/share/licences/${library} DESTINATION licences)
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kelvarin)
set(CPACK_PACKAGE_FILE_NAME kelvarin-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
