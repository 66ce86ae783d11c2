# The terminal backend: terminfo through ncursesw, tones through ALSA when the
# build machine has it (the terminal bell stands in otherwise).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(NCURSESW REQUIRED IMPORTED_TARGET ncursesw)
pkg_check_modules(ALSA IMPORTED_TARGET alsa)

add_library(lv_terminal STATIC
  linux_console.cpp
  terminal_capabilities.cpp
  terminal_colours.cpp
  terminal_keys.cpp
  terminal_platform.cpp
  terminal_signals.cpp
  terminal_writer.cpp
  terminal_writer_glyphs.cpp
  terminfo.cpp
  tone_fallback.cpp
  tone_sine.cpp
)
lorivane_layer(lv_terminal DEPENDS lv_platform)
target_link_libraries(lv_terminal PUBLIC PkgConfig::NCURSESW Threads::Threads)
if(ALSA_FOUND)
  target_sources(lv_terminal PRIVATE tone_alsa.cpp)
  target_compile_definitions(lv_terminal PUBLIC LORIVANE_HAVE_ALSA)
  target_link_libraries(lv_terminal PUBLIC PkgConfig::ALSA)
endif()
