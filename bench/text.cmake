# Loading 50 MB plain, magazine and UTF-8 texts under each table of byte
# kernels against `wc -l`, peak memory, and a line of 10,000 centring codes. A
# driver with its own table of figures.
add_executable(bench_text_load ${CMAKE_CURRENT_LIST_DIR}/text_load.cpp)
target_link_libraries(bench_text_load PRIVATE lv_text lv_scripted_platform)
