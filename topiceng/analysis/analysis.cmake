# The sentence analyzer: its frame and word cache, the character scanner, the word tokenizer,
# the morphological lookup of tokens and its services for later passes, and the rule base with
# its pattern matcher. Each group adds its sources to one library from a file of its own.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/frame.cmake)
  add_library(topiceng_analysis STATIC)
  target_include_directories(topiceng_analysis PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
  target_link_libraries(topiceng_analysis PUBLIC topiceng_runtime topiceng_api lexmod_api)

  include(${CMAKE_CURRENT_LIST_DIR}/frame.cmake)           # frame, word cache, scanner
  include(${CMAKE_CURRENT_LIST_DIR}/lookup.cmake OPTIONAL)  # tokenizer, lookup, services
  include(${CMAKE_CURRENT_LIST_DIR}/rules.cmake OPTIONAL)   # rule file, rule base, matcher
endif()
