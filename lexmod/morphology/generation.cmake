# Form synthesis and generation, with the linked-entry requests.
target_include_directories(lexmod_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
lexmod_family(FUNCTION AddGenerationHandlers
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/form_synthesis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_builder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_generation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/generation_requests.cpp)

if(TESSARY_TESTS AND TARGET morph_compiler)
  add_executable(lexmod_generation_test ${CMAKE_CURRENT_LIST_DIR}/tests/generation_test.cpp)
  target_include_directories(lexmod_generation_test PRIVATE ${CMAKE_SOURCE_DIR}/lexmod/data/tests)
  target_link_libraries(lexmod_generation_test PRIVATE lexmod_core lexmod_build_lexmod
                                                       lexmod_test_support morph_compiler
                                                       GTest::gtest_main)
  target_compile_definitions(lexmod_generation_test PRIVATE
    MORPH_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/tools/morph/tests/data")
  gtest_discover_tests(lexmod_generation_test)
endif()
