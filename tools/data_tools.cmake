# The programs that compile the language data.

# filter_codes_gen: the filters' code-page tables and the host's table of the same codes, from
# data/filter_codes. Their outputs are kept in the tree; regenerate_filter_codes writes them
# anew, and the test filter_codes_up_to_date fails when they differ from the data.
find_package(ICU REQUIRED COMPONENTS uc)
set(FILTER_CODES_SOURCE ${CMAKE_SOURCE_DIR}/data/filter_codes/filter_codes.txt)
set(FILTER_CODES_ENGINE_TABLES ${CMAKE_SOURCE_DIR}/engine/docread/filters/char_codes_tables.cpp)
set(FILTER_CODES_HOST_TABLE ${CMAKE_SOURCE_DIR}/outside/host/filter_code_table.cpp)

add_executable(filter_codes_gen
  ${CMAKE_CURRENT_LIST_DIR}/filter_codes/filter_codes_gen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filter_codes/code_page_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filter_codes/code_source.cpp
  ${CMAKE_SOURCE_DIR}/engine/docread/filters/char_codes_dbcs.cpp)
target_include_directories(filter_codes_gen PRIVATE ${CMAKE_SOURCE_DIR}/engine/docread/filters)
target_link_libraries(filter_codes_gen PRIVATE ICU::uc)
set_target_properties(filter_codes_gen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TESSARY_TOOLS_DIR})

add_custom_target(regenerate_filter_codes
  COMMAND filter_codes_gen ${FILTER_CODES_SOURCE} ${FILTER_CODES_ENGINE_TABLES}
          ${FILTER_CODES_HOST_TABLE}
  COMMENT "Generating the filters' code tables from data/filter_codes"
  VERBATIM)

if(TESSARY_TESTS)
  add_test(NAME filter_codes_up_to_date
           COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:filter_codes_gen>
                   -DSOURCE=${FILTER_CODES_SOURCE} -DENGINE_TABLES=${FILTER_CODES_ENGINE_TABLES}
                   -DHOST_TABLE=${FILTER_CODES_HOST_TABLE} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}
                   -P ${CMAKE_CURRENT_LIST_DIR}/filter_codes/check_generated.cmake)
endif()
