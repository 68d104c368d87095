# The catalogue of groups and items (sections 3 and 4 of an index file).
add_library(indexer_core STATIC
  src/catalogue.cpp
  src/catalogue_group_hash.cpp
  src/catalogue_groups.cpp
  src/catalogue_item_index.cpp
  src/catalogue_items.cpp
  src/catalogue_record_frame.cpp
  src/catalogue_table.cpp
  src/catalogue_walk.cpp
  src/group_record.cpp
  src/item_record.cpp
)
set_target_properties(indexer_core PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(indexer_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(indexer_core PUBLIC api common)

if(TESSARY_TESTS)
  add_executable(indexer_tests
    tests/catalogue_fixtures.cpp
    tests/catalogue_model_test.cpp
    tests/catalogue_records_test.cpp
    tests/catalogue_sections_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests/memory_streams.cpp
  )
  target_include_directories(indexer_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests)
  target_link_libraries(indexer_tests PRIVATE indexer_core api_testing GTest::gtest_main)
  gtest_discover_tests(indexer_tests)
endif()
