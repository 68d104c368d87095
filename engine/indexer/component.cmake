# The indexer component: the Indexer class with its proxies, sink and catalogue enumerators, the
# open index, and the end of a build; and idxbuild, the server that serves it.
add_library(indexer_component STATIC
  src/build_finish.cpp
  src/default_status_sink.cpp
  src/group_enumerator.cpp
  src/index_runtime.cpp
  src/indexer.cpp
  src/indexer_checks.cpp
  src/indexer_commit.cpp
  src/indexer_documents.cpp
  src/reindex.cpp
)
set_target_properties(indexer_component PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(indexer_component PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(indexer_component PUBLIC
  indexer_core indexer_batches indexer_merge indexer_verify framework)

# The server links every stage; it waits until they are all there.
foreach(stage indexer_batches indexer_merge indexer_verify)
  if(NOT TARGET ${stage})
    message(STATUS "idxbuild: ${stage} is not there yet; idxbuild is left out")
    return()
  endif()
endforeach()

tessary_server(idxbuild
  SOURCES src/idxbuild.cpp
  LINKS indexer_component
  REGISTRY_SCRIPT "{8E41C710-6C2B-11D0-A7E4-0040F1C2D3E5}" idxbuild.registry
  DESCRIPTION "Ostrel Tessary Indexer"
)

if(TESSARY_TESTS)
  add_executable(indexer_component_tests
    tests/indexer_component_test.cpp
    tests/indexer_fixtures.cpp
    tests/indexer_lifecycle_test.cpp
    tests/indexer_model_test.cpp
    tests/indexer_module_test.cpp
    tests/batch_fixtures.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests/memory_streams.cpp
  )
  target_include_directories(indexer_component_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests)
  target_link_libraries(indexer_component_tests PRIVATE indexer_component platform_testing api_testing
    GTest::gtest_main)
  # The module test loads the server from build/bin.
  add_dependencies(indexer_component_tests idxbuild)
  gtest_discover_tests(indexer_component_tests)
endif()
