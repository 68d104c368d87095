add_executable(topic_bridge_test ${CMAKE_CURRENT_LIST_DIR}/topic_service_test.cpp)
target_link_libraries(topic_bridge_test PRIVATE bridge_topic_service platform_testing
                                                GTest::gtest_main)
gtest_discover_tests(topic_bridge_test)

# The Java transcript, run once for each flavour under the VM's JNI checks, over a copy of the
# engine registered into a registry of its own. It needs the English data.
if(TARGET english_data AND TARGET english_rules)
  find_package(Java 17 REQUIRED COMPONENTS Runtime Development)
  include(UseJava)

  set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all,-deprecation,-removal -Werror)
  add_jar(topic_transcript SOURCES ${CMAKE_CURRENT_LIST_DIR}/TopicTranscript.java
          INCLUDE_JARS ${TESSARY_BIN_DIR}/tessary-java.jar)
  add_dependencies(topic_transcript tessary_java topicjri topicrni topiceng lexmod enlister
                   english_data english_rules)
  get_target_property(topic_transcript_jar topic_transcript JAR_FILE)

  set(topic_data ${CMAKE_CURRENT_BINARY_DIR}/topic_data)
  add_test(NAME topic_bridge_engine_folder
    COMMAND ${CMAKE_COMMAND} -DBIN=${TESSARY_BIN_DIR} -DENLISTER=$<TARGET_FILE:enlister>
            -DDATA=${topic_data} -P ${CMAKE_CURRENT_LIST_DIR}/make_engine_folder.cmake)
  set_tests_properties(topic_bridge_engine_folder PROPERTIES
    FIXTURES_SETUP topic_bridge_engine RESOURCE_LOCK topic_bridge_engine)

  foreach(flavour jri rni)
    add_test(NAME topic_bridge_transcript_${flavour}
      COMMAND ${CMAKE_COMMAND}
        -DJAVA=${Java_JAVA_EXECUTABLE}
        -DFLAVOUR=${flavour}
        -DBIN=${TESSARY_BIN_DIR}
        "-DCLASSPATH=${TESSARY_BIN_DIR}/tessary-java.jar:${topic_transcript_jar}"
        -DMAIN=TopicTranscript
        -DDATA=${topic_data}
        -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/topic_transcript.txt
        -DSANITIZED=${TESSARY_SANITIZE}
        -DCXX=${CMAKE_CXX_COMPILER}
        -P ${CMAKE_SOURCE_DIR}/bridges/shared/run_java_transcript.cmake)
    set_tests_properties(topic_bridge_transcript_${flavour} PROPERTIES
      ENVIRONMENT TESSARY_REGISTRY=${topic_data}/registry
      FIXTURES_REQUIRED topic_bridge_engine
      RESOURCE_LOCK topic_bridge_engine)
  endforeach()
endif()
