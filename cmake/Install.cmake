# What `cmake --install` puts in place, and the .deb that `cpack -G DEB` makes of
# it: the game, its sounds, the application menu's entry and icons, the
# AppStream metainfo, the man page, the licence and the changelog.
set(TALUS_APP_ID org.talus_game.Talus)
# A package is made of what is built: installing does not build everything first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(TALUS_MAINTAINER "The TALUS Team <team@talus-game.org>")
set(packaging ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS talus RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game looks for this folder relative to its executable (TALUS_DATA_FROM_EXECUTABLE).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/wave/ DESTINATION ${CMAKE_INSTALL_DATADIR}/talus/wave
        FILES_MATCHING PATTERN "*.wav")
install(FILES ${packaging}/${TALUS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${TALUS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TALUS_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# Compressed the Debian way: the most, with no name or time stored.
set(compressed "")
foreach(text talus.6 changelog)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/packaging/${text}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip ${packaging}/${text} ${out}
    DEPENDS ${packaging}/${text}
    VERBATIM)
  list(APPEND compressed ${out})
endforeach()
add_custom_target(talus_packaging ALL DEPENDS ${compressed})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/talus.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME talus)
set(CPACK_PACKAGE_VENDOR "The TALUS Team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "block-breaking game against the clock")
set(CPACK_PACKAGE_DESCRIPTION "Move the paddle with the mouse, pull it down with the left button to change
how the balls leave it, and launch up to 500 balls with the right button.
Break 50 stages in a time trial with rankings of the best times, or any
stage in the free mode. Full screen or in a window.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TALUS_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://talus-game.org)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_PRE_BUILD_SCRIPTS ${packaging}/debian_layout.cmake)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the runtime libraries the game links, SDL2's among them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
