# The roles of a noun phrase in its clause: subject, objects and third slot, and the clauses
# that open and end at a noun phrase.
target_sources(topiceng_parser PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clause_roles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noun_phrase_unit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/roles_after_verb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/roles_subject_object.cpp)

topiceng_test(topiceng_parser_roles_test LINK topiceng_parser SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/parser_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/noun_phrase_roles_test.cpp)
