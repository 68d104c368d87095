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
