add_executable(print_bridge_test ${CMAKE_CURRENT_LIST_DIR}/print_service_test.cpp)
target_link_libraries(print_bridge_test PRIVATE bridge_print_service GTest::gtest_main)
set_target_properties(print_bridge_test PROPERTIES BUILD_RPATH "\$ORIGIN")
add_dependencies(print_bridge_test docsite)
gtest_discover_tests(print_bridge_test DISCOVERY_MODE PRE_TEST)

# Installed as docsite.dll beside the scripted outside library (bridges/search/tests), where the
# print bridges must refuse to load.
tessary_module(docsite_without_deletion
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/docsite_without_deletion.cpp
  EXPORTS getFileName=2 getFileNameFromURL=3 getURLFromFileName=4
  DESCRIPTION "Document root without page deletion")
