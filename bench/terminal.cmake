# The terminal backend measured from outside, in a pseudo-terminal: bytes per
# menu move, key-to-update latency, flash timing, CPU while polling.
if(NOT TARGET terminal_driver)
  add_executable(terminal_driver ${CMAKE_SOURCE_DIR}/tests/platform/terminal/terminal_driver.cpp)
  target_link_libraries(terminal_driver PRIVATE lv_screen lv_terminal)
endif()

add_executable(bench_terminal ${CMAKE_CURRENT_LIST_DIR}/terminal_bench.cpp)
target_link_libraries(bench_terminal PRIVATE lv_pty_session benchmark::benchmark)
add_dependencies(bench_terminal lorivane terminal_driver)
target_compile_definitions(bench_terminal PRIVATE
  LORIVANE_BINARY="$<TARGET_FILE:lorivane>"
  TERMINAL_DRIVER="$<TARGET_FILE:terminal_driver>")
