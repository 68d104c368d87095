# Derivation by rules and links, tag-directed generation, and the auxiliary blocks.
target_include_directories(lexmod_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
lexmod_family(FUNCTION AddDerivationHandlers
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/derivation_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/derivation_checks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/derive_forward.cpp
    ${CMAKE_CURRENT_LIST_DIR}/derive_reverse.cpp
    ${CMAKE_CURRENT_LIST_DIR}/derivation_links.cpp
    ${CMAKE_CURRENT_LIST_DIR}/derivation_requests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aux_blocks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/generation_work_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tag_generation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lookup_by_generation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tag_generation_requests.cpp)

# The tests open files that the data compiler writes from small sources.
if(TESSARY_TESTS AND TARGET morph_compiler)
  add_executable(lexmod_derivation_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/aux_blocks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/derivation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tag_generation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/damaged_file_test.cpp)
  target_link_libraries(lexmod_derivation_test PRIVATE lexmod_core lexmod_build_lexmod
                                                       lexmod_test_support morph_compiler
                                                       GTest::gtest_main)
  target_compile_definitions(lexmod_derivation_test PRIVATE
    MORPH_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/tools/morph/tests/data"
    DERIVATION_SOURCES_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data")
  gtest_discover_tests(lexmod_derivation_test)
endif()
