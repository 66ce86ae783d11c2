# The eye scanning drill in the real program, in a pseudo-terminal: how
# evenly the box steps at a set rate, and the CPU the drill takes.

add_executable(bench_eyescan ${CMAKE_CURRENT_LIST_DIR}/eyescan_bench.cpp)
target_link_libraries(bench_eyescan PRIVATE lv_pty_session benchmark::benchmark)
add_dependencies(bench_eyescan lorivane)
target_compile_definitions(bench_eyescan PRIVATE
  LORIVANE_BINARY="$<TARGET_FILE:lorivane>"
  SAMPLE_TEXT="${CMAKE_SOURCE_DIR}/data/samples/SAMPLE.ASC")
