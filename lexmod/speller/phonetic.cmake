# Phonetic keys and sound-alike words.
target_include_directories(lexmod_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
lexmod_family(FUNCTION AddPhoneticHandlers
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/phonetic_key.cpp
    ${CMAKE_CURRENT_LIST_DIR}/phonetic_match.cpp
    ${CMAKE_CURRENT_LIST_DIR}/phonetic_search.cpp
    ${CMAKE_CURRENT_LIST_DIR}/phonetic_requests.cpp)

if(TESSARY_TESTS)
  add_executable(lexmod_phonetic_test ${CMAKE_CURRENT_LIST_DIR}/tests/phonetic_test.cpp)
  target_include_directories(lexmod_phonetic_test PRIVATE ${CMAKE_SOURCE_DIR}/lexmod/data/tests)
  target_link_libraries(lexmod_phonetic_test PRIVATE lexmod_core lexmod_build_lexmod
                                                     lexmod_test_support GTest::gtest_main)
  if(TARGET morph_compiler)
    target_link_libraries(lexmod_phonetic_test PRIVATE morph_compiler)
    target_compile_definitions(lexmod_phonetic_test PRIVATE
      MORPH_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/tools/morph/tests/data")
  endif()
  gtest_discover_tests(lexmod_phonetic_test)
endif()
