# Merging two indexes into one, and compaction of deleted documents.
add_library(indexer_merge STATIC
  src/compact_catalogue.cpp
  src/compact_postings.cpp
  src/compact_records.cpp
  src/compact_setup.cpp
  src/compact_tables.cpp
  src/merge_bitmaps.cpp
  src/merge_catalogues.cpp
  src/merge_group_lookup.cpp
  src/merge_indexes.cpp
  src/merge_pair_cursor.cpp
  src/merge_posting_join.cpp
  src/merge_run_cursor.cpp
  src/merge_runs.cpp
  src/merge_setup.cpp
  src/merge_shared.cpp
  src/merge_tables.cpp
  src/merge_totals.cpp
  src/merge_word_lists.cpp
)
set_target_properties(indexer_merge PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(indexer_merge PUBLIC indexer_core)

if(TESSARY_TESTS)
  add_executable(indexer_merge_tests
    tests/compact_test.cpp
    tests/merge_fixtures.cpp
    tests/merge_indexes_test.cpp
    tests/merge_runs_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests/index_file_fixtures.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests/memory_streams.cpp
  )
  target_include_directories(indexer_merge_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests)
  target_link_libraries(indexer_merge_tests PRIVATE indexer_merge platform_testing api_testing
    GTest::gtest_main)
  # GlobalAlloc of the common code linked in statically goes through the test's wrapper.
  target_link_options(indexer_merge_tests PRIVATE "LINKER:--wrap=_Z11GlobalAllocjm")
  gtest_discover_tests(indexer_merge_tests)
endif()
