# The 16-bit case mapping: one implementation, linked by the topic engine and by lexmod.
# Either may include this file first.
if(NOT TARGET topiceng_case_mapping)
  add_library(topiceng_case_mapping STATIC ${CMAKE_CURRENT_LIST_DIR}/case_mapping.cpp)
  target_include_directories(topiceng_case_mapping PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
  if(TESSARY_TESTS)
    add_executable(topiceng_case_mapping_test ${CMAKE_CURRENT_LIST_DIR}/tests/case_mapping_test.cpp)
    target_link_libraries(topiceng_case_mapping_test PRIVATE topiceng_case_mapping GTest::gtest_main)
    gtest_discover_tests(topiceng_case_mapping_test)
  endif()
endif()
