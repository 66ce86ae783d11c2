# The eye scanning drill in the real program, in a pseudo-terminal: how
# evenly the box steps at a set rate, and the CPU the drill takes.
if(NOT TARGET lv_pty_session)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
  add_library(lv_pty_session STATIC ${CMAKE_SOURCE_DIR}/tests/platform/pty_session.cpp)
  target_link_libraries(lv_pty_session PUBLIC PkgConfig::VTERM)
  target_include_directories(lv_pty_session PUBLIC ${CMAKE_SOURCE_DIR}/tests/platform)
endif()

add_executable(bench_eyescan ${CMAKE_CURRENT_LIST_DIR}/eyescan_bench.cpp)
target_link_libraries(bench_eyescan PRIVATE lv_pty_session benchmark::benchmark)
add_dependencies(bench_eyescan lorivane)
target_compile_definitions(bench_eyescan PRIVATE
  LORIVANE_BINARY="$<TARGET_FILE:lorivane>"
  SAMPLE_TEXT="${CMAKE_SOURCE_DIR}/data/samples/SAMPLE.ASC")
