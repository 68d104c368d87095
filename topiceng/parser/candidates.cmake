# The rules for a word that can be a verb and something else, and for a word that can be a
# noun, an adjective or a pronoun and something else.
target_sources(topiceng_parser PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/nominal_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verb_candidate_late_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verb_candidate_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verb_object_trial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verb_or_noun_rules.cpp)

topiceng_test(topiceng_parser_candidates_test LINK topiceng_parser SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/parser_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/candidate_rules_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/possessive_adverb_rules_test.cpp)
