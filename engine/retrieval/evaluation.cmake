# The evaluation of a compiled query: against an index, over the hit lists of its terms, and
# against a document's words by scanning them.
add_library(retrieval_evaluation STATIC
  src/index_evaluation.cpp
  src/scan_hit_ranges.cpp
  src/scan_node_evaluation.cpp
  src/scan_term_match.cpp
  src/text_scan.cpp
)
set_target_properties(retrieval_evaluation PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(retrieval_evaluation PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(retrieval_evaluation PUBLIC retrieval_core retrieval_lookup)

if(TESSARY_TESTS)
  add_executable(retrieval_evaluation_tests
    tests/evaluation_agreement_test.cpp
    tests/evaluation_fixtures.cpp
    tests/evaluation_index_test.cpp
    tests/index_reader_fixtures.cpp
    tests/lookup_fixtures.cpp
    tests/lookup_index_writer.cpp
    tests/retrieval_fixtures.cpp
    tests/scan_fixtures.cpp
    tests/scan_text_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests/index_file_fixtures.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests/memory_streams.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../query/tests/query_fixture.cpp
  )
  target_include_directories(retrieval_evaluation_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/tests
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests
    ${CMAKE_CURRENT_SOURCE_DIR}/../query/tests
  )
  target_link_libraries(retrieval_evaluation_tests PRIVATE
    retrieval_evaluation query_language api_testing GTest::gtest_main)
  gtest_discover_tests(retrieval_evaluation_tests)
endif()
