# The term linker's passes, its navigation, its lemma services and the rule base's class bits.
target_sources(topiceng_terms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/term_navigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/joined_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clause_numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shared_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phrase_ends.cpp
  ${CMAKE_CURRENT_LIST_DIR}/head_links.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/repair_walk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verb_repairs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/head_repairs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word_repairs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clause_roles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lemmas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_passes.cpp)

if(TESSARY_TESTS)
  add_executable(topiceng_linker_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/linker_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/linker_passes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/linker_roles_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/linker_repairs_test.cpp)
  target_include_directories(topiceng_linker_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(topiceng_linker_test PRIVATE topiceng_topics GTest::gtest_main)
  # The lemma services read a rule file compiled from a small source.
  if(TARGET rule_compiler)
    target_sources(topiceng_linker_test PRIVATE
      ${CMAKE_CURRENT_LIST_DIR}/../analysis/tests/rules_fixture.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/linker_lemmas_test.cpp)
    target_include_directories(topiceng_linker_test PRIVATE
      ${CMAKE_CURRENT_LIST_DIR}/../analysis/tests)
    target_link_libraries(topiceng_linker_test PRIVATE rule_compiler)
  endif()
  gtest_discover_tests(topiceng_linker_test)
endif()
