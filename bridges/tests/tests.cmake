# The whole walk: one Java program that goes through all six bridges in one VM, run once for
# each flavour under the VM's JNI checks with one expected transcript. It reuses the pieces of
# the families' own transcripts and needs the English data of the topic engine.
if(TARGET english_data AND TARGET english_rules)
  find_package(Java 17 REQUIRED COMPONENTS Runtime Development)
  include(UseJava)

  set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all,-deprecation,-removal -Werror)
  add_jar(walk_transcript
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/WalkTranscript.java
            ${CMAKE_CURRENT_SOURCE_DIR}/search/tests/ClientTranscript.java
            ${CMAKE_CURRENT_SOURCE_DIR}/morph/tests/MorphTranscript.java
            ${CMAKE_CURRENT_SOURCE_DIR}/topic/tests/TopicTranscript.java
    INCLUDE_JARS ${TESSARY_BIN_DIR}/tessary-java.jar)
  add_dependencies(walk_transcript tessary_java tessary hv docsite topiceng lexmod enlister
                   english_data english_rules morph_bridge_test_data
                   searchjri searchrni configjri configrni morphjri morphrni topicjri topicrni
                   printjri printrni highlightjri highlightrni)
  get_target_property(walk_transcript_jar walk_transcript JAR_FILE)

  set(walk_data ${CMAKE_CURRENT_BINARY_DIR}/walk_data)
  add_test(NAME bridges_walk_folder
    COMMAND ${CMAKE_COMMAND} -DTESSARY=$<TARGET_FILE:tessary>
            -DDOCS=${CMAKE_CURRENT_SOURCE_DIR}/search/tests/docs -DBIN=${TESSARY_BIN_DIR}
            -DENLISTER=$<TARGET_FILE:enlister>
            -DMORPH=${CMAKE_CURRENT_BINARY_DIR}/morph/morph_data/HV40EN.mor -DDATA=${walk_data}
            -P ${CMAKE_CURRENT_LIST_DIR}/make_walk_folder.cmake)
  set_tests_properties(bridges_walk_folder PROPERTIES FIXTURES_SETUP bridges_walk
                                                      RESOURCE_LOCK bridges_walk)

  set(walk_environment TESSARY_COLLECTIONS=${walk_data}/search/library
                       TMPDIR=${walk_data}/search/temp TESSARY_REGISTRY=${walk_data}/registry)
  foreach(flavour jri rni)
    add_test(NAME bridges_walk_transcript_${flavour}
      COMMAND ${CMAKE_COMMAND}
        -DJAVA=${Java_JAVA_EXECUTABLE}
        -DFLAVOUR=${flavour}
        -DBIN=${TESSARY_BIN_DIR}
        "-DCLASSPATH=${TESSARY_BIN_DIR}/tessary-java.jar:${walk_transcript_jar}"
        -DMAIN=WalkTranscript
        -DDATA=${walk_data}
        -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/walk_transcript.txt
        -DSANITIZED=${TESSARY_SANITIZE}
        -DCXX=${CMAKE_CXX_COMPILER}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/shared/run_java_transcript.cmake)
    set_tests_properties(bridges_walk_transcript_${flavour} PROPERTIES
      ENVIRONMENT "${walk_environment}"
      FIXTURES_REQUIRED bridges_walk
      RESOURCE_LOCK bridges_walk)
  endforeach()
endif()
