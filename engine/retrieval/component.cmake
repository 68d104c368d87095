# The retriever: the search driver, its result sets and the default status sink, and the
# hitfetch server that serves the retriever beside the word-list enumerator.
add_library(retrieval_component STATIC
  src/index_result_set.cpp
  src/level_code.cpp
  src/result_set_base.cpp
  src/retriever.cpp
  src/retriever_status_sink.cpp
  src/scan_result_set.cpp
  src/search_driver.cpp
  src/search_query_text.cpp
)
set_target_properties(retrieval_component PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(retrieval_component PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(retrieval_component PUBLIC retrieval_evaluation retrieval_lookup framework)

# The word-list enumerator's class comes first in the module's table, so its script runs first.
tessary_server(hitfetch
  SOURCES src/hitfetch.cpp
  LINKS retrieval_component
  REGISTRY_SCRIPT
    "{8E41C701-6C2B-11D0-A7E4-0040F1C2D3E5}" hitfetch_word_list_enum.registry
    "{8E41C700-6C2B-11D0-A7E4-0040F1C2D3E5}" hitfetch_retriever.registry
  DESCRIPTION "Ostrel Tessary Retriever"
)

# The tests drive the retriever with the query component's own query object, so they need it.
if(TESSARY_TESTS AND TARGET qparse_core)
  add_executable(retrieval_component_tests
    src/hitfetch.cpp
    tests/hitfetch_module_test.cpp
    tests/lookup_index_writer.cpp
    tests/index_reader_fixtures.cpp
    tests/result_set_index_test.cpp
    tests/result_set_scan_test.cpp
    tests/result_set_test_index.cpp
    tests/retriever_object_test.cpp
    tests/retriever_query_text_test.cpp
    tests/retriever_test_host.cpp
    tests/retriever_test_query.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests/index_file_fixtures.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests/memory_streams.cpp
  )
  target_include_directories(retrieval_component_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests)
  target_link_libraries(retrieval_component_tests PRIVATE
    retrieval_component qparse_core platform_testing api_testing GTest::gtest_main)
  add_dependencies(retrieval_component_tests hitfetch)
  gtest_discover_tests(retrieval_component_tests)
endif()
