# The term linker: its passes over the parsed sentence, its checks of topic candidates and
# query paths, and the term features and merging steps that the topic passes read. Each group
# adds its sources to the one library from a file of its own.
if(TARGET topiceng_analysis)
  add_library(topiceng_terms STATIC ${CMAKE_CURRENT_LIST_DIR}/term_linker.cpp)
  target_include_directories(topiceng_terms PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
  target_link_libraries(topiceng_terms PUBLIC topiceng_analysis topiceng_api)

  include(${CMAKE_CURRENT_LIST_DIR}/linker.cmake OPTIONAL)    # passes, navigation, lemmas
  include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake OPTIONAL)    # candidate and query checks
  include(${CMAKE_CURRENT_LIST_DIR}/features.cmake OPTIONAL)  # term flags, texts, merging
endif()
