# The topic engine's runtime layer: counted strings and memory, file-name records and file
# objects, the node pool, the accented-letter tables, the text sources with the character
# stream, and the result list.
include(${CMAKE_CURRENT_LIST_DIR}/case_mapping.cmake)

add_library(topiceng_runtime STATIC
  ${CMAKE_CURRENT_LIST_DIR}/accent_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/char_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/counted_string.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_text_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/node_pool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/topic_list.cpp)
target_include_directories(topiceng_runtime PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
target_link_libraries(topiceng_runtime PUBLIC topiceng_case_mapping api lexmod_api platform)

topiceng_test(topiceng_runtime_test LINK topiceng_runtime SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/char_stream_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/characters_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/file_object_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/node_pool_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/topic_list_test.cpp)
