# rulec: compiles the readable rule sources into the topic engine's rule files.
add_library(rule_compiler STATIC
  ${CMAKE_CURRENT_LIST_DIR}/rules/rule_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rules/rule_writer.cpp)
target_include_directories(rule_compiler PUBLIC ${CMAKE_CURRENT_LIST_DIR}/rules
                                                ${CMAKE_SOURCE_DIR}/topiceng/analysis/include)

add_executable(rulec ${CMAKE_CURRENT_LIST_DIR}/rules/rulec.cpp)
target_link_libraries(rulec PRIVATE rule_compiler tool_files)
set_target_properties(rulec PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TESSARY_TOOLS_DIR})

# The English rules, under the four names the engine opens by mode: topics, queries, the word
# check modes and the name a client passes.
set(ENGLISH_RULE_SOURCE ${CMAKE_SOURCE_DIR}/data/english/rules/english.rulsrc)
set(ENGLISH_RULE_NAMES hv40tiEN.rul hv40irEN.rul vuek30EN.rul qygq61EN.rul)
set(ENGLISH_RULE_FILES)
foreach(name ${ENGLISH_RULE_NAMES})
  list(APPEND ENGLISH_RULE_FILES ${TESSARY_BIN_DIR}/${name})
endforeach()
list(GET ENGLISH_RULE_FILES 0 ENGLISH_RULE_FIRST)
set(ENGLISH_RULE_COPIES)
foreach(file ${ENGLISH_RULE_FILES})
  if(NOT file STREQUAL ENGLISH_RULE_FIRST)
    list(APPEND ENGLISH_RULE_COPIES COMMAND ${CMAKE_COMMAND} -E copy ${ENGLISH_RULE_FIRST} ${file})
  endif()
endforeach()
add_custom_command(
  OUTPUT ${ENGLISH_RULE_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSARY_BIN_DIR}
  COMMAND rulec ${ENGLISH_RULE_SOURCE} ${ENGLISH_RULE_FIRST}
  ${ENGLISH_RULE_COPIES}
  DEPENDS rulec ${ENGLISH_RULE_SOURCE}
  COMMENT "Compiling the English rules"
  VERBATIM)
add_custom_target(english_rules ALL DEPENDS ${ENGLISH_RULE_FILES})

if(TESSARY_TESTS)
  add_executable(rulec_tests ${CMAKE_CURRENT_LIST_DIR}/rules/tests/rulec_test.cpp)
  target_link_libraries(rulec_tests PRIVATE rule_compiler GTest::gtest_main)
  target_compile_definitions(rulec_tests PRIVATE ENGLISH_RULE_SOURCE="${ENGLISH_RULE_SOURCE}"
                                                 RULEC_PROGRAM="$<TARGET_FILE:rulec>"
                                                 RULEC_README="${CMAKE_CURRENT_LIST_DIR}/rules/README.md")
  add_dependencies(rulec_tests rulec)
  gtest_discover_tests(rulec_tests)
endif()
