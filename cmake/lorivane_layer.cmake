# Layers that the build enforces: a library sees the headers of its own folder
# and of the layers it links, never those above it.
#
#   lorivane_layer(lv_dialogs DEPENDS lv_screen)
#
# links `lv_dialogs` to `lv_screen` and puts `dialogs/` on the include path of
# `lv_dialogs` and of everything that links it. Includes stay root-relative
# ("dialogs/menu.h"): each folder gets a directory of its own in the build tree
# that holds the folder's path with a link to each of the folder's own files,
# so an include path shows that folder and nothing else, not even the rooms
# nested in it: linking lv_platform (platform/) shows no header of
# platform/terminal/ or platform/window/. FOLDER names the folder when the
# target does not live in it (a test-only library built from platform/, say).
function(lorivane_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "DEPENDS")
  if(NOT arg_FOLDER)
    file(RELATIVE_PATH arg_FOLDER ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(view ${CMAKE_BINARY_DIR}/layers/${arg_FOLDER})
  # A build tree from before the rooms linked whole folders here; a link made
  # through one of those would land in the source folder and replace the very
  # file it names with a link to itself. Stop before writing anything.
  if(EXISTS ${view}/${arg_FOLDER})
    file(REAL_PATH ${view}/${arg_FOLDER} real_view)
    file(REAL_PATH ${CMAKE_BINARY_DIR} real_build)
    if(NOT real_view STREQUAL "${real_build}/layers/${arg_FOLDER}/${arg_FOLDER}")
      message(FATAL_ERROR "${view}/${arg_FOLDER} leads out of the build tree (to ${real_view}): "
                          "this build tree is from an older layout; remove ${CMAKE_BINARY_DIR}/layers and configure again")
    endif()
  endif()
  file(MAKE_DIRECTORY ${view}/${arg_FOLDER})
  # A header added later re-runs the configure step, which links it too.
  file(GLOB own_files LIST_DIRECTORIES false CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${arg_FOLDER}/*.h ${CMAKE_SOURCE_DIR}/${arg_FOLDER}/*.cpp)
  foreach(file IN LISTS own_files)
    get_filename_component(name ${file} NAME)
    if(NOT IS_SYMLINK ${view}/${arg_FOLDER}/${name})
      file(CREATE_LINK ${file} ${view}/${arg_FOLDER}/${name} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(scope PRIVATE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${target} ${scope} ${view})
  if(arg_DEPENDS)
    target_link_libraries(${target} ${scope} ${arg_DEPENDS})
  endif()
endfunction()
