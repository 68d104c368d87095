# The prefix-header family: generation-5 and generation-6 documents, graphics and the
# product-15 presentations, with the header and index readers the other families share.
filter_family(prefix_filters
  SOURCES kvz_doc2_filter.cpp kvz_doc_filter.cpp kvz_graphic.cpp kvz_p15_filter.cpp
          kvz_passes.cpp kvz_v0_classes.cpp kvz_v0_document.cpp kvz_v0_text.cpp
          kvz_v6_functions.cpp kvz_v6_text.cpp prefix_header.cpp
  TESTS kvz_doc2_filter_test.cpp kvz_doc_filter_test.cpp kvz_fixture.cpp
        kvz_graphic_p15_test.cpp kvz_v6_fixture.cpp
)
