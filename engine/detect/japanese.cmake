# Japanese encoding detection, behind the detect object's DetectEncoding and
# ResolveEucOrSjis slots.
add_library(detect_japanese STATIC ${CMAKE_CURRENT_LIST_DIR}/src/japanese_encoding.cpp)
target_include_directories(detect_japanese PUBLIC ${CMAKE_CURRENT_LIST_DIR}/src)
target_link_libraries(detect_japanese PUBLIC api)

if(TESSARY_TESTS)
  add_executable(detect_japanese_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/japanese_encoding_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/japanese_samples_test.cpp
  )
  target_link_libraries(detect_japanese_tests PRIVATE detect_japanese GTest::gtest_main)
  gtest_discover_tests(detect_japanese_tests)
endif()
