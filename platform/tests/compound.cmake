# Tests of the compound-file reader, over files the test writer makes.
add_executable(platform_compound_tests ${CMAKE_CURRENT_LIST_DIR}/compound_test.cpp)
target_link_libraries(platform_compound_tests PRIVATE platform platform_testing GTest::gtest_main)
gtest_discover_tests(platform_compound_tests)
