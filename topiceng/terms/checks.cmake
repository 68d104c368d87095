# The term checks: the base-form test, the candidate and query-node checks, the phrase link and
# the query path check, the attachment, head and modifier tests, and the command clauses.
target_sources(topiceng_terms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/attachment_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base_form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/candidate_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_clauses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/head_and_modifier_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phrase_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/query_node_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/query_path_check.cpp)

if(TESSARY_TESTS)
  add_executable(topiceng_term_checks_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/term_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/term_checks_test.cpp)
  target_include_directories(topiceng_term_checks_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(topiceng_term_checks_test PRIVATE topiceng_topics GTest::gtest_main)
  gtest_discover_tests(topiceng_term_checks_test)
endif()
