# The index file format: header, directory, parameter block, varints and checksums, the word
# list with its block index, and the posting-list codes.
target_sources(common PRIVATE
  src/crc32.cpp
  src/index_header.cpp
  src/index_parameters.cpp
  src/index_sections.cpp
  src/posting_decoder.cpp
  src/posting_encoder.cpp
  src/posting_list_cursor.cpp
  src/section_crc32.cpp
  src/section_records.cpp
  src/section_seek.cpp
  src/varint.cpp
  src/word_block_reader.cpp
  src/word_list_frequency.cpp
  src/word_list_reader.cpp
  src/word_list_writer.cpp
  src/word_record_io.cpp
)

if(TESSARY_TESTS)
  add_executable(index_format_tests
    tests/crc32_test.cpp
    tests/index_header_test.cpp
    tests/memory_streams.cpp
    tests/posting_decoder_test.cpp
    tests/posting_encoder_test.cpp
    tests/varint_test.cpp
    tests/word_list_test.cpp
  )
  target_link_libraries(index_format_tests PRIVATE common GTest::gtest_main)
  gtest_discover_tests(index_format_tests)
endif()
