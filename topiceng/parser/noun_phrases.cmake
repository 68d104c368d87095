# The noun-phrase rules: the phrase's extent and head, its extension over modifiers and names,
# and its closing with what follows it.
target_sources(topiceng_parser PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_closing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_end_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_extension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_marks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_settling.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skip_determiners.cpp)

if(TESSARY_TESTS)
  add_executable(topiceng_parser_noun_phrase_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/parser_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/noun_phrase_rules_test.cpp)
  target_link_libraries(topiceng_parser_noun_phrase_test PRIVATE topiceng_parser
                                                                 GTest::gtest_main)
  gtest_discover_tests(topiceng_parser_noun_phrase_test)
endif()

# The phrase rules' paths through the extension and closing rules, over the whole library.
if(TESSARY_TESTS)
  add_executable(topiceng_parser_noun_phrase_flow_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/parser_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/noun_phrase_flow_test.cpp)
  target_link_libraries(topiceng_parser_noun_phrase_flow_test PRIVATE topiceng_parser
                                                                      GTest::gtest_main)
  gtest_discover_tests(topiceng_parser_noun_phrase_flow_test)
endif()
