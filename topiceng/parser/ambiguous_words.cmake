# The rules for a word that can be a conjunction, a preposition or a determiner and something
# else as well.
target_sources(topiceng_parser PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/conjunction_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/determiner_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preposition_rules.cpp)

topiceng_test(topiceng_parser_ambiguous_test LINK topiceng_parser SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/parser_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/ambiguous_word_rules_test.cpp)
