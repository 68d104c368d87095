# The storage family: property sets, Word 97, structured-text storages and version-section text.
filter_family(storage_filters
  SOURCES property_set_filter.cpp ssmg_filter.cpp storage_filters.cpp storage_streams.cpp
          text_byte_classes.cpp ver_section_filter.cpp word97_filter.cpp
  TESTS property_set_filter_test.cpp ssmg_filter_test.cpp storage_fixtures.cpp
        ver_section_filter_test.cpp word97_filter_test.cpp
  TEST_LINKS platform_testing
  TEST_DATA TESSARY_STORAGE_FIXTURES
)
