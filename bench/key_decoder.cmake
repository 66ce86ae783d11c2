# The key decoder on one long piece of typed bytes, beside reading the same
# bytes with memchr and a plain copy.
add_executable(bench_key_decoder ${CMAKE_CURRENT_LIST_DIR}/key_decoder_bench.cpp)
target_link_libraries(bench_key_decoder PRIVATE lv_terminal benchmark::benchmark)
