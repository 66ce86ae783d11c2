# What an install puts where: the programs in bin/, the ICU module in
# lib/lorivane/, their data in share/lorivane/, the manual pages, the
# documents, the desktop entries and the icon they name.
# Two components, one Debian package each: `lorivane` (the terminal program,
# the importer, the data and the manuals) and `window` (lorivane-window and
# its desktop entry), so that a machine without a desktop installs no desktop
# library. A backend that is a program of its own gets a component the same
# way (see package.cmake).

install(TARGETS lorivane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT lorivane)
# The ICU module the programs load on the first character that needs it
# (encoding/CMakeLists.txt): private to them, so in a folder of their own.
install(TARGETS lorivane-icu LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/lorivane COMPONENT lorivane)
install(FILES data/WORDS.RCG data/LORIVANE.SCN DESTINATION ${CMAKE_INSTALL_DATADIR}/lorivane COMPONENT lorivane)
install(DIRECTORY data/samples DESTINATION ${CMAKE_INSTALL_DATADIR}/lorivane COMPONENT lorivane)

# The desktop entries start the program in the shipped samples, so the file
# requester opens on content to read. Their folder is fixed when the build is
# configured: a prefix moved later keeps programs that work but entries that
# point at the old place.
set(LORIVANE_SAMPLES_DIR "${CMAKE_INSTALL_FULL_DATADIR}/lorivane/samples")
configure_file(packaging/lorivane.desktop.in ${CMAKE_BINARY_DIR}/packaging/lorivane.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/lorivane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT lorivane)
# The icon goes with the `lorivane` package, as both desktop entries name it.
foreach(size 48 128 256)
  install(FILES packaging/icons/lorivane-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME lorivane.png COMPONENT lorivane)
endforeach()
install(FILES packaging/icons/lorivane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  COMPONENT lorivane)
if(TARGET lorivane-window)
  install(TARGETS lorivane-window RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT window)
  configure_file(packaging/lorivane-window.desktop.in ${CMAKE_BINARY_DIR}/packaging/lorivane-window.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/lorivane-window.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    COMPONENT window)
endif()

# Manual pages are installed compressed, as Debian keeps them; man reads
# them either way. -n leaves the time out, so the file is the same each build.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(LORIVANE_MAN_PAGES lorivane.1 lorivane-import.1 lorivane-window.1)
foreach(page IN LISTS LORIVANE_MAN_PAGES)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/doc/${page} > ${CMAKE_BINARY_DIR}/doc/${page}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/doc/${page}
    VERBATIM)
  list(APPEND LORIVANE_MAN_OUTPUTS ${CMAKE_BINARY_DIR}/doc/${page}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${LORIVANE_MAN_OUTPUTS})
install(FILES ${CMAKE_BINARY_DIR}/doc/lorivane.1.gz ${CMAKE_BINARY_DIR}/doc/lorivane-import.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT lorivane)
if(TARGET lorivane-window)
  install(FILES ${CMAKE_BINARY_DIR}/doc/lorivane-window.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT window)
endif()

install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT lorivane)
# A Debian package names its licence file "copyright" and keeps a changelog,
# each package in its own share/doc/ folder.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright COMPONENT lorivane)
if(TARGET lorivane-window)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lorivane-window RENAME copyright COMPONENT window)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
