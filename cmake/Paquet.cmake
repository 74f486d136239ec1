# The Debian package: `cmake --build build --target package` makes movanu_<version>_<arch>.deb with
# Movanu, movanu-cli and Orvanel, their help, translations, desktop entry, icon, AppStream data and
# manual pages. The stand-in plotvexa (component "essai") stays out of it.

set(MOVANU_MANUELS movanu movanu-cli orvanel)
set(manuels_gz)
foreach(m IN LISTS MOVANU_MANUELS)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${m}.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/data/man/${m}.1 > ${CMAKE_BINARY_DIR}/man/${m}.1.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/data/man/${m}.1)
  list(APPEND manuels_gz ${CMAKE_BINARY_DIR}/man/${m}.1.gz)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/data/debian/changelog > ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/data/debian/changelog)
add_custom_target(movanu_docs ALL DEPENDS ${manuels_gz} ${CMAKE_BINARY_DIR}/doc/changelog.gz)

install(FILES ${manuels_gz} DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/data/debian/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION share/doc/movanu)
install(FILES ${CMAKE_SOURCE_DIR}/data/org.example.movanu.metainfo.xml DESTINATION share/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME movanu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Movanu developers")
set(CPACK_PACKAGE_CONTACT "Movanu developers <movanu@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "measurements on videos, pictures and sounds for physics teaching")
set(CPACK_PACKAGE_DESCRIPTION "Movanu turns a video, a picture, a sound or a webcam image into a table of
numbers and hands it to the data-analysis program Plotvexa: pointing on a
video, reading a curve on a graph, light intensity along a line, fringe
counting with a webcam, sound recording, periods and spectrum. Orvanel sets
Plotvexa's default settings for every user of the computer.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://movanu.example.org")
# Libraries from what the programs link; Qt's plug-ins (screen, pictures, sound) and its own
# translations are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, qt6-translations-l10n, libqt6multimedia6")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL movanu)
include(CPack)
