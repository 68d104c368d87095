# The phrase parser: its object and driver, the token navigation, and the passes around the
# unit loop. The rules that the driver calls are declared in its headers.
if(TARGET topiceng_analysis)
  add_library(topiceng_parser STATIC
    ${CMAKE_CURRENT_LIST_DIR}/class_settling.cpp
    ${CMAKE_CURRENT_LIST_DIR}/enclosure_marks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/navigation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/parse_sentence.cpp
    ${CMAKE_CURRENT_LIST_DIR}/phrase_parser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quote_marks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/retry_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/slash_chains.cpp
    ${CMAKE_CURRENT_LIST_DIR}/subject_agreement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/subject_phrases.cpp
    ${CMAKE_CURRENT_LIST_DIR}/trailing_modifier.cpp
    ${CMAKE_CURRENT_LIST_DIR}/verb_counts.cpp)
  target_include_directories(topiceng_parser PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
  target_link_libraries(topiceng_parser PUBLIC topiceng_analysis topiceng_api)
  include(${CMAKE_CURRENT_LIST_DIR}/disambiguation.cmake OPTIONAL)
  include(${CMAKE_CURRENT_LIST_DIR}/clause_rules.cmake OPTIONAL)
  include(${CMAKE_CURRENT_LIST_DIR}/noun_phrases.cmake OPTIONAL)
  include(${CMAKE_CURRENT_LIST_DIR}/roles.cmake OPTIONAL)
  include(${CMAKE_CURRENT_LIST_DIR}/candidates.cmake OPTIONAL)
  include(${CMAKE_CURRENT_LIST_DIR}/attachment.cmake OPTIONAL)
  include(${CMAKE_CURRENT_LIST_DIR}/ambiguous_words.cmake OPTIONAL)
  include(${CMAKE_CURRENT_LIST_DIR}/sentences.cmake OPTIONAL)

  if(TESSARY_TESTS)
    add_executable(topiceng_parser_test
      ${CMAKE_CURRENT_LIST_DIR}/tests/parser_fixture.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/navigation_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/sentence_passes_test.cpp)
    target_link_libraries(topiceng_parser_test PRIVATE topiceng_parser GTest::gtest_main)
    gtest_discover_tests(topiceng_parser_test)
  endif()
endif()
