# Runs a Java transcript program against one flavour of the bridges (cmake -P):
# under -Xcheck:jni, in the data folder, with the data folder as argument. It
# fails when the program fails, when the VM or a bridge prints a warning, or
# when the output differs from the expected transcript.
#
#   -DJAVA -DFLAVOUR -DBIN -DCLASSPATH -DMAIN -DDATA -DEXPECTED [-DSANITIZED -DCXX]
set(environment "")
if(SANITIZED)
  # The VM is not built with the sanitizers, so their runtime has to come first; it keeps
  # away from the VM's own signal handling and from what the VM never frees.
  execute_process(COMMAND ${CXX} -print-file-name=libasan.so OUTPUT_VARIABLE asan
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND environment LD_PRELOAD=${asan}
       ASAN_OPTIONS=detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_abort=0:allow_user_segv_handler=1:use_sigaltstack=0)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${environment}
          ${JAVA} -Xcheck:jni -Dtessary.bridges=${FLAVOUR} -Dtessary.bin=${BIN}
          -cp ${CLASSPATH} ${MAIN} ${DATA}
  WORKING_DIRECTORY ${DATA}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${MAIN} (${FLAVOUR}) failed with ${result}:\n${output}\n${errors}")
endif()
if(output MATCHES "WARNING" OR errors MATCHES "WARNING")
  message(FATAL_ERROR "${MAIN} (${FLAVOUR}) printed a warning:\n${output}\n${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  file(WRITE ${DATA}/${MAIN}-${FLAVOUR}.txt "${output}")
  message(FATAL_ERROR "${MAIN} (${FLAVOUR}) differs from ${EXPECTED}; got:\n${output}\n${errors}")
endif()
