# The topic builder: the topic tree and its dictionary, the extraction of topic candidates, the
# weighting and ranking, and the output of topics and queries. Each group adds its sources to
# the one library from a file of its own.
if(TARGET topiceng_terms)
  add_library(topiceng_topics STATIC
    ${CMAKE_CURRENT_LIST_DIR}/topic_builder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/topic_tables.cpp)
  target_include_directories(topiceng_topics PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
  target_link_libraries(topiceng_topics PUBLIC topiceng_terms topiceng_analysis topiceng_runtime
    topiceng_api api)
  # The term checks read and build nodes of the topic tree, and the tree asks the term linker:
  # the two libraries call each other.
  target_link_libraries(topiceng_terms PUBLIC topiceng_topics)

  include(${CMAKE_CURRENT_LIST_DIR}/tree.cmake OPTIONAL)        # tree, dictionary, texts
  include(${CMAKE_CURRENT_LIST_DIR}/extraction.cmake OPTIONAL)  # candidates of a sentence
  include(${CMAKE_CURRENT_LIST_DIR}/ranking.cmake OPTIONAL)     # tuning, weights, sentences
  include(${CMAKE_CURRENT_LIST_DIR}/output.cmake OPTIONAL)      # result records, queries
endif()
