# How long the terminal program takes to start: `lorivane --version` beside
# `dialog --version`, a small terminal tool of the same kind, in one run.
add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
add_dependencies(bench_startup lorivane)
target_compile_definitions(bench_startup PRIVATE LORIVANE_BINARY="$<TARGET_FILE:lorivane>")
