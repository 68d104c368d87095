# The topic extraction: the sentence filter and marks, the candidate builder with its word
# tests and emission, the special builders of verb terms and short sentences, and the term
# linker's check table that they ask.
target_sources(topiceng_topics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/candidate_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/candidate_emission.cpp
  ${CMAKE_CURRENT_LIST_DIR}/candidate_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linker_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sentence_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/short_sentences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/topic_extraction.cpp)

topiceng_test(topiceng_topic_extraction_test LINK topiceng_topics SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/extraction_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/sentence_filter_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/candidate_builder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/short_sentences_test.cpp)
