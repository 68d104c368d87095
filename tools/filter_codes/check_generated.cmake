# Runs the generator into WORK_DIR and fails when its output differs from the files in the tree.
execute_process(COMMAND ${GENERATOR} ${SOURCE} ${WORK_DIR}/char_codes_tables.cpp
                        ${WORK_DIR}/filter_code_table.cpp
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed")
endif()
foreach(pair "char_codes_tables.cpp;${ENGINE_TABLES}" "filter_code_table.cpp;${HOST_TABLE}")
  list(GET pair 0 generated)
  list(GET pair 1 kept)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${generated} ${kept}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${kept} is not what the data gives: build regenerate_filter_codes")
  endif()
endforeach()
