# Makes the data folder of the client transcript (cmake -P): the documents, all changed at one
# known time, and an index of them made by the command line.
#
#   -DTESSARY -DDOCS -DDATA
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA}/temp ${DATA}/elsewhere)
file(COPY ${DOCS} DESTINATION ${DATA})
file(GLOB_RECURSE documents ${DATA}/docs/*)
foreach(document IN LISTS documents)
  execute_process(COMMAND touch -d "2001-02-03 04:05:06 UTC" ${document} RESULT_VARIABLE touched)
  if(NOT touched EQUAL 0)
    message(FATAL_ERROR "cannot set the time of ${document}")
  endif()
endforeach()
execute_process(COMMAND ${TESSARY} index ${DATA}/library ${DATA}/docs
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tessary index failed with ${result}: ${errors}")
endif()
