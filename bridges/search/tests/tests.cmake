# The Java transcripts of the search, configuration, print and highlight bridges, run once for
# each flavour under the VM's JNI checks: ClientTranscript over the outside search library and
# an index that the command line makes of docs/, FailureTranscript over the scripted library,
# installed as hv.dll in a folder of its own beside copies of the bridges.
find_package(Java 17 REQUIRED COMPONENTS Runtime Development)
include(UseJava)

set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all,-deprecation,-removal -Werror)
add_jar(client_transcript
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClientTranscript.java
          ${CMAKE_CURRENT_LIST_DIR}/FailureTranscript.java
  INCLUDE_JARS ${TESSARY_BIN_DIR}/tessary-java.jar)
add_dependencies(client_transcript tessary_java tessary hv docsite
                 searchjri searchrni configjri configrni printjri printrni
                 highlightjri highlightrni)
get_target_property(client_transcript_jar client_transcript JAR_FILE)

set(scripted_bin ${CMAKE_CURRENT_BINARY_DIR}/scripted_bin)
set(scripted_files "")
foreach(module IN ITEMS platform javavm searchjri searchrni configjri configrni highlightjri
                        highlightrni printjri printrni)
  list(APPEND scripted_files $<TARGET_FILE:${module}>)
endforeach()
# The print bridges sit beside a docsite.dll that lacks one of their four entry points.
add_custom_target(bridges_scripted_bin ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${scripted_bin}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${scripted_files} ${scripted_bin}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:hv_double> ${scripted_bin}/hv.dll
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:docsite_without_deletion>
          ${scripted_bin}/docsite.dll
  DEPENDS javavm hv_double searchjri searchrni configjri configrni highlightjri highlightrni
          printjri printrni docsite_without_deletion
  COMMENT "Setting up the bridges over the scripted outside library" VERBATIM)
add_dependencies(client_transcript bridges_scripted_bin)

set(client_data ${CMAKE_CURRENT_BINARY_DIR}/client_data)
add_test(NAME bridges_client_data
  COMMAND ${CMAKE_COMMAND} -DTESSARY=$<TARGET_FILE:tessary>
          -DDOCS=${CMAKE_CURRENT_LIST_DIR}/docs -DDATA=${client_data}
          -P ${CMAKE_CURRENT_LIST_DIR}/make_fixture.cmake)
set_tests_properties(bridges_client_data PROPERTIES FIXTURES_SETUP bridges_client_data
                                                    RESOURCE_LOCK bridges_client_data)

foreach(run IN ITEMS client failure)
  if(run STREQUAL "client")
    set(main ClientTranscript)
    set(bin ${TESSARY_BIN_DIR})
    set(environment TESSARY_COLLECTIONS=${client_data}/library TMPDIR=${client_data}/temp)
  else()
    set(main FailureTranscript)
    set(bin ${scripted_bin})
    set(environment TESSARY_HV_SCRIPT=${client_data}/script TESSARY_HV_LOG=${client_data}/log)
  endif()
  foreach(flavour jri rni)
    add_test(NAME bridges_${run}_transcript_${flavour}
      COMMAND ${CMAKE_COMMAND}
        -DJAVA=${Java_JAVA_EXECUTABLE}
        -DFLAVOUR=${flavour}
        -DBIN=${bin}
        "-DCLASSPATH=${TESSARY_BIN_DIR}/tessary-java.jar:${client_transcript_jar}"
        -DMAIN=${main}
        -DDATA=${client_data}
        -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/${run}_transcript.txt
        -DSANITIZED=${TESSARY_SANITIZE}
        -DCXX=${CMAKE_CXX_COMPILER}
        -P ${CMAKE_SOURCE_DIR}/bridges/shared/run_java_transcript.cmake)
    set_tests_properties(bridges_${run}_transcript_${flavour} PROPERTIES
      ENVIRONMENT "${environment}"
      FIXTURES_REQUIRED bridges_client_data
      RESOURCE_LOCK bridges_client_data)
  endforeach()
endforeach()
