# Runs a tool that makes a data file and fails when its output differs from
# the shipped copy.
execute_process(COMMAND ${PYTHON} ${TOOL} ${OUT} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SHIPPED} ${OUT} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${SHIPPED} is not what ${TOOL} makes: run the tool and commit its output")
endif()
