# The Java transcript of the morphology bridge, run once for each flavour under
# the VM's JNI checks: the output must match the expected transcript, and the
# VM must print no warning.
find_package(Java 17 REQUIRED COMPONENTS Runtime Development)
include(UseJava)

set(morph_test_data ${CMAKE_CURRENT_BINARY_DIR}/morph_data)
add_custom_command(OUTPUT ${morph_test_data}/HV40EN.mor
  COMMAND ${CMAKE_COMMAND} -E make_directory ${morph_test_data}
  COMMAND morphc ${CMAKE_SOURCE_DIR}/tools/morph/tests/data/english.morsrc
          ${morph_test_data}/HV40EN.mor
  DEPENDS morphc ${CMAKE_SOURCE_DIR}/tools/morph/tests/data/english.morsrc
  COMMENT "Compiling the English test data of the morphology bridge" VERBATIM)
add_custom_target(morph_bridge_test_data ALL DEPENDS ${morph_test_data}/HV40EN.mor)

set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all,-deprecation,-removal -Werror)
add_jar(morph_transcript SOURCES ${CMAKE_CURRENT_LIST_DIR}/MorphTranscript.java
        INCLUDE_JARS ${TESSARY_BIN_DIR}/tessary-java.jar)
# outside/java comes later in the tree, so its jar is named by its file.
add_dependencies(morph_transcript tessary_java morphjri morphrni morph_bridge_test_data)

get_target_property(morph_transcript_jar morph_transcript JAR_FILE)
foreach(flavour jri rni)
  add_test(NAME morph_bridge_transcript_${flavour}
    COMMAND ${CMAKE_COMMAND}
      -DJAVA=${Java_JAVA_EXECUTABLE}
      -DFLAVOUR=${flavour}
      -DBIN=${TESSARY_BIN_DIR}
      "-DCLASSPATH=${TESSARY_BIN_DIR}/tessary-java.jar:${morph_transcript_jar}"
      -DMAIN=MorphTranscript
      -DDATA=${morph_test_data}
      -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/morph_transcript.txt
      -DSANITIZED=${TESSARY_SANITIZE}
      -DCXX=${CMAKE_CXX_COMPILER}
      -P ${CMAKE_SOURCE_DIR}/bridges/shared/run_java_transcript.cmake)
endforeach()

add_executable(morph_bridge_test ${CMAKE_CURRENT_LIST_DIR}/morph_service_test.cpp)
target_link_libraries(morph_bridge_test PRIVATE bridge_morph_service GTest::gtest_main)
gtest_discover_tests(morph_bridge_test)
