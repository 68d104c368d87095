# The term features: the flag words of an occurrence, the normalised text of a term, and the
# ranking's checks and merging of pre-modifiers.
target_sources(topiceng_terms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pre_modifier_merging.cpp
  ${CMAKE_CURRENT_LIST_DIR}/term_feature_flags.cpp
  ${CMAKE_CURRENT_LIST_DIR}/term_text.cpp)

if(TESSARY_TESTS)
  add_executable(topiceng_term_features_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/term_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/term_features_test.cpp)
  target_include_directories(topiceng_term_features_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(topiceng_term_features_test PRIVATE topiceng_topics GTest::gtest_main)
  gtest_discover_tests(topiceng_term_features_test)
endif()

# The features that read a lexicon (linked entries, lemmas), with the word lookup's small one.
if(TESSARY_TESTS AND TARGET rule_compiler AND TARGET morph_compiler)
  target_sources(topiceng_term_features_test PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/tests/frame_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/tests/lookup_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/term_lexicon_test.cpp)
  target_include_directories(topiceng_term_features_test PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/tests)
  target_link_libraries(topiceng_term_features_test PRIVATE morph_compiler rule_compiler)
  target_compile_definitions(topiceng_term_features_test PRIVATE
    MORPH_SOURCE="${CMAKE_CURRENT_LIST_DIR}/../analysis/tests/data/lookup_english.morsrc"
    RULE_SOURCE="${CMAKE_SOURCE_DIR}/data/english/rules/english.rulsrc")
  add_dependencies(topiceng_term_features_test lexmod)
endif()
