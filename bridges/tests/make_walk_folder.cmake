# Sets up the walk's data folder (cmake -P): the index of the client transcript's documents in
# search/, the topic engine's folder in topic/ and the morphology data in morph/, each made the
# way the bridge's own transcript makes it, and a registry that holds the build's classes (which
# the search library creates) and the topic engine's copy.
#
#   -DTESSARY -DDOCS -DBIN -DENLISTER -DMORPH (the compiled morphology file) -DDATA
set(root ${DATA})
file(REMOVE_RECURSE ${root})

set(DATA ${root}/search)
include(${CMAKE_CURRENT_LIST_DIR}/../search/tests/make_fixture.cmake)
set(DATA ${root}/topic)
include(${CMAKE_CURRENT_LIST_DIR}/../topic/tests/make_engine_folder.cmake)
file(COPY ${MORPH} DESTINATION ${root}/morph)

file(COPY_FILE ${BIN}/registry ${root}/registry)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TESSARY_REGISTRY=${root}/registry
          ${ENLISTER} HIDE ${root}/topic/engine/topiceng.dll
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "registering the engine failed with ${result}:\n${output}\n${errors}")
endif()
