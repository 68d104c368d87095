# The rule file and the rule base, its advice entries and actions, and the pattern matcher.
target_sources(topiceng_analysis PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rule_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rule_base.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rule_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rule_patterns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rule_matcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rule_operators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rule_token_tests.cpp)

if(TESSARY_TESTS AND TARGET rule_compiler)
  add_executable(topiceng_rules_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/rules_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/rules_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/rules_matcher_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/rules_advice_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/rules_english_test.cpp)
  target_link_libraries(topiceng_rules_test PRIVATE topiceng_analysis rule_compiler
                                                    GTest::gtest_main)
  target_compile_definitions(topiceng_rules_test PRIVATE
    ENGLISH_RULE_SOURCE="${CMAKE_SOURCE_DIR}/data/english/rules/english.rulsrc")
  gtest_discover_tests(topiceng_rules_test)
endif()
