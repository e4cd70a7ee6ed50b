# `cmake --install BUILD [--prefix P]`: the program, its resource pack where the
# installed program looks for it, a desktop entry, the icons, the manual page and the
# AppStream description software centres list the game from. `--strip` strips the program.
include(GNUInstallDirs)

set(KV_INSTALL_PACK_DIR ${CMAKE_INSTALL_DATADIR}/kelvarin)
# The installed program finds its pack from its own folder, so the prefix may be
# anywhere (and chosen only at install time). An absolute data folder is used as is.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  set(pack_dir_from_program ${CMAKE_INSTALL_FULL_DATADIR}/kelvarin)
else()
  file(RELATIVE_PATH pack_dir_from_program /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${KV_INSTALL_PACK_DIR})
endif()
target_compile_definitions(kv_shell PRIVATE KV_PACK_DIR_FROM_PROGRAM="${pack_dir_from_program}")

install(TARGETS kelvarin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KV_PACK_FILE} DESTINATION ${KV_INSTALL_PACK_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/kelvarin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${KV_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/docs/kelvarin.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/docs/kelvarin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME org.kelvarin.kelvarin.metainfo.xml)
