# The rules for a word that can be a conjunction, a preposition or a determiner and something
# else as well.
target_sources(topiceng_parser PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/conjunction_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/determiner_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preposition_rules.cpp)

if(TESSARY_TESTS)
  add_executable(topiceng_parser_ambiguous_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/parser_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ambiguous_word_rules_test.cpp)
  target_link_libraries(topiceng_parser_ambiguous_test PRIVATE topiceng_parser GTest::gtest_main)
  gtest_discover_tests(topiceng_parser_ambiguous_test)
endif()
