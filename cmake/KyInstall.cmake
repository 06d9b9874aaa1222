# Installing the game like any Linux game, and its Debian package (`make package`).
#
# The program finds its data beside its own file, so the program, kytool and the data folders share one
# folder (KY_INSTALL_GAME_DIR); the games folder holds relative links to the two programs. The
# program reads the real path of its own file, so it finds its folders when started through a link too.
# The desktop's files (menu entry, icons, AppStream metadata, manual pages) go where the desktop looks.

include(GNUInstallDirs)

set(KY_INSTALL_GAME_DIR "lib/games/kelyorvin" CACHE STRING
    "Folder under the prefix that holds the program, kytool and the game's data")
set(KY_INSTALL_GAMES_DIR "games" CACHE STRING "Folder under the prefix that holds the links to the programs")
foreach(dir KY_INSTALL_GAME_DIR KY_INSTALL_GAMES_DIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix, so that the links stay relative")
  endif()
endforeach()

set(ky_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(ky_app_id org.example.kelyorvin)

# ---- the program and its data ----
install(TARGETS kelyorvin kytool RUNTIME DESTINATION ${KY_INSTALL_GAME_DIR})
install(DIRECTORY ${KY_GAME_DIR}/Puzzles ${KY_GAME_DIR}/Skins ${KY_GAME_DIR}/Sound ${KY_GAME_DIR}/Images
        DESTINATION ${KY_INSTALL_GAME_DIR})

# ky_install_link(<folder> <name> <target file>): a relative symbolic link <folder>/<name> under the
# prefix that points at <target file> under the prefix, so that the tree works under any prefix and DESTDIR.
function(ky_install_link folder name target)
  file(RELATIVE_PATH relative "/${folder}" "/${target}")
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}/${name}\")
    message(STATUS \"Installing: \${link} -> ${relative}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}\")
    file(CREATE_LINK \"${relative}\" \"\${link}\" SYMBOLIC)")
endfunction()
ky_install_link(${KY_INSTALL_GAMES_DIR} kelyorvin ${KY_INSTALL_GAME_DIR}/kelyorvin)
ky_install_link(${KY_INSTALL_GAMES_DIR} kytool ${KY_INSTALL_GAME_DIR}/kytool)

# The program finds the installed catalogues of its texts from its own folder, as it finds its data.
file(RELATIVE_PATH ky_locale_from_game "/${KY_INSTALL_GAME_DIR}" "/${CMAKE_INSTALL_LOCALEDIR}")
target_compile_definitions(ky_shell PRIVATE KY_LOCALE_FROM_GAME="${ky_locale_from_game}/")

# ---- the desktop's files ----
# Icons for the icon theme, painted at build time by the code that paints the program's own icon.
set(ky_icons ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${ky_icons}/256x256/apps/kelyorvin.png
  COMMAND kyicongen ${ky_icons}
  DEPENDS kyicongen
  COMMENT "Painting the icons for the icon theme"
  VERBATIM)

# Manual pages and the changelog are installed compressed, without a time stamp, as Debian wants them.
# The manual pages name the version of project(VERSION), as the program does.
# kytool's page points makers to the documentation of the formats, installed with the copyright.
set(KY_DOC_DIR ${CMAKE_INSTALL_FULL_DATAROOTDIR}/doc/kelyorvin)
foreach(page kelyorvin.6 kytool.1)
  configure_file(${ky_packaging}/${page}.in ${CMAKE_BINARY_DIR}/packaging/${page} @ONLY)
endforeach()
set(ky_compressed)
foreach(source ${CMAKE_BINARY_DIR}/packaging/kelyorvin.6 ${CMAKE_BINARY_DIR}/packaging/kytool.1
        ${ky_packaging}/changelog)
  get_filename_component(file ${source} NAME)
  set(out ${CMAKE_BINARY_DIR}/packaging/${file}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9 -n -c ${source} > ${out}
    DEPENDS ${source}
    COMMENT "Compressing ${file}")
  list(APPEND ky_compressed ${out})
endforeach()
add_custom_target(ky_install_files ALL DEPENDS ${ky_icons}/256x256/apps/kelyorvin.png ${ky_compressed})

# The menu entry and the metadata carry every language's texts (made from po/).
install(FILES ${KY_TRANSLATED_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${KY_TRANSLATED_METAINFO} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(DIRECTORY ${ky_icons}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
install(FILES ${CMAKE_BINARY_DIR}/packaging/kelyorvin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/kytool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ky_packaging}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelyorvin)
# The makers' documents (the puzzle file, the skin folder, the design format, what kytool check proves)
# go beside them, where the manual page of kytool points.
file(GLOB ky_maker_docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${ky_maker_docs} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelyorvin)

# ---- the Debian package ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelyorvin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Kel Yorvin developers <kelyorvin@example.org>")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # kelyorvin_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.org/kelyorvin/")
# The libraries come from the binaries, but for the sound library, which the game loads when the first
# sound opens. The fonts are found by name at run time, which no binary shows either: a sans-serif face
# that text always falls back on, and the metric-compatible faces the windows are drawn for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.0.4), fonts-dejavu-core")
# A face with the Chinese and Japanese characters the other faces lack, for the game in those languages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils, fonts-noto-cjk | fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "permutation puzzle on overlapping circles
Kel Yorvin is a single-player puzzle played on overlapping circles. Each
position holds a colour, and turning a circle moves the colours along it.
Tangle a puzzle, then put every colour back in its place with the mouse.

The game comes with puzzles of several shapes and difficulties and skins
for each of them. Players add their own puzzles and skins in their home
folder, and kytool checks and installs them there.")
include(CPack)
