# Reading a folder of 100,000 and 200,000 files into the requester's lists,
# timed against `ls -f` on the same folder in the same run.
add_executable(bench_requester_listing ${CMAKE_CURRENT_LIST_DIR}/requester_listing.cpp)
target_link_libraries(bench_requester_listing PRIVATE lv_requester lv_scripted_platform)

# The requester opened on such a folder in the real program, in a
# pseudo-terminal, from the key to the first name shown, beside `ls -f`.
add_executable(bench_requester_terminal ${CMAKE_CURRENT_LIST_DIR}/requester_terminal.cpp)
target_link_libraries(bench_requester_terminal PRIVATE lv_pty_session)
add_dependencies(bench_requester_terminal lorivane)
target_compile_definitions(bench_requester_terminal PRIVATE LORIVANE_BINARY="$<TARGET_FILE:lorivane>")
