# The program the build runs while building modules: the resource compiler,
# which writes each module's glue. (Modules are registered by enlister.)
set(TESSARY_TOOLS_DIR ${CMAKE_BINARY_DIR}/tools)

add_executable(rescomp ${CMAKE_CURRENT_LIST_DIR}/rescomp/rescomp.cpp)
target_include_directories(rescomp PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../platform/src)
set_target_properties(rescomp PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TESSARY_TOOLS_DIR})

