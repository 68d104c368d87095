# The programs the build runs while building modules: the resource compiler,
# which writes each module's glue, and the self-registration step.
set(TESSARY_TOOLS_DIR ${CMAKE_BINARY_DIR}/tools)

add_executable(rescomp ${CMAKE_CURRENT_LIST_DIR}/rescomp/rescomp.cpp)
target_include_directories(rescomp PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../platform/src)
set_target_properties(rescomp PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TESSARY_TOOLS_DIR})

# selfreg loads modules from build/bin, so it finds the platform library there.
add_executable(selfreg ${CMAKE_CURRENT_LIST_DIR}/selfreg/selfreg.cpp)
target_link_libraries(selfreg PRIVATE platform)
set_target_properties(selfreg PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TESSARY_TOOLS_DIR}
                                         BUILD_RPATH ${TESSARY_BIN_DIR})
