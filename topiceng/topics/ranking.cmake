# The weighting and ranking: the tuning table, the term scores and markup classes, the
# sentence list, the pruning and the ranking of the topic tree.
target_sources(topiceng_topics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tuning.cpp
  ${CMAKE_CURRENT_LIST_DIR}/term_scores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sentence_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pruning.cpp
  ${CMAKE_CURRENT_LIST_DIR}/topic_ranking.cpp)

topiceng_test(topiceng_topic_ranking_test LINK topiceng_topics SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/ranking_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/topic_ranking_test.cpp)
