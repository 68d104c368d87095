# Word indexing: the indexing context, its batches and batch dictionary, the runs they are
# written as, and the binding of the morphology module and the topic engine.
add_library(indexer_batches STATIC
  src/batch_create.cpp
  src/batch_dictionary.cpp
  src/batch_document.cpp
  src/batch_pool.cpp
  src/batch_word_index.cpp
  src/doc_id_list.cpp
  src/indexing_context.cpp
  src/morphology_binding.cpp
  src/run_flush.cpp
  src/run_lists.cpp
  src/run_postings.cpp
  src/run_sorted_words.cpp
  src/run_streams.cpp
  src/run_word_list.cpp
  src/topic_binding.cpp
)
set_target_properties(indexer_batches PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(indexer_batches PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(indexer_batches PUBLIC indexer_core)

if(TESSARY_TESTS)
  add_executable(indexer_batch_tests
    tests/batch_fixtures.cpp
    tests/batch_morphology_test.cpp
    tests/batch_runs_test.cpp
    tests/batch_units_test.cpp
    tests/batch_words_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests/memory_streams.cpp
  )
  target_include_directories(indexer_batch_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests)
  target_link_libraries(indexer_batch_tests PRIVATE indexer_batches indexer_core common
    platform_testing api_testing GTest::gtest_main)
  # Allocation failures are injected at the platform seam.
  target_link_options(indexer_batch_tests PRIVATE "LINKER:--wrap=_Z11GlobalAllocjm")
  gtest_discover_tests(indexer_batch_tests)
endif()
