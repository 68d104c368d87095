# Verification of index files: the word list, its block index, the section checksums, the
# document records, the posting lists and the catalogue of an index pair.
add_library(indexer_verify STATIC
  src/verify_catalog.cpp
  src/verify_catalog_groups.cpp
  src/verify_checksums.cpp
  src/verify_documents.cpp
  src/verify_postings.cpp
  src/verify_report.cpp
  src/verify_word_entries.cpp
  src/verify_word_order.cpp
  src/verify_word_walk.cpp
)
set_target_properties(indexer_verify PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(indexer_verify PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(indexer_verify PUBLIC indexer_core framework)

if(TESSARY_TESTS)
  add_executable(indexer_verify_tests
    tests/verify_catalog_test.cpp
    tests/verify_fixtures.cpp
    tests/verify_sections_test.cpp
    tests/verify_word_list_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests/index_file_fixtures.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests/memory_streams.cpp
  )
  target_include_directories(indexer_verify_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests)
  target_link_libraries(indexer_verify_tests PRIVATE indexer_verify api_testing GTest::gtest_main)
  gtest_discover_tests(indexer_verify_tests)
endif()
