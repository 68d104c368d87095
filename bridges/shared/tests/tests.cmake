add_executable(bridges_shared_test ${CMAKE_CURRENT_LIST_DIR}/jri_conventions_test.cpp)
target_link_libraries(bridges_shared_test PRIVATE bridges_jri GTest::gtest_main)
add_dependencies(bridges_shared_test morphjri)
gtest_discover_tests(bridges_shared_test)

# The convention probe: a small bridge family of its own, driven from Java in
# both flavours.
set(probe_methods widen lowBytes eightBit fail echo mark)
set(probe_jri_exports use_ConventionProbe unuse_ConventionProbe)
set(probe_rni_exports "")
foreach(method IN LISTS probe_methods)
  list(APPEND probe_jri_exports native_ConventionProbe_${method} Java_ConventionProbe_${method}_stub)
  list(APPEND probe_rni_exports ConventionProbe_${method})
endforeach()
tessary_bridge_family(FAMILY probe
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/probe_texts.cpp
  JRI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/probe_jri.cpp
  RNI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/probe_rni.cpp
  JRI_EXPORTS ${probe_jri_exports}
  RNI_EXPORTS ${probe_rni_exports}
  DESCRIPTION "Tessary bridge convention probe")
target_include_directories(bridge_probe_service PUBLIC ${CMAKE_CURRENT_LIST_DIR})

find_package(Java 17 REQUIRED COMPONENTS Runtime Development)
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all -Werror)
add_jar(convention_probe SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConventionProbe.java
        INCLUDE_JARS ${TESSARY_BIN_DIR}/tessary-java.jar)
add_dependencies(convention_probe tessary_java probejri proberni)
get_target_property(convention_probe_jar convention_probe JAR_FILE)
foreach(flavour jri rni)
  add_test(NAME bridge_conventions_${flavour}
    COMMAND ${CMAKE_COMMAND}
      -DJAVA=${Java_JAVA_EXECUTABLE}
      -DFLAVOUR=${flavour}
      -DBIN=${TESSARY_BIN_DIR}
      "-DCLASSPATH=${TESSARY_BIN_DIR}/tessary-java.jar:${convention_probe_jar}"
      -DMAIN=ConventionProbe
      -DDATA=${CMAKE_CURRENT_BINARY_DIR}
      -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/convention_probe.txt
      -DSANITIZED=${TESSARY_SANITIZE}
      -DCXX=${CMAKE_CXX_COMPILER}
      -P ${CMAKE_CURRENT_LIST_DIR}/../run_java_transcript.cmake)
endforeach()
