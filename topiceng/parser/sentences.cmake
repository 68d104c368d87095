# Whole sentences through the scanner, the tokenizer, the word lookup, the rule base and the
# parser, against a small lexicon of the parser's own and the English rule file: the parses of
# tests/data/parses.txt, and texts that must merely be parsed to the end.
if(TESSARY_TESTS AND TARGET rule_compiler AND TARGET morph_compiler)
  add_executable(topiceng_parser_sentences_test
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/tests/frame_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/parse_sentences_test.cpp)
  target_include_directories(topiceng_parser_sentences_test PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/tests)
  target_link_libraries(topiceng_parser_sentences_test PRIVATE topiceng_parser morph_compiler
                                                                 rule_compiler GTest::gtest_main)
  target_compile_definitions(topiceng_parser_sentences_test PRIVATE
    MORPH_SOURCE="${CMAKE_CURRENT_LIST_DIR}/tests/data/parse_english.morsrc"
    RULE_SOURCE="${CMAKE_SOURCE_DIR}/data/english/rules/english.rulsrc"
    PARSES_FILE="${CMAKE_CURRENT_LIST_DIR}/tests/data/parses.txt")
  add_dependencies(topiceng_parser_sentences_test lexmod)
  gtest_discover_tests(topiceng_parser_sentences_test)
endif()
