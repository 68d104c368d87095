# Roots and ending analysis, tags, and word decomposition.
target_include_directories(lexmod_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
lexmod_family(FUNCTION AddAnalysisHandlers
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/readings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tags.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ending_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ending_analysis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ending_stems.cpp
    ${CMAKE_CURRENT_LIST_DIR}/participle_stems.cpp
    ${CMAKE_CURRENT_LIST_DIR}/roots.cpp
    ${CMAKE_CURRENT_LIST_DIR}/decompose.cpp
    ${CMAKE_CURRENT_LIST_DIR}/decompose_german.cpp
    ${CMAKE_CURRENT_LIST_DIR}/decompose_variants.cpp
    ${CMAKE_CURRENT_LIST_DIR}/decompose_romance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/decompose_spanish.cpp
    ${CMAKE_CURRENT_LIST_DIR}/decompose_italian.cpp
    ${CMAKE_CURRENT_LIST_DIR}/analysis_requests.cpp)

# The tests compile their data files from small sources.
if(TESSARY_TESTS AND TARGET morph_compiler)
  add_executable(lexmod_analysis_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/roots_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ending_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tags_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/decompose_test.cpp)
  target_include_directories(lexmod_analysis_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests)
  target_link_libraries(lexmod_analysis_test PRIVATE lexmod_core lexmod_build_lexmod
                                                     lexmod_test_support morph_compiler
                                                     GTest::gtest_main)
  gtest_discover_tests(lexmod_analysis_test)
endif()
