# The output: result records of the topic modes, the query preparation and enumeration of the
# query modes, the key-term list with its query entries and lines, and the output callback.
target_sources(topiceng_topics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/topic_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_terms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/query_preparation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/query_enumeration.cpp)

topiceng_test(topiceng_topic_output_test LINK topiceng_topics SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/ranking_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/topic_output_test.cpp)
