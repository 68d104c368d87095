# The topic tree: candidates into nodes, the term dictionary, the node texts, the order and
# statistics of references, the display texts and the release of the tree.
target_sources(topiceng_topics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/candidate_insertion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/node_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reference_order.cpp
  ${CMAKE_CURRENT_LIST_DIR}/term_dictionary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_release.cpp)

topiceng_test(topiceng_topic_tree_test LINK topiceng_topics SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/tree_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/candidate_insertion_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/term_dictionary_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/display_texts_test.cpp)
