# The filters of Word for Windows, spreadsheets, chunked documents and the prefix-header
# documents of file types 44 and 58.
filter_family(legacy_filters
  SOURCES excel_filter.cpp far_east_word6_filter.cpp kvz44_filter.cpp kvz58_filter.cpp
          legacy_bytes.cpp legacy_filters.cpp record_sheet_filter.cpp winword_filter.cpp
          winword_text.cpp word_chunks_filter.cpp
  LINKS prefix_filters
  TESTS excel_filter_test.cpp far_east_word6_filter_test.cpp kvz_filters_test.cpp
        legacy_fixture.cpp record_sheet_filter_test.cpp winword_filter_test.cpp
        word_chunks_filter_test.cpp
  TEST_LINKS platform_testing
  TEST_DATA LEGACY_TEST_DATA
)
