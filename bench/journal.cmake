# The journal: recording one result, and the progress screen drawn from a
# journal of 10,000 results of each kind, beside opening an empty journal.

if(TARGET lv_made_up_results)
  add_executable(bench_journal ${CMAKE_CURRENT_LIST_DIR}/journal_bench.cpp)
  target_link_libraries(bench_journal PRIVATE lv_progress lv_scripted_platform lv_made_up_results
    PkgConfig::SQLITE3 benchmark::benchmark)
endif()
