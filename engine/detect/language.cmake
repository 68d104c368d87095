# The statistical language identifier and its trigram score table. The table's rows are
# generated data, committed under data/trigrams/ (tools/trigrams/ makes them).
add_library(detect_language STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/language_identifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/language_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/trigram_table.cpp)
target_include_directories(detect_language
  PUBLIC ${CMAKE_CURRENT_LIST_DIR}/src
  PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../data/trigrams)
target_link_libraries(detect_language PUBLIC api)

if(TESSARY_TESTS)
  # The accuracy test converts its UTF-8 samples to the languages' 8-bit code pages.
  find_package(ICU REQUIRED COMPONENTS uc)
  add_executable(detect_language_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/language_identifier_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/language_trigram_table_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/language_accuracy_test.cpp)
  target_link_libraries(detect_language_test PRIVATE detect_language ICU::uc GTest::gtest_main)
  target_compile_definitions(detect_language_test PRIVATE
    LANGUAGE_SAMPLES_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data/language_samples")
  gtest_discover_tests(detect_language_test)
endif()
