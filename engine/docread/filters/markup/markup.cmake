# The markup formats: HTML, RTF and PDF.
filter_family(markup_filters
  SOURCES html_filter.cpp html_tables.cpp pdf_buffers.cpp pdf_filter.cpp pdf_lzw.cpp
          pdf_strings.cpp rtf_filter.cpp
  TESTS html_filter_test.cpp lzw_writer.cpp markup_fixtures_test.cpp markup_test_support.cpp
        pdf_filter_test.cpp rtf_filter_test.cpp
  TEST_DATA MARKUP_TEST_DATA
)
if(TARGET markup_filters_tests)
  target_sources(markup_filters_tests PRIVATE
    ${PROJECT_SOURCE_DIR}/engine/common/tests/memory_streams.cpp)
  target_include_directories(markup_filters_tests PRIVATE ${PROJECT_SOURCE_DIR}/engine/common/tests)
endif()
