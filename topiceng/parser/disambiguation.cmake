# The class dispatcher and the operations on classes that every rule uses, with the
# possessive, adverb and two-word rules.
target_sources(topiceng_parser PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/adverb_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/class_dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/class_walks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/determiner_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/possessive_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/restore_token.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saved_token.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trial_clause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/two_word_entries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/two_word_unit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verb_follow_tests.cpp)

topiceng_test(topiceng_parser_disambiguation_test LINK topiceng_parser SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/parser_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/class_operations_test.cpp)

# The two-word lookup against a real lexicon, as the word lookup's tests load it.
if(TESSARY_TESTS AND TARGET rule_compiler AND TARGET morph_compiler)
  add_executable(topiceng_parser_two_word_test
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/tests/frame_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/tests/lookup_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/two_word_lookup_test.cpp)
  target_include_directories(topiceng_parser_two_word_test PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/tests)
  target_link_libraries(topiceng_parser_two_word_test PRIVATE topiceng_parser morph_compiler
                                                              rule_compiler GTest::gtest_main)
  target_compile_definitions(topiceng_parser_two_word_test PRIVATE
    MORPH_SOURCE="${CMAKE_CURRENT_LIST_DIR}/../analysis/tests/data/lookup_english.morsrc"
    RULE_SOURCE="${CMAKE_SOURCE_DIR}/data/english/rules/english.rulsrc")
  add_dependencies(topiceng_parser_two_word_test lexmod)
  gtest_discover_tests(topiceng_parser_two_word_test)
endif()
