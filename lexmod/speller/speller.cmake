# Word verification, suggestions and the lookup modes.
target_include_directories(lexmod_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
lexmod_family(FUNCTION AddSpellerHandlers
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/suggestion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/verification.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_match.cpp
    ${CMAKE_CURRENT_LIST_DIR}/letter_rewrites.cpp
    ${CMAKE_CURRENT_LIST_DIR}/exception_walk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wildcard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialect_variants.cpp
    ${CMAKE_CURRENT_LIST_DIR}/typo_suggest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/typo_edits.cpp
    ${CMAKE_CURRENT_LIST_DIR}/typo_spelling_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/typo_lexicon_scan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lookup_modes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/suggestion_modes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_modes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/speller_requests.cpp)

if(TESSARY_TESTS)
  add_executable(lexmod_speller_test ${CMAKE_CURRENT_LIST_DIR}/tests/edit_match_test.cpp)
  target_include_directories(lexmod_speller_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests
                                                         ${CMAKE_SOURCE_DIR}/lexmod/data/tests)
  target_link_libraries(lexmod_speller_test PRIVATE lexmod_core lexmod_build_lexmod
                                                    lexmod_test_support GTest::gtest_main)
  # The requests run on data files that the data compiler writes from small sources.
  if(TARGET morph_compiler)
    target_sources(lexmod_speller_test PRIVATE
      ${CMAKE_CURRENT_LIST_DIR}/tests/speller_requests_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/lookup_families_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/word_list_test.cpp)
    target_link_libraries(lexmod_speller_test PRIVATE morph_compiler)
  endif()
  gtest_discover_tests(lexmod_speller_test)
endif()
