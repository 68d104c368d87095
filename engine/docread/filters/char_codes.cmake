# The format filters' two-byte character codes, and the host's table that turns them back into
# UTF-16 (character set 30). Both tables are generated from data/filter_codes by
# tools/filter_codes.
add_library(filter_codes STATIC
  ${CMAKE_CURRENT_LIST_DIR}/char_codes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/char_codes_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/char_codes_dbcs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/char_codes_legacy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/char_codes_tables.cpp)
target_include_directories(filter_codes PUBLIC ${CMAKE_CURRENT_LIST_DIR})

# Linked by the host; kept here beside the tables it inverts.
add_library(host_filter_codes STATIC ${CMAKE_SOURCE_DIR}/outside/host/filter_code_table.cpp)
target_include_directories(host_filter_codes PUBLIC ${CMAKE_SOURCE_DIR}/outside/host)

if(TESSARY_TESTS)
  find_package(ICU REQUIRED COMPONENTS uc)
  add_executable(char_codes_test ${CMAKE_CURRENT_LIST_DIR}/tests/char_codes_test.cpp)
  target_link_libraries(char_codes_test PRIVATE filter_codes host_filter_codes ICU::uc
                                                GTest::gtest_main)
  gtest_discover_tests(char_codes_test)
endif()
