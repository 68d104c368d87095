// Compound documents through the command line: `words` reads them stream by stream, and indexing
// and scanning find the words of every stream, but none of a Word file's "Data" stream.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "index_command.h"
#include "search_command.h"
#include "testing/compound_writer.h"
#include "words_command.h"

namespace fs = std::filesystem;

namespace {

// Builds a fresh temporary folder for each test, holding one compound file whose words sit at
// different depths. The index goes beside the documents folder, not in it, so it is never among
// the files indexed or scanned.
class CompoundDocuments : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tessary-compound-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // mkdtemp has replaced the X's in place, so pattern now holds the real path.
    root_ = pattern;
    documents_ = root_ / "documents";
    fs::create_directories(documents_);
    file_ = (documents_ / "notes.cfb").string();
    // A whole compound file that becomes the content of stream E below, so "quince" is reached
    // only by opening a file within the file.
    const std::vector<std::uint8_t> nested =
        WriteCompoundFile({CompoundElement::Stream(u"Inner", BytesOf("quince"))});
    const std::vector<std::uint8_t> bytes = WriteCompoundFile({
        CompoundElement::Stream(u"A", BytesOf("almond blossom")),
        CompoundElement::Storage(u"B", {CompoundElement::Stream(u"C", BytesOf("cedar"))}),
        CompoundElement::Stream(u"Data", BytesOf("hidden pictures")),
        CompoundElement::Stream(u"E", nested),
    });
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // test reads it.
    std::ofstream(file_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  void TearDown() override { fs::remove_all(root_); }

  // Each call overwrites out_ and errors_, so a test must check them before the next Capture.
  template <typename Run>
  ExitCode Capture(Run run) {
    std::ostringstream out;
    std::ostringstream errors;
    const ExitCode code = run(out, errors);
    out_ = out.str();
    errors_ = errors.str();
    return code;
  }

  fs::path root_;
  fs::path documents_;
  std::string file_;
  std::string out_;
  std::string errors_;
};

TEST_F(CompoundDocuments, WordsReadsEveryStreamButTheDataStream) {
  ASSERT_EQ(Capture([&](std::ostream& out, std::ostream& errors) {
              return RunWords(file_, std::nullopt, out, errors);
            }),
            kExitDone)
      << errors_;
  // The exact match proves both the order of the streams and that neither "hidden" nor "pictures"
  // from the Data stream appears.
  EXPECT_EQ(out_, "almond\t0\nblossom\t0\ncedar\t0\nquince\t0\n");
}

TEST_F(CompoundDocuments, FoundThroughTheIndexAndByScan) {
  const std::string index = (root_ / "index").string();
  IndexRequest request;
  request.index = index;
  request.paths = {documents_.string()};
  ASSERT_EQ(Capture([&](std::ostream& out, std::ostream& errors) {
              return RunIndex(request, out, errors);
            }),
            kExitDone)
      << errors_;
  // One word for each depth: a top-level stream, a stream inside a storage, and the nested file.
  for (const char* word : {"blossom", "cedar", "quince"}) {
    EXPECT_EQ(Capture([&](std::ostream& out, std::ostream& errors) {
                return RunSearch({index, word, 0, false}, out, errors);
              }),
              kExitDone)
        << word << ": " << errors_;
    EXPECT_NE(out_.find("notes.cfb"), std::string::npos) << word;
    EXPECT_EQ(Capture([&](std::ostream& out, std::ostream& errors) {
                return RunScan({word, {documents_.string()}, std::nullopt}, out, errors);
              }),
              kExitDone)
        << word << ": " << errors_;
    EXPECT_NE(out_.find("notes.cfb"), std::string::npos) << word;
  }
  // "pictures" occurs only in the Data stream. Expecting kExitNothingFound rather than any other
  // code also shows that the search and the scan ran without an error.
  EXPECT_EQ(Capture([&](std::ostream& out, std::ostream& errors) {
              return RunSearch({index, "pictures", 0, false}, out, errors);
            }),
            kExitNothingFound);
  EXPECT_EQ(Capture([&](std::ostream& out, std::ostream& errors) {
              return RunScan({"pictures", {documents_.string()}, std::nullopt}, out, errors);
            }),
            kExitNothingFound);
}

}  // namespace
