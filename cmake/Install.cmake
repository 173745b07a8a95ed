# cmake --install BUILD --prefix DIR: the game, its generated assets and fonts under share/velmora,
# the desktop entry, the icons, the AppStream file and the man page. cpack -G DEB packs the same.
include(GNUInstallDirs)

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VELMORA_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora
  FILES_MATCHING PATTERN "*.png" PATTERN "*.mp3" PATTERN "*.plist" PATTERN "*.ttf" PATTERN "*.otf"
  PATTERN "velmora-icon-*" EXCLUDE PATTERN "CMakeFiles" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/velmora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/velmora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 64 128 256)
  install(FILES ${VELMORA_ASSET_DIR}/velmora-icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME velmora.png)
endforeach()

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Help three fairy sisters get ready for a celebration")
set(CPACK_PACKAGE_CONTACT "Velmora developers <velmora@localhost>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
