# The sentence analyzer's frame and morphology binding, its word cache and the character
# scanner.
target_sources(topiceng_analysis PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/body_start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/char_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markup_codes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/morphology_binding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analyzer_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/token_characters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_scan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word_scan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sentence_analyzer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sentence_pipeline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sentence_preparation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sentence_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/token_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word_cache_maintenance.cpp)
# The passes read the engine core's mode record and settings word; the binding finds lexmod
# beside the module that holds the engine.
target_include_directories(topiceng_analysis PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../server/include)
target_link_libraries(topiceng_analysis PUBLIC framework platform api)

if(TESSARY_TESTS AND TARGET rule_compiler AND TARGET morph_compiler)
  add_executable(topiceng_frame_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/frame_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/frame_load_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/scanner_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/token_handle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/word_cache_test.cpp)
  target_link_libraries(topiceng_frame_test PRIVATE topiceng_analysis morph_compiler rule_compiler
                                                    GTest::gtest_main)
  target_compile_definitions(topiceng_frame_test PRIVATE
    MORPH_SOURCE="${CMAKE_SOURCE_DIR}/tools/morph/tests/data/english.morsrc"
    RULE_SOURCE="${CMAKE_SOURCE_DIR}/data/english/rules/english.rulsrc")
  # lexmod is loaded from the folder of the test program, as from the engine's own.
  add_dependencies(topiceng_frame_test lexmod)
  gtest_discover_tests(topiceng_frame_test)
endif()
