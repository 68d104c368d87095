# lexconv: builds the English morphology source from the lexical database and the word lists
# of the system's packages and the hand-written sources in data/english/lexicon; morphc then
# compiles it into the English data file, under the names of both speller builds.
add_library(lexicon_converter STATIC
  ${CMAKE_CURRENT_LIST_DIR}/lexicon/class_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lexicon/wordnet_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lexicon/word_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lexicon/lexicon_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lexicon/ending_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lexicon/hand_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lexicon/lexicon_assembly.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lexicon/source_writer.cpp)
target_include_directories(lexicon_converter PUBLIC ${CMAKE_CURRENT_LIST_DIR}/lexicon)
target_link_libraries(lexicon_converter PUBLIC topiceng_api)
# The converter runs in every build; optimised, it takes seconds under the sanitizers too.
target_compile_options(lexicon_converter PRIVATE -O2)

add_executable(lexconv ${CMAKE_CURRENT_LIST_DIR}/lexicon/lexconv.cpp)
target_link_libraries(lexconv PRIVATE lexicon_converter tool_files)
target_compile_options(lexconv PRIVATE -O2)
set_target_properties(lexconv PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TESSARY_TOOLS_DIR})

set(TESSARY_WORDNET_DIR /usr/share/wordnet CACHE PATH "The lexical database's dictionary files")
set(TESSARY_AMERICAN_WORDS /usr/share/dict/american-english CACHE FILEPATH
    "The American word list")
set(TESSARY_BRITISH_WORDS /usr/share/dict/british-english CACHE FILEPATH "The British word list")
set(ENGLISH_LEXICON_SOURCES ${CMAKE_SOURCE_DIR}/data/english/lexicon)

if(EXISTS ${TESSARY_WORDNET_DIR}/index.sense AND EXISTS ${TESSARY_AMERICAN_WORDS}
   AND EXISTS ${TESSARY_BRITISH_WORDS})
  set(ENGLISH_MORSRC ${CMAKE_CURRENT_BINARY_DIR}/english.morsrc)
  set(ENGLISH_MOR ${TESSARY_BIN_DIR}/HV40en.mor)
  set(ENGLISH_MOR_SECOND ${TESSARY_BIN_DIR}/VU35en.mor)
  add_custom_command(
    OUTPUT ${ENGLISH_MORSRC}
    COMMAND lexconv ${ENGLISH_LEXICON_SOURCES} ${TESSARY_WORDNET_DIR} ${TESSARY_AMERICAN_WORDS}
            ${TESSARY_BRITISH_WORDS} ${ENGLISH_MORSRC}
    DEPENDS lexconv ${ENGLISH_LEXICON_SOURCES}/grammar.morsrc
            ${ENGLISH_LEXICON_SOURCES}/words.txt ${ENGLISH_LEXICON_SOURCES}/exceptions.txt
    COMMENT "Building the English morphology source"
    VERBATIM)
  add_custom_command(
    OUTPUT ${ENGLISH_MOR} ${ENGLISH_MOR_SECOND}
    COMMAND morphc ${ENGLISH_MORSRC} ${ENGLISH_MOR}
    COMMAND ${CMAKE_COMMAND} -E copy ${ENGLISH_MOR} ${ENGLISH_MOR_SECOND}
    DEPENDS morphc ${ENGLISH_MORSRC}
    COMMENT "Compiling the English data file"
    VERBATIM)
  add_custom_target(english_data ALL DEPENDS ${ENGLISH_MOR} ${ENGLISH_MOR_SECOND})
  # The analyzer's lookup tests and the parser's sentence tests read the built data file; their
  # targets are made later on.
  function(english_data_before_lookup_tests)
    foreach(test_target topiceng_lookup_test topiceng_parser_sentences_test)
      if(TARGET ${test_target})
        add_dependencies(${test_target} english_data)
      endif()
    endforeach()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL english_data_before_lookup_tests)
else()
  message(STATUS "English data: the lexical database or the word lists are missing "
                 "(scripts/install-deps installs them); HV40en.mor is not built")
endif()

if(TESSARY_TESTS)
  add_executable(lexconv_tests ${CMAKE_CURRENT_LIST_DIR}/lexicon/tests/lexconv_test.cpp)
  target_link_libraries(lexconv_tests PRIVATE lexicon_converter morph_compiler GTest::gtest_main)
  target_compile_definitions(lexconv_tests PRIVATE
    ENGLISH_GRAMMAR="${ENGLISH_LEXICON_SOURCES}/grammar.morsrc")
  gtest_discover_tests(lexconv_tests)
endif()
