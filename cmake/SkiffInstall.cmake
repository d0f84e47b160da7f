# Installing Skiff as a desktop program and packaging it for Debian.
#
#   make install [PREFIX=/usr/local] [DESTDIR=...]   cmake --install, recorded
#   make uninstall                                   removes what was recorded
#   make deb                                         cpack -G DEB
#
# Everything installed is listed in install_manifest.txt (CMake writes it),
# the DESTDIR it went to in install_manifest_destdir.txt and every directory
# the install had to create in install_manifest_dirs.txt, so an uninstall
# removes exactly what the install added.

include(GNUInstallDirs)

set(SKIFF_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/skiff)
set(SKIFF_ICON_SIZES 48 64 128 256)
set(SKIFF_MAN_PAGES skiff.6 skiff-demo-server.6)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Manual pages and the changelog are installed gzip-compressed, as Debian
# wants them; -n keeps the name and time out, so every build makes the same
# bytes.
set(skiff_gzipped)
foreach(src resources/man/skiff.6 resources/man/skiff-demo-server.6 resources/debian/changelog)
  get_filename_component(name ${src} NAME)
  set(out ${CMAKE_BINARY_DIR}/install/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/${src} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/${src} VERBATIM)
  list(APPEND skiff_gzipped ${out})
endforeach()
# `make install` and cpack build only what is installed, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
# Everything `make install` needs built.
add_custom_target(installables ALL DEPENDS ${skiff_gzipped})
add_dependencies(installables skiff skiff-demo-server)

# The destinations, for the record of created directories.
set(skiff_install_dirs
    ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo
    ${CMAKE_INSTALL_MANDIR}/man6 ${SKIFF_DOCDIR})
foreach(size ${SKIFF_ICON_SIZES})
  list(APPEND skiff_install_dirs ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(CODE "set(SKIFF_INSTALL_DIRS \"${skiff_install_dirs}\")
set(SKIFF_DIRS_RECORD \"${CMAKE_BINARY_DIR}/install_manifest_dirs.txt\")
set(SKIFF_DESTDIR_RECORD \"${CMAKE_BINARY_DIR}/install_manifest_destdir.txt\")")
install(SCRIPT cmake/SkiffRecordDirs.cmake)

install(TARGETS skiff skiff-demo-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/desktop/skiff.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/com.veymoor.skiff.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${SKIFF_ICON_SIZES})
  install(FILES resources/icons/skiff-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME skiff.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/install/skiff.6.gz ${CMAKE_BINARY_DIR}/install/skiff-demo-server.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES resources/debian/copyright ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION ${SKIFF_DOCDIR})
# In the Debian package the programs live in /usr/games, as Debian keeps its
# games, and /usr/bin/skiff points there so the command works from any PATH.
install(CODE [[
if(DEFINED ENV{SKIFF_PACKAGING})
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(MAKE_DIRECTORY "${root}/games")
  file(CHMOD "${root}/games" DIRECTORY_PERMISSIONS
       OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  foreach(program skiff skiff-demo-server)
    file(RENAME "${root}/bin/${program}" "${root}/games/${program}")
  endforeach()
  file(CREATE_LINK ../games/skiff "${root}/bin/skiff" SYMBOLIC)
endif()
]])

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DSKIFF_BUILD_DIR=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/SkiffUninstall.cmake
  VERBATIM)

# The Debian binary package.  Its dependencies come from the libraries the
# programs link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skiff)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Skiff developers")
set(CPACK_PACKAGE_HOMEPAGE_URL "http://www.veymoor.com/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client for the online text game Veymoor")
set(CPACK_PACKAGE_DESCRIPTION "Skiff is a graphical client for Veymoor, an online multi-player text game.
It shows the game text in a scrollback view with colours, selection and
clickable web links, and the panels the game server drives around it: bars,
a status bar, a group display, an automap, channel and popup windows,
buttons and sound effects.
.
The package also holds skiff-demo-server, a small local game server for
trying the client.")
set(SKIFF_DEB_MAINTAINER "Skiff maintainers <maintainers@users.noreply.c-seed-09efc2e6.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SKIFF_DEB_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# cpack installs into a staging directory through the same install script,
# which rewrites install_manifest.txt: keep the real install's record.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/SkiffCPackStart.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/SkiffCPackEnd.cmake)
set(CPACK_SKIFF_BUILD_DIR ${CMAKE_BINARY_DIR})
include(CPack)
