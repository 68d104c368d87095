# The word tokenizer, the morphological lookup of tokens, and the morphology services that the
# later passes use.
target_sources(topiceng_analysis PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/word_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builtin_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/class_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/token_lookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/apply_analyses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/absorb_period.cpp
  ${CMAKE_CURRENT_LIST_DIR}/other_languages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compound_lookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tokenizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/special_tokens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/morphology_services.cpp)

if(TESSARY_TESTS AND TARGET rule_compiler AND TARGET morph_compiler)
  add_executable(topiceng_lookup_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/frame_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/lookup_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/lookup_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tokenizer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/cache_agreement_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/morphology_services_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/english_lexicon_test.cpp)
  target_link_libraries(topiceng_lookup_test PRIVATE topiceng_analysis morph_compiler rule_compiler
                                                     GTest::gtest_main)
  target_compile_definitions(topiceng_lookup_test PRIVATE
    MORPH_SOURCE="${CMAKE_CURRENT_LIST_DIR}/tests/data/lookup_english.morsrc"
    RULE_SOURCE="${CMAKE_SOURCE_DIR}/data/english/rules/english.rulsrc")
  add_dependencies(topiceng_lookup_test lexmod)
  gtest_discover_tests(topiceng_lookup_test)
endif()
