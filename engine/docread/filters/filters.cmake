# The machinery every document filter shares, and the plain and Unicode text filters.
add_library(filters STATIC
  ${CMAKE_CURRENT_LIST_DIR}/break_reporter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/callback_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/callback_filter_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/char_source_adapter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/coded_characters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filter_factory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filter_runtime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_answer_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iso2022jp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paragraph_breaks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stream_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unicode_text_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word_text.cpp
)
set_target_properties(filters PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(filters PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(filters PUBLIC api common filter_codes platform)

# The format filters, one library to each family, and the one target that gathers them.
include(${CMAKE_CURRENT_LIST_DIR}/markup/markup.cmake OPTIONAL)    # markup_filters
include(${CMAKE_CURRENT_LIST_DIR}/storage/storage.cmake OPTIONAL)  # storage_filters
include(${CMAKE_CURRENT_LIST_DIR}/prefix/prefix.cmake OPTIONAL)    # prefix_filters
include(${CMAKE_CURRENT_LIST_DIR}/legacy/legacy.cmake OPTIONAL)    # legacy_filters
add_library(document_filters INTERFACE)
target_link_libraries(document_filters INTERFACE filters)
foreach(family markup_filters storage_filters prefix_filters legacy_filters)
  if(TARGET ${family})
    target_link_libraries(document_filters INTERFACE ${family})
  endif()
endforeach()

if(TESSARY_TESTS)
  add_executable(filters_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/callback_filter_host_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/char_source_adapter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/fake_character_info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/filter_runtime_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/stream_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/test_streams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/text_filter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/token_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/unicode_text_filter_test.cpp
  )
  target_link_libraries(filters_tests PRIVATE filters GTest::gtest_main)
  gtest_discover_tests(filters_tests)
endif()
