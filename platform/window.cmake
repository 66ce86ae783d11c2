# The window backend, built when the machine has SDL2 (the terminal backend
# alone otherwise): the only code that includes SDL headers.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)

if(SDL2_FOUND)
  add_library(lv_window STATIC
    window_font_data.cpp
    window_frames.cpp
    window_keys.cpp
    window_platform.cpp
    window_render.cpp
    window_tone.cpp
  )
  lorivane_layer(lv_window DEPENDS lv_platform)
  target_link_libraries(lv_window PUBLIC PkgConfig::SDL2)
  target_compile_definitions(lv_window INTERFACE LORIVANE_HAVE_WINDOW)
else()
  message(STATUS "SDL2 not found: building without the window backend")
endif()
