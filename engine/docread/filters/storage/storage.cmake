# The storage family: property sets, Word 97, structured-text storages and version-section text.
add_library(storage_filters STATIC
  ${CMAKE_CURRENT_LIST_DIR}/property_set_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ssmg_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage_filters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage_streams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_byte_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ver_section_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word97_filter.cpp
)
set_target_properties(storage_filters PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(storage_filters PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(storage_filters PUBLIC filters)

if(TESSARY_TESTS)
  add_executable(storage_filters_tests
    ${CMAKE_CURRENT_LIST_DIR}/../tests/fake_character_info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/test_streams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/token_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/property_set_filter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ssmg_filter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/storage_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ver_section_filter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/word97_filter_test.cpp
  )
  target_include_directories(storage_filters_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests)
  target_link_libraries(storage_filters_tests PRIVATE storage_filters platform_testing
                        GTest::gtest_main)
  target_compile_definitions(storage_filters_tests PRIVATE
    TESSARY_STORAGE_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/tests/data")
  gtest_discover_tests(storage_filters_tests)
endif()
