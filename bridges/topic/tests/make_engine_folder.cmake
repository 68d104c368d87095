# Sets up the topic transcript's folder (cmake -P): a copy of the engine and of the morphology
# module it loads from its own folder, beside the English data and the rule files of the topic and query modes, registered into a registry of the
# folder's own. The rule file of mode 5 is left out, so that opening mode 5 fails.
#
#   -DBIN (the build's bin folder) -DENLISTER -DDATA
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA}/engine)
file(COPY ${BIN}/topiceng.dll ${BIN}/lexmod.dll ${BIN}/HV40en.mor ${BIN}/hv40tiEN.rul ${BIN}/hv40irEN.rul
     DESTINATION ${DATA}/engine)
file(WRITE ${DATA}/registry "")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TESSARY_REGISTRY=${DATA}/registry
          ${ENLISTER} HIDE ${DATA}/engine/topiceng.dll
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "registering the engine failed with ${result}:\n${output}\n${errors}")
endif()
