# morphc: compiles the readable morphology sources into the module's data files.
add_library(morph_compiler STATIC
  ${CMAKE_CURRENT_LIST_DIR}/morph/source_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/morph/mor_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/morph/mor_grammar_sections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/morph/mor_lexicon_sections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/morph/lexicon_packer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/morph/ending_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/morph/mor_writer.cpp)
target_include_directories(morph_compiler PUBLIC ${CMAKE_CURRENT_LIST_DIR}/morph
                                                 ${CMAKE_SOURCE_DIR}/lexmod)

add_executable(morphc ${CMAKE_CURRENT_LIST_DIR}/morph/morphc.cpp)
target_link_libraries(morphc PRIVATE morph_compiler tool_files)
set_target_properties(morphc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TESSARY_TOOLS_DIR})

if(TESSARY_TESTS)
  add_executable(morphc_tests ${CMAKE_CURRENT_LIST_DIR}/morph/tests/morphc_test.cpp)
  target_link_libraries(morphc_tests PRIVATE morph_compiler GTest::gtest_main)
  target_compile_definitions(morphc_tests PRIVATE
    MORPH_EXAMPLES_DIR="${CMAKE_CURRENT_LIST_DIR}/morph/tests/data")
  gtest_discover_tests(morphc_tests)
endif()
