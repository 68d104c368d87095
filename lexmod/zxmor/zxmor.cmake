# The indexer's morphology object (CreateZXMor, ordinal 2): a client of the request entry.
lexmod_family(
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/zxmor_object.cpp
          ${CMAKE_CURRENT_LIST_DIR}/data_file_name.cpp
  MODULE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/create_zxmor.cpp
  EXPORTS CreateZXMor=2)
target_include_directories(lexmod_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(lexmod_core PUBLIC api)

# The tests open files that the data compiler writes from the example sources.
if(TESSARY_TESTS AND TARGET morph_compiler)
  add_executable(lexmod_zxmor_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/data_file_name_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/zxmor_object_test.cpp)
  target_link_libraries(lexmod_zxmor_test PRIVATE lexmod_core lexmod_build_lexmod
                                                  lexmod_test_support morph_compiler
                                                  GTest::gtest_main)
  target_compile_definitions(lexmod_zxmor_test PRIVATE
    MORPH_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/tools/morph/tests/data")
  add_dependencies(lexmod_zxmor_test lexmod altspell)
  gtest_discover_tests(lexmod_zxmor_test)
endif()
