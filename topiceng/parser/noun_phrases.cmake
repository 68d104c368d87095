# The noun-phrase rules: the phrase's extent and head, its extension over modifiers and names,
# and its closing with what follows it.
target_sources(topiceng_parser PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_closing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_end_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_extension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_marks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_modifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_settling.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_verb_after.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skip_determiners.cpp)

topiceng_test(topiceng_parser_noun_phrase_test LINK topiceng_parser SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/parser_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/noun_phrase_rules_test.cpp)

# The phrase rules' paths through the extension and closing rules, over the whole library.
topiceng_test(topiceng_parser_noun_phrase_flow_test LINK topiceng_parser SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/parser_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/noun_phrase_flow_test.cpp)
