# The clause, infinitive and attachment rules: the infinitive group, the preposition and adverb
# rules, the particle and prepositional-phrase attachment, the clause verb with its clause
# item and expectations, and the second thoughts about an earlier verb.
target_sources(topiceng_parser PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/attachment_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/infinitive_rule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prep_phrase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/previous_phrase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verb_expectations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verb_group_clause.cpp)

topiceng_test(topiceng_parser_attachment_test LINK topiceng_parser SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/parser_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/attachment_rules_test.cpp)

# The particle attached through a real lexicon, as the word lookup's tests load it.
if(TESSARY_TESTS AND TARGET rule_compiler AND TARGET morph_compiler)
  add_executable(topiceng_parser_particle_test
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/tests/frame_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/tests/lookup_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/particle_lookup_test.cpp)
  target_include_directories(topiceng_parser_particle_test PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/tests)
  target_link_libraries(topiceng_parser_particle_test PRIVATE topiceng_parser morph_compiler
                                                             rule_compiler GTest::gtest_main)
  target_compile_definitions(topiceng_parser_particle_test PRIVATE
    MORPH_SOURCE="${CMAKE_CURRENT_LIST_DIR}/../analysis/tests/data/lookup_english.morsrc"
    RULE_SOURCE="${CMAKE_SOURCE_DIR}/data/english/rules/english.rulsrc")
  add_dependencies(topiceng_parser_particle_test lexmod)
  gtest_discover_tests(topiceng_parser_particle_test)
endif()
