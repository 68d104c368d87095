# Tests of modules, resources, streams and the component runtime, with two
# small modules built the way every module is.
set(core_tests_dir ${CMAKE_CURRENT_LIST_DIR})

tessary_module(platform_test_module
  SOURCES ${core_tests_dir}/modules/sample_module.cpp
  EXPORTS SampleAdd=5 SampleCount=6 SampleAttachCount=7 SampleSetObserver=8
  REGISTRY_SCRIPT "{5A0C1E30-3F41-4B7D-9C2E-7D1B6A4F0E11}" ${core_tests_dir}/modules/sample_module.rgs
  DESCRIPTION "Platform test module"
  VERSION 3.4.5.6)

tessary_module(platform_test_server
  SOURCES ${core_tests_dir}/modules/sample_server.cpp
  EXPORTS DllGetClassObject=100 DllCanUnloadNow=101 DllRegisterServer=102
  DESCRIPTION "Platform test server"
  SELF_REGISTER)
target_include_directories(platform_test_server PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../src)

add_executable(platform_core_tests
  ${core_tests_dir}/module_test.cpp
  ${core_tests_dir}/resource_test.cpp
  ${core_tests_dir}/stream_test.cpp
  ${core_tests_dir}/com_test.cpp
  ${core_tests_dir}/files_test.cpp
  ${core_tests_dir}/test_files.cpp)
target_include_directories(platform_core_tests PRIVATE ${core_tests_dir} ${core_tests_dir}/modules)
target_link_libraries(platform_core_tests PRIVATE platform GTest::gtest_main)
add_dependencies(platform_core_tests platform_test_module platform_test_server)
gtest_discover_tests(platform_core_tests)
