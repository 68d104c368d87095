# The markup formats: HTML, RTF and PDF.
add_library(markup_filters STATIC
  ${CMAKE_CURRENT_LIST_DIR}/html_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/html_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pdf_buffers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pdf_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pdf_lzw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pdf_strings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtf_filter.cpp
)
set_target_properties(markup_filters PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(markup_filters PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(markup_filters PUBLIC filters)

if(TESSARY_TESTS)
  add_executable(markup_filters_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/html_filter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/lzw_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/markup_fixtures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/markup_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/pdf_filter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/rtf_filter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/fake_character_info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/test_streams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/token_reader.cpp
    ${PROJECT_SOURCE_DIR}/engine/common/tests/memory_streams.cpp
  )
  target_include_directories(markup_filters_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests
    ${PROJECT_SOURCE_DIR}/engine/common/tests)
  target_compile_definitions(markup_filters_tests PRIVATE
    MARKUP_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data")
  target_link_libraries(markup_filters_tests PRIVATE markup_filters GTest::gtest_main)
  gtest_discover_tests(markup_filters_tests)
endif()
