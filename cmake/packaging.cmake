# What the program brings beside its executables, for `cmake --install` and
# the Debian package: the user guide (also copied into the build tree, where
# the program finds it beside itself), the examples, the desktop entry, the
# icon, the AppStream metainfo and the man page of molvex-cli. CPack makes
# the .deb from the same install rules (scripts/build-deb.sh).

set(MOLVEX_APP_ID "org.molvex.Molvex")
set(MOLVEX_PAGES_URL "https://molvex.example.org" CACHE STRING
    "Where the project's pages are: the metainfo's home page and its screenshots")

# The guide: docs/guide as it is, into bin/guide of the build (found there
# by the program) and share/molvex/guide of an installation.
file(GLOB_RECURSE guide_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/docs/guide
     ${PROJECT_SOURCE_DIR}/docs/guide/*)
set(guide_copies)
foreach(file IN LISTS guide_files)
  set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/guide/${file})
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/docs/guide/${file} ${copy}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/guide/${file}
    VERBATIM)
  list(APPEND guide_copies ${copy})
endforeach()
add_custom_target(molvex_guide ALL DEPENDS ${guide_copies})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/guide/ DESTINATION ${CMAKE_INSTALL_DATADIR}/molvex/guide)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/molvex/examples)

# The desktop entry and the metainfo name the version and the pages.
string(TIMESTAMP MOLVEX_RELEASE_DATE "%Y-%m-%d" UTC)
set(desktop_file ${PROJECT_BINARY_DIR}/packaging/${MOLVEX_APP_ID}.desktop)
set(metainfo_file ${PROJECT_BINARY_DIR}/packaging/${MOLVEX_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/molvex.desktop.in ${desktop_file} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/molvex.metainfo.xml.in ${metainfo_file} @ONLY)
install(FILES ${desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${metainfo_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the drawing, and the PNG sizes of the icon theme made from it.
set(icon_svg ${PROJECT_SOURCE_DIR}/packaging/molvex.svg)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${MOLVEX_APP_ID}.svg)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 16 24 32 48 64 128 256)
    set(png ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}/${MOLVEX_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
      DEPENDS ${icon_svg}
      VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(molvex_icons ALL DEPENDS ${icon_pngs})
else()
  message(WARNING "rsvg-convert not found (librsvg2-bin): the icon is installed as SVG only")
endif()

# The man page, from the command line's own help.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(man_page ${PROJECT_BINARY_DIR}/packaging/molvex-cli.1.gz)
  add_custom_command(OUTPUT ${man_page}
    COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/man-page.sh $<TARGET_FILE:molvex-cli> ${man_page}
    DEPENDS molvex-cli ${PROJECT_SOURCE_DIR}/packaging/man-page.sh
    VERBATIM)
  add_custom_target(molvex_man_page ALL DEPENDS ${man_page})
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "help2man not found: molvex-cli gets no man page")
endif()

# The Debian package. Its dependencies on libraries are computed from the
# executables (dpkg-shlibdeps); what no executable links, the fonts the
# diagrams' labels need and Qt's own Japanese texts, is recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME molvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Molvex developers")
set(CPACK_PACKAGE_CONTACT "Molvex developers <molvex@molvex.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chemical potential diagrams from thermodynamic data")
set(CPACK_PACKAGE_DESCRIPTION "Molvex draws chemical potential diagrams: for a chemical \
system read from a data table it finds where each phase is the most stable, in a space whose \
axes are chemical potentials, activities, electrode potentials or the temperature, in two or \
three dimensions, with projection axes and cut planes. The package holds the desktop program, \
the command-line tool molvex-cli, the Japanese translation, a user guide in English and \
Japanese, and worked examples.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MOLVEX_PAGES_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-ipaexfont-gothic, qt6-translations-l10n")
include(CPack)
