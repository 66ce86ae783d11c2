# The terminal backend measured from outside, in a pseudo-terminal: bytes per
# menu move, key-to-update latency, flash timing, CPU while polling.
if(NOT TARGET lv_pty_session)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
  add_library(lv_pty_session STATIC ${CMAKE_SOURCE_DIR}/tests/platform/pty_session.cpp)
  target_link_libraries(lv_pty_session PUBLIC PkgConfig::VTERM)
  target_include_directories(lv_pty_session PUBLIC ${CMAKE_SOURCE_DIR}/tests/platform)
endif()
if(NOT TARGET terminal_driver)
  add_executable(terminal_driver ${CMAKE_SOURCE_DIR}/tests/platform/terminal_driver.cpp)
  target_link_libraries(terminal_driver PRIVATE lv_screen lv_terminal)
endif()

add_executable(bench_terminal ${CMAKE_CURRENT_LIST_DIR}/terminal_bench.cpp)
target_link_libraries(bench_terminal PRIVATE lv_pty_session benchmark::benchmark)
add_dependencies(bench_terminal lorivane terminal_driver)
target_compile_definitions(bench_terminal PRIVATE
  LORIVANE_BINARY="$<TARGET_FILE:lorivane>"
  TERMINAL_DRIVER="$<TARGET_FILE:terminal_driver>")
