# The data compilers' shared file handling: whole-file reads and atomic output.
add_library(tool_files STATIC ${CMAKE_CURRENT_LIST_DIR}/common/output_file.cpp)
target_include_directories(tool_files PUBLIC ${CMAKE_CURRENT_LIST_DIR}/common)

if(TESSARY_TESTS)
  add_executable(tool_files_tests ${CMAKE_CURRENT_LIST_DIR}/common/tests/output_file_test.cpp)
  target_link_libraries(tool_files_tests PRIVATE tool_files GTest::gtest_main)
  gtest_discover_tests(tool_files_tests)
endif()
