# The Debian package: `cpack -G DEB` in a build folder configured with
# CMAKE_INSTALL_PREFIX=/usr (make_package.sh does both).

configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_BINARY_DIR}/packaging/changelog
    > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT lorivane)
if(TARGET lorivane-window)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lorivane-window
    COMPONENT window)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lorivane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Lorivane developers")
set(CPACK_PACKAGE_CONTACT "The Lorivane developers <lorivane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven speed-reading trainer for the terminal")
# The summary above is the description's first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Lorivane trains reading speed on one 80 x 25 text screen driven by the
keyboard alone. It offers a timed comprehension test with multiple-choice
questions, a phrase recognition drill that flashes words and phrases for 20
to 1000 milliseconds, and an eye scanning drill that leads the eyes along a
text at a set pace. It ships a graded word list, sample articles with their
questions and texts to scan, and reads plain and lightly formatted texts of
your own.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Each package's Depends computed from the libraries its programs and the
# ICU module link. libasound is not linked but loaded by the tone, which
# rings the bell without it: recommended, not required (libasound2t64
# provides the name too).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_LORIVANE_PACKAGE_RECOMMENDS "libasound2")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# One package per component, from the one source tree.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_DEBIAN_LORIVANE_PACKAGE_NAME lorivane)
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME lorivane-window)
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "lorivane (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION "keyboard-driven speed-reading trainer in a desktop window
This package holds lorivane-window, which shows the trainer of the lorivane
package in a desktop window of its own, drawn with the PC's 8 x 16 font and
in step with the display's refresh, and its desktop entry. lorivane starts
it for lorivane --window.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
