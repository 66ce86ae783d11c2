# What an install puts where: the program in bin/, its data in
# share/lorivane/, the manual page, the documents and a desktop entry.

install(TARGETS lorivane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/WORDS.RCG data/LORIVANE.SCN DESTINATION ${CMAKE_INSTALL_DATADIR}/lorivane)
install(DIRECTORY data/samples DESTINATION ${CMAKE_INSTALL_DATADIR}/lorivane)
install(FILES packaging/lorivane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(TARGET lv_window)
  install(FILES packaging/lorivane-window.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

# Manual pages are installed compressed, as Debian keeps them; man reads
# them either way. -n leaves the time out, so the file is the same each build.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(LORIVANE_MAN_PAGES lorivane.1 lorivane-import.1)
foreach(page IN LISTS LORIVANE_MAN_PAGES)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/doc/${page} > ${CMAKE_BINARY_DIR}/doc/${page}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/doc/${page}
    VERBATIM)
  list(APPEND LORIVANE_MAN_OUTPUTS ${CMAKE_BINARY_DIR}/doc/${page}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${LORIVANE_MAN_OUTPUTS})
install(FILES ${LORIVANE_MAN_OUTPUTS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
# A Debian package names its licence file "copyright" and keeps a changelog.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
