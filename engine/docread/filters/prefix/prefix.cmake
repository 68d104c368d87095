# The prefix-header family: generation-5 and generation-6 documents, graphics and the
# product-15 presentations, with the header and index readers the other families share.
add_library(prefix_filters STATIC
  ${CMAKE_CURRENT_LIST_DIR}/kvz_doc2_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kvz_doc_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kvz_graphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kvz_p15_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kvz_passes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kvz_v0_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kvz_v0_document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kvz_v0_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kvz_v6_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefix_header.cpp
)
set_target_properties(prefix_filters PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(prefix_filters PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(prefix_filters PUBLIC filters)

if(TESSARY_TESTS)
  add_executable(prefix_filters_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/kvz_doc2_filter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/kvz_doc_filter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/kvz_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/kvz_graphic_p15_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/kvz_v6_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/fake_character_info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/test_streams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/token_reader.cpp
  )
  target_include_directories(prefix_filters_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests)
  target_link_libraries(prefix_filters_tests PRIVATE prefix_filters GTest::gtest_main)
  gtest_discover_tests(prefix_filters_tests)
endif()
