# The filters of Word for Windows, spreadsheets, chunked documents and the prefix-header
# documents of file types 44 and 58.
set(legacy_dir ${CMAKE_CURRENT_LIST_DIR})
set(legacy_shared_tests ${CMAKE_CURRENT_LIST_DIR}/../tests)
add_library(legacy_filters STATIC
  ${legacy_dir}/excel_filter.cpp
  ${legacy_dir}/far_east_word6_filter.cpp
  ${legacy_dir}/kvz44_filter.cpp
  ${legacy_dir}/kvz58_filter.cpp
  ${legacy_dir}/legacy_bytes.cpp
  ${legacy_dir}/legacy_filters.cpp
  ${legacy_dir}/record_sheet_filter.cpp
  ${legacy_dir}/winword_filter.cpp
  ${legacy_dir}/winword_text.cpp
  ${legacy_dir}/word_chunks_filter.cpp
)
set_target_properties(legacy_filters PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(legacy_filters PUBLIC ${legacy_dir})
target_link_libraries(legacy_filters PUBLIC filters prefix_filters)

if(TESSARY_TESTS)
  add_executable(legacy_filters_tests
    ${legacy_dir}/tests/excel_filter_test.cpp
    ${legacy_dir}/tests/far_east_word6_filter_test.cpp
    ${legacy_dir}/tests/kvz_filters_test.cpp
    ${legacy_dir}/tests/legacy_fixture.cpp
    ${legacy_dir}/tests/record_sheet_filter_test.cpp
    ${legacy_dir}/tests/winword_filter_test.cpp
    ${legacy_dir}/tests/word_chunks_filter_test.cpp
    ${legacy_shared_tests}/fake_character_info.cpp
    ${legacy_shared_tests}/test_streams.cpp
    ${legacy_shared_tests}/token_reader.cpp
  )
  target_include_directories(legacy_filters_tests PRIVATE ${legacy_shared_tests})
  target_compile_definitions(legacy_filters_tests PRIVATE
    LEGACY_TEST_DATA="${legacy_dir}/tests/data")
  target_link_libraries(legacy_filters_tests PRIVATE legacy_filters platform_testing
                        GTest::gtest_main)
  gtest_discover_tests(legacy_filters_tests)
endif()
