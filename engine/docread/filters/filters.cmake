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

# filter_family(NAME SOURCES file... [LINKS target...] [TESTS file...] [TEST_LINKS target...]
#               [TEST_DATA DEFINITION])
#   One family of format filters: a static library of the family's folder, over the filter
#   frame, and its test program over the shared test support. TEST_DATA names a definition that
#   the tests get, holding the path of the family's tests/data folder.
function(filter_family name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TEST_DATA" "SOURCES;LINKS;TESTS;TEST_LINKS")
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(${name} PUBLIC filters ${ARG_LINKS})
  if(TESSARY_TESTS AND ARG_TESTS)
    list(TRANSFORM ARG_TESTS PREPEND ${CMAKE_CURRENT_LIST_DIR}/tests/)
    add_executable(${name}_tests ${ARG_TESTS})
    target_link_libraries(${name}_tests PRIVATE ${name} filters_test_support ${ARG_TEST_LINKS}
                          GTest::gtest_main)
    if(ARG_TEST_DATA)
      target_compile_definitions(${name}_tests PRIVATE
        ${ARG_TEST_DATA}="${CMAKE_CURRENT_LIST_DIR}/tests/data")
    endif()
    gtest_discover_tests(${name}_tests)
  endif()
endfunction()

# What the filters' tests share: a character information, streams over bytes, and a reader of
# the tokens a filter gives.
if(TESSARY_TESTS)
  add_library(filters_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/tests/fake_character_info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/test_streams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/token_reader.cpp
  )
  target_include_directories(filters_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR}/tests)
  target_link_libraries(filters_test_support PUBLIC filters api_testing GTest::gtest)
endif()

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
    ${CMAKE_CURRENT_LIST_DIR}/tests/filter_runtime_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/stream_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/text_filter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/unicode_text_filter_test.cpp
  )
  target_link_libraries(filters_tests PRIVATE filters filters_test_support GTest::gtest_main)
  gtest_discover_tests(filters_tests)
endif()
