# The clause stack and the clause rules run after each unit, and the verb-group rule.
target_sources(topiceng_parser PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clause_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clause_stack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clause_verb_agreement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/close_clauses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/finish_unit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/punctuation_clauses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/that_clause_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verb_group_cycles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verb_group_rule.cpp)

topiceng_test(topiceng_parser_clauses_test LINK topiceng_parser SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/parser_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/clause_rules_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/verb_group_rule_test.cpp)
