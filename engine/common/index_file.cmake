# Writing and reading index files section by section, and the index information record.
target_sources(common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/index_file_assembly.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/index_file_bitmaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/index_file_handles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/index_file_header_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/index_file_section_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/index_info_buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/index_info_flags.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/index_info_reader.cpp
)

if(TESSARY_TESTS)
  add_executable(index_file_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/index_file_bitmaps_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/index_file_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/index_file_handles_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/index_file_header_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/index_file_section_stream_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/index_file_write_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/index_info_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/memory_streams.cpp
  )
  target_link_libraries(index_file_tests PRIVATE common platform_testing GTest::gtest_main)
  # Allocation failures are injected at the platform seam, as in the common tests.
  target_link_options(index_file_tests PRIVATE "LINKER:--wrap=_Z11GlobalAllocjm")
  gtest_discover_tests(index_file_tests)
endif()
