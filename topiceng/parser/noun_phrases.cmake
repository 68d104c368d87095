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

# The phrase rules on their own, with the rules of other files that they consult answering as
# each test scripts them.
if(TESSARY_TESTS)
  add_executable(topiceng_parser_noun_phrase_flow_test
    ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_closing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_end_choice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_extension.cpp
    ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_marks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_settling.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skip_determiners.cpp
    ${CMAKE_CURRENT_LIST_DIR}/navigation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/phrase_parser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/parser_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/noun_phrase_collaborators.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/noun_phrase_flow_test.cpp)
  target_include_directories(topiceng_parser_noun_phrase_flow_test
                             PRIVATE ${CMAKE_CURRENT_LIST_DIR}/include)
  target_link_libraries(topiceng_parser_noun_phrase_flow_test
                        PRIVATE topiceng_analysis topiceng_api GTest::gtest_main)
  gtest_discover_tests(topiceng_parser_noun_phrase_flow_test)
endif()
