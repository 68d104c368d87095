# Tests of the registry, global memory and text conversion.
add_executable(platform_basics_test
  ${CMAKE_CURRENT_LIST_DIR}/registry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp)
target_link_libraries(platform_basics_test PRIVATE platform GTest::gtest_main)
gtest_discover_tests(platform_basics_test)
