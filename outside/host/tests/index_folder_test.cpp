// The index folder: its manifest, the writer's lock, the rules for which folders may be
// written, and the replacement that leaves the old index or the new one.
#include "index_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host_codes.h"
#include "index_manifest.h"
#include "writer_lock.h"

namespace fs = std::filesystem;

namespace {

TEST(IndexManifestText, ReadsBackWhatItWrites) {
  const IndexManifest cases[] = {{"tessary-main-a.ndx", ""}, {"m", "tessary-incr-b.ndx"}, {}};
  for (const IndexManifest& manifest : cases) {
    const std::optional<IndexManifest> back = ParseManifest(FormatManifest(manifest));
    ASSERT_TRUE(back) << FormatManifest(manifest);
    EXPECT_EQ(back->mainFile, manifest.mainFile);
    EXPECT_EQ(back->incrementalFile, manifest.incrementalFile);
  }
}

TEST(IndexManifestText, RefusesWhatIsNoManifest) {
  const char* cases[] = {
      "",                                          // no head line
      "tessary-index 2\nmain a\n",                 // a later version
      "tessary-index 1\nmain ../outside\n",        // a name that leaves the folder
      "tessary-index 1\nmain a/b\n",               // a path, not a name
      "tessary-index 1\nmain a\nmain b\n",         // one file twice
      "tessary-index 1\nincremental b\n",          // an incremental file alone
      "tessary-index 1\nmain a\nsomething else\n"  // an unknown line
  };
  for (const char* text : cases) EXPECT_FALSE(ParseManifest(text)) << text;
}

class IndexFolder : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tessary-folder-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    index_ = (root_ / "index").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadAll(IStream* stream) {
    std::string bytes(64, '\0');
    ULONG read = 0;
    EXPECT_EQ(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read), S_OK);
    bytes.resize(read);
    return bytes;
  }
  // A new index whose main file holds `content`.
  std::unique_ptr<IndexWriter> MakeIndex(const std::string& name, const std::string& content) {
    std::unique_ptr<IndexWriter> writer;
    EXPECT_EQ(IndexWriter::Open(index_, true, &writer), S_OK);
    WriteFile(writer->PathOf(name), content);
    EXPECT_EQ(writer->Replace({name, ""}), S_OK);
    return writer;
  }

  fs::path root_;
  std::string index_;
};

TEST_F(IndexFolder, ReadersSeeTheFilesTheManifestNames) {
  IndexStreams streams;
  EXPECT_EQ(OpenIndexStreams(index_, &streams), HOST_E_NO_INDEX);
  std::unique_ptr<IndexWriter> writer = MakeIndex("tessary-main-1.ndx", "first");
  ASSERT_EQ(OpenIndexStreams(index_, &streams), S_OK);
  EXPECT_EQ(ReadAll(streams.main.Get()), "first");
  EXPECT_FALSE(streams.incremental);

  WriteFile(writer->PathOf("tessary-incr-2.ndx"), "second");
  ASSERT_EQ(writer->Replace({"tessary-main-1.ndx", "tessary-incr-2.ndx"}), S_OK);
  IndexStreams again;
  ASSERT_EQ(OpenIndexStreams(index_, &again), S_OK);
  EXPECT_EQ(ReadAll(again.incremental.Get()), "second");
}

TEST_F(IndexFolder, AReplacementDeletesTheOldFilesOnlyAfterTheManifestNamesTheNew) {
  std::unique_ptr<IndexWriter> writer = MakeIndex("tessary-main-1.ndx", "old");
  IndexStreams before;
  ASSERT_EQ(OpenIndexStreams(index_, &before), S_OK);
  WriteFile(writer->PathOf("tessary-main-2.ndx"), "new");
  ASSERT_EQ(writer->Replace({"tessary-main-2.ndx", ""}), S_OK);
  EXPECT_FALSE(fs::exists(writer->PathOf("tessary-main-1.ndx")));
  // A reader that opened the old file goes on reading it.
  EXPECT_EQ(ReadAll(before.main.Get()), "old");
  IndexStreams after;
  ASSERT_EQ(OpenIndexStreams(index_, &after), S_OK);
  EXPECT_EQ(ReadAll(after.main.Get()), "new");
}

// A writer that made the folder and wrote no index into it takes the folder away again; one
// that wrote an index, or found the folder there, leaves it.
TEST_F(IndexFolder, AFolderMadeForAnIndexNeverWrittenGoesWithItsWriter) {
  std::unique_ptr<IndexWriter> writer;
  ASSERT_EQ(IndexWriter::Open(index_, true, &writer), S_OK);
  WriteFile(writer->PathOf("tessary-Items-abc"), "a run");
  writer.reset();
  EXPECT_FALSE(fs::exists(index_));

  fs::create_directories(index_);
  ASSERT_EQ(IndexWriter::Open(index_, true, &writer), S_OK);
  writer.reset();
  EXPECT_TRUE(fs::exists(index_));
  fs::remove_all(index_);

  MakeIndex("tessary-main-1.ndx", "kept").reset();
  EXPECT_TRUE(fs::exists(fs::path(index_) / "tessary-main-1.ndx"));
}

TEST_F(IndexFolder, TheNextWriterSweepsTheLeftoversOfAKilledOne) {
  MakeIndex("tessary-main-1.ndx", "kept").reset();
  // What a writer killed half way leaves: a run, a half-written file, a manifest not renamed.
  for (const char* name : {"tessary-Items-abc", "tessary-main-xyz.ndx", "manifest.new"}) {
    WriteFile(index_ + "/" + name, "partial");
  }
  std::unique_ptr<IndexWriter> writer;
  ASSERT_EQ(IndexWriter::Open(index_, false, &writer), S_OK);
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(index_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"lock", "manifest", "tessary-main-1.ndx"}));
}

TEST_F(IndexFolder, ASecondWriterIsToldTheIndexIsBusyAndReadersAreNotHeldUp) {
  std::unique_ptr<IndexWriter> first = MakeIndex("tessary-main-1.ndx", "x");
  std::unique_ptr<IndexWriter> second;
  EXPECT_EQ(IndexWriter::Open(index_, true, &second), HOST_E_INDEX_BUSY);
  EXPECT_FALSE(second);
  IndexStreams streams;
  EXPECT_EQ(OpenIndexStreams(index_, &streams), S_OK);
  first.reset();
  EXPECT_EQ(IndexWriter::Open(index_, false, &second), S_OK);
}

TEST_F(IndexFolder, AFolderThatIsNoIndexIsNeverWritten) {
  fs::create_directories(index_);
  WriteFile(index_ + "/notes.txt", "mine");
  std::unique_ptr<IndexWriter> writer;
  EXPECT_EQ(IndexWriter::Open(index_, true, &writer), HOST_E_NOT_AN_INDEX);
  IndexStreams streams;
  EXPECT_EQ(OpenIndexStreams(index_, &streams), HOST_E_NOT_AN_INDEX);
  EXPECT_EQ(std::distance(fs::directory_iterator(index_), fs::directory_iterator()), 1);

  // A file that only looks like one of the host's is no sign of an index either.
  const std::string lookalike = (root_ / "lookalike").string();
  fs::create_directories(lookalike);
  WriteFile(lookalike + "/tessary-notes.txt", "mine too");
  EXPECT_EQ(IndexWriter::Open(lookalike, true, &writer), HOST_E_NOT_AN_INDEX);
  EXPECT_TRUE(fs::exists(lookalike + "/tessary-notes.txt"));

  const std::string file = (root_ / "plain-file").string();
  WriteFile(file, "x");
  EXPECT_EQ(IndexWriter::Open(file, true, &writer), HOST_E_NOT_AN_INDEX);
  // Without `create`, a missing folder is no index.
  EXPECT_EQ(IndexWriter::Open((root_ / "missing").string(), false, &writer), HOST_E_NO_INDEX);
  EXPECT_FALSE(fs::exists(root_ / "missing"));
}

TEST_F(IndexFolder, ADamagedManifestIsAnErrorNotAnEmptyIndex) {
  MakeIndex("tessary-main-1.ndx", "x").reset();
  WriteFile(index_ + "/manifest", "tessary-index 1\nmain ../../etc/passwd\n");
  IndexStreams streams;
  EXPECT_EQ(OpenIndexStreams(index_, &streams), HOST_E_BAD_MANIFEST);
  std::unique_ptr<IndexWriter> writer;
  EXPECT_EQ(IndexWriter::Open(index_, true, &writer), HOST_E_BAD_MANIFEST);
}

}  // namespace
