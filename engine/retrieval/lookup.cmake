# The term lookup over the word list, and the word-list enumerator class that hitfetch serves
# beside the retriever.
add_library(retrieval_lookup STATIC
  src/term_lookup.cpp
  src/wildcard.cpp
  src/word_list_cursor.cpp
  src/word_list_enum.cpp
)
set_target_properties(retrieval_lookup PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(retrieval_lookup PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(retrieval_lookup PUBLIC retrieval_core framework)

if(TESSARY_TESTS)
  add_executable(retrieval_lookup_tests
    tests/lookup_fixtures.cpp
    tests/lookup_index_writer.cpp
    tests/lookup_term_test.cpp
    tests/lookup_wildcard_test.cpp
    tests/word_list_enum_test.cpp
    tests/index_reader_fixtures.cpp
    tests/retrieval_fixtures.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests/index_file_fixtures.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests/memory_streams.cpp
  )
  target_include_directories(retrieval_lookup_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/tests
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests
  )
  target_link_libraries(retrieval_lookup_tests PRIVATE retrieval_lookup api_testing GTest::gtest_main)
  gtest_discover_tests(retrieval_lookup_tests)
endif()
