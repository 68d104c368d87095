# Sparse arrays and the collation of index words.
target_sources(common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/sparse_array.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/sparse_array_bytes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/sparse_array_chunks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/sparse_array_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/sparse_array_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/sparse_array_scan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/word_collation.cpp
)

if(TESSARY_TESTS)
  add_executable(sparse_collation_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/sparse_array_pages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/sparse_array_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/sparse_array_pools_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/sparse_array_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/word_collation_test.cpp
  )
  target_link_libraries(sparse_collation_tests PRIVATE common GTest::gtest_main)
  # Page allocations are counted, and failed on demand, at the sparse arrays' page seam.
  target_link_options(sparse_collation_tests PRIVATE
    "LINKER:--wrap=_Z23SparseArrayAllocatePagem"
    "LINKER:--wrap=_Z19SparseArrayFreePagePv"
  )
  gtest_discover_tests(sparse_collation_tests)
endif()
