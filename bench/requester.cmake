# Reading a folder of 100,000 and 200,000 files into the requester's lists,
# timed against `ls -f` on the same folder in the same run.
add_executable(bench_requester_listing ${CMAKE_CURRENT_LIST_DIR}/requester_listing.cpp)
target_link_libraries(bench_requester_listing PRIVATE lv_requester lv_scripted_platform)
