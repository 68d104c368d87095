# topiceng.dll: the topic engine's server and its engine core.
add_library(topiceng_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/engine_core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sentence_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/topic_engine_factory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/topic_engine_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word_check.cpp)
set_target_properties(topiceng_core PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(topiceng_core PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
target_link_libraries(topiceng_core PUBLIC topiceng_analysis topiceng_parser topiceng_topics framework
  topiceng_runtime topiceng_api api platform)

tessary_server(topiceng
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/topiceng_module.cpp
  LINKS topiceng_core
  REGISTRY_SCRIPT "{C4A19B85-2D8E-11D0-93C1-00A0C9E4F2B7}" ${CMAKE_CURRENT_LIST_DIR}/topiceng.registry
  DESCRIPTION "Halvane Gloamwit Engine English"
  LANGUAGE 0809  # British English, where the search servers carry US English
  EXPORTS InstallShieldAutoRegisterFunction=104 GetGQVersion=105)

if(TESSARY_TESTS)
  add_executable(topiceng_server_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/engine_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/engine_options_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/engine_processing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/topic_modes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/topiceng_module_test.cpp)
  target_include_directories(topiceng_server_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/include)
  target_compile_definitions(topiceng_server_test PRIVATE TESSARY_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(topiceng_server_test PRIVATE topiceng_core morph_compiler platform_testing
    GTest::gtest_main)
  # The tests copy the engine and the morphology module into folders of their own.
  add_dependencies(topiceng_server_test topiceng lexmod)
  # The tests of the modes read the English data the build ships, when it has them.
  function(shipped_data_before_server_tests)
    foreach(data english_data english_rules)
      if(TARGET ${data})
        add_dependencies(topiceng_server_test ${data})
      endif()
    endforeach()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL shipped_data_before_server_tests)
  # Opening an engine all the way needs a rule file, compiled from the English rule source.
  if(TARGET rule_compiler)
    target_link_libraries(topiceng_server_test PRIVATE rule_compiler)
    target_compile_definitions(topiceng_server_test PRIVATE TOPICENG_RULE_COMPILER)
  endif()
  gtest_discover_tests(topiceng_server_test)
endif()
