# What `cmake --install` puts where, and the Debian package CPack makes of it (scripts/package):
#   bin/ludo                                    the game (games/ludo in the Debian package)
#   share/applications/<id>.desktop            its desktop menu entry
#   share/metainfo/<id>.metainfo.xml           its software-centre entry
#   share/icons/hicolor/<N>x<N>/apps/ludo.png  its icon, drawn by `ludo icon` while building
#   share/man/man6/ludo.6.gz                   its manual page, made by help2man from --help
#   share/ludo/locale/<code>.mo               the translations
#   share/doc/ludo/copyright, changelog.gz
# The icon and the manual page come from running the program just built, so a build for
# another machine (the browser's) skips all of this.
if(CMAKE_CROSSCOMPILING OR EMSCRIPTEN OR NOT TARGET ludo)
  return()
endif()

include(GNUInstallDirs)
# Installing copies what the build made; scripts/package builds only the program and its files.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(LUDO_APP_ID org.ludoclassic.Ludo)
# The date of the release named by the project's VERSION: change both together.
set(LUDO_RELEASE_DATE 2026-12-24)
set(LUDO_HOMEPAGE "https://play.google.com/store/apps/developer?id=Ludo+Classic+Games"
    CACHE STRING "The game's web page, named in the software-centre entry")
set(LUDO_SCREENSHOT_URL "https://ludoclassic.org/docs"
    CACHE STRING "Where the pictures of docs/ are published, for the software-centre entry")
set(LUDO_MAINTAINER "Ludo Classic Games <games@ludoclassic.org>" CACHE STRING "The Debian package's maintainer")
set(LUDO_ICON_SIZES 48 64 128 256 512)

set(packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(staged ${CMAKE_CURRENT_BINARY_DIR}/packaging)

configure_file(${packaging}/${LUDO_APP_ID}.metainfo.xml.in ${staged}/${LUDO_APP_ID}.metainfo.xml @ONLY)
execute_process(COMMAND date -u -R -d "${LUDO_RELEASE_DATE} 12:00" OUTPUT_VARIABLE LUDO_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${packaging}/changelog.in ${staged}/changelog @ONLY)

set(made)
foreach(size IN LISTS LUDO_ICON_SIZES)
  set(icon ${staged}/icons/${size}x${size}/ludo.png)
  add_custom_command(OUTPUT ${icon} COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/icons/${size}x${size}
                     COMMAND ludo icon ${size} ${icon} DEPENDS ludo COMMENT "Drawing the ${size} px icon")
  list(APPEND made ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT files)
endforeach()

find_program(LUDO_HELP2MAN help2man)
if(LUDO_HELP2MAN)
  add_custom_command(
    OUTPUT ${staged}/ludo.6.gz
    COMMAND ${CMAKE_COMMAND} -DLUDO=$<TARGET_FILE:ludo> -DHELP2MAN=${LUDO_HELP2MAN} -DOUTPUT=${staged}/ludo.6
            -DRELEASE_DATE=${LUDO_RELEASE_DATE} -P ${CMAKE_CURRENT_LIST_DIR}/manpage.cmake
    DEPENDS ludo ${CMAKE_CURRENT_LIST_DIR}/manpage.cmake
    COMMENT "Writing the manual page from ludo --help")
  list(APPEND made ${staged}/ludo.6.gz)
  install(FILES ${staged}/ludo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT files)
else()
  message(WARNING "help2man not found (Debian package help2man): the manual page is not made or installed.")
endif()

add_custom_command(OUTPUT ${staged}/changelog.gz COMMAND gzip -9nfk ${staged}/changelog DEPENDS ${staged}/changelog)
list(APPEND made ${staged}/changelog.gz)
add_custom_target(ludo_install_files ALL DEPENDS ${made})

# Debian keeps games in /usr/games: the package takes the program from a component of its own.
install(TARGETS ludo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(TARGETS ludo RUNTIME DESTINATION games COMPONENT debian_program EXCLUDE_FROM_ALL)
install(FILES ${packaging}/${LUDO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT files)
install(FILES ${staged}/${LUDO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT files)
# The catalogues, where the program looks beside its own folder: <bin>/../share/ludo/locale.
install(FILES ${LUDO_CATALOGUES} DESTINATION ${CMAKE_INSTALL_DATADIR}/ludo/locale COMPONENT files)
install(FILES ${packaging}/copyright ${staged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT files)

# The Debian package: ludo_<version>_<arch>.deb, depending on the libraries the program really
# links (found as dpkg-shlibdeps finds them) and on the font it draws its text with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ludo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ludo Classic Games")
set(CPACK_PACKAGE_CONTACT ${LUDO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "race your tokens home against friends or the computer")
set(CPACK_PACKAGE_DESCRIPTION "\
A board game for two, three or four colours on one device. Tokens leave the
yard on a six, race round the board and into the house; landing on another
colour's token sends it back to its yard, except on the star squares. Play
against friends passing the device around, or against the computer at three
levels. `ludo simulate` plays many matches without a screen and reports
their figures.")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL debian_program files)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LUDO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# Hindi, Bengali, Arabic and Urdu are drawn in Noto faces; the game runs on without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-noto-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
