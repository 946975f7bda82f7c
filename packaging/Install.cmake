# `make install PREFIX=...` and the Debian package: the game and the solver, the assets under
# share/vesmora/assets (found there from the binary's own folder at run time), a desktop entry
# and an icon.

install(TARGETS vesmora vesmora-solve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vesmora/assets
        PATTERN "README.md" EXCLUDE
        PATTERN "REPORT.md" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/vesmora.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon where desktops look for an application's icon under any prefix (share/pixmaps is
# searched only under /usr), at the sizes the app's own icon is drawn in.
foreach(size 192 512)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/sprites/app/icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vesmora.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vesmora Puzzle, a casual ball-sorting puzzle game")
set(CPACK_PACKAGE_CONTACT "Vesmora Puzzle developers <dev@vesmora.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The library packages the binaries need, read from them by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl and SDL_mixer are opened at run time, not linked, so dpkg-shlibdeps does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 | libcurl3-gnutls, libsdl2-mixer-2.0-0")
set(CPACK_STRIP_FILES ON)
include(CPack)
