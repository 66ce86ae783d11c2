# Flashes in the window backend: frames and on-screen time of 20 and 200 ms
# flashes beside the same waits slept on the clock.
if(TARGET lv_window)
  add_executable(bench_window ${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp)
  target_link_libraries(bench_window PRIVATE lv_window benchmark::benchmark)
endif()
