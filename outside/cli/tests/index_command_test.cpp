// The commands that make, change and read an index folder, end to end over the registered
// components: what each prints, and that an index survives every change whole.
#include "index_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "index_folder.h"
#include "inspect_command.h"
#include "search_command.h"

namespace fs = std::filesystem;

namespace {

// Keeps the documents and the index side by side under one temporary folder, so that walking the
// documents does not meet the index's own files. SetUp makes only the documents folder; index_
// stays a mere path until a command creates it.
class IndexCommands : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tessary-index-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    documents_ = root_ / "documents";
    index_ = (root_ / "index").string();
    fs::create_directories(documents_);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (documents_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Without paths it takes the whole documents folder. Calling it again in a test therefore
  // updates the same index from the same place.
  ExitCode Index(const std::vector<std::string>& paths = {}, bool refresh = false) {
    IndexRequest request;
    request.index = index_;
    request.paths = paths.empty() ? std::vector<std::string>{documents_.string()} : paths;
    request.refresh = refresh;
    return Capture(
        [&](std::ostream& out, std::ostream& errors) { return RunIndex(request, out, errors); });
  }
  // The names of the files a search finds.
  std::vector<std::string> Search(const std::string& query) {
    // This replaces out_ and errors_, so what an earlier command printed has to be checked before
    // the next search. The exit code is dropped: no hits and a failure both give an empty list.
    Capture([&](std::ostream& out, std::ostream& errors) {
      return RunSearch({index_, query, 0, false}, out, errors);
    });
    std::vector<std::string> names;
    std::istringstream lines(out_);
    for (std::string line; std::getline(lines, line);) {
      names.push_back(fs::path(line.substr(line.find('\t') + 1)).filename().string());
    }
    // Sorted by name, so that a change in ranking does not break the expectations.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Runs one command over fresh streams and keeps both texts, so out_ and errors_ hold the last
  // command's output and nothing older.
  template <typename Run>
  ExitCode Capture(Run run) {
    std::ostringstream out;
    std::ostringstream errors;
    const ExitCode code = run(out, errors);
    out_ = out.str();
    errors_ = errors.str();
    return code;
  }
  using Names = std::vector<std::string>;

  fs::path root_;
  fs::path documents_;
  std::string index_;
  std::string out_;
  std::string errors_;
};

// A new index with nothing to hold is not made: a mistyped path leaves no folder behind.
TEST_F(IndexCommands, ANewIndexOfNothingLeavesNoFolder) {
  EXPECT_EQ(Index({(root_ / "nowhere").string()}), kExitError);
  EXPECT_NE(errors_.find("no such file"), std::string::npos) << errors_;
  EXPECT_EQ(Index({(root_ / "empty-folder").string()}), kExitError);
  fs::create_directories(root_ / "empty");
  // An empty folder is a valid path with nothing in it, so this is done, unlike the two missing
  // paths above. None of the three runs may create the index.
  EXPECT_EQ(Index({(root_ / "empty").string()}), kExitDone) << errors_;
  EXPECT_FALSE(fs::exists(index_));
  Write("a.txt", "apple\n");
  // The earlier attempts must not stand in the way: the same index path works as soon as there is
  // a file to hold.
  EXPECT_EQ(Index(), kExitDone) << errors_;
  EXPECT_EQ(Search("apple"), Names{"a.txt"});
}

TEST_F(IndexCommands, AddsNewFilesSkipsUnchangedOnesAndReplacesChangedOnes) {
  const std::string apple = Write("a.txt", "apple banana\n");
  Write("b.txt", "cherry banana\n");
  ASSERT_EQ(Index(), kExitDone) << errors_;
  EXPECT_EQ(out_, "added\t2\nreplaced\t0\nremoved\t0\nunchanged\t0\nunreadable\t0\n");
  // The extra parentheses keep the comma between the names from splitting the macro's arguments.
  EXPECT_EQ(Search("banana"), (Names{"a.txt", "b.txt"}));

  // Nothing was touched since the last run, so both files count as unchanged and neither is added
  // again.
  ASSERT_EQ(Index(), kExitDone) << errors_;
  EXPECT_EQ(out_, "added\t0\nreplaced\t0\nremoved\t0\nunchanged\t2\nunreadable\t0\n");

  // The new text differs in size too, 21 bytes against 13. It shares no word with the old one, so
  // the searches below can tell which of the two was found.
  Write("a.txt", "grapefruit and melon\n");
  Write("c.txt", "melon\n");
  ASSERT_EQ(Index(), kExitDone) << errors_;
  EXPECT_EQ(out_, "added\t1\nreplaced\t1\nremoved\t0\nunchanged\t1\nunreadable\t0\n");
  // The hits of the main and the incremental file come together.
  EXPECT_EQ(Search("melon"), (Names{"a.txt", "c.txt"}));
  // Both files held this word at first. Only b.txt may be left, or the replaced text of a.txt
  // would still be answering.
  EXPECT_EQ(Search("banana"), (Names{"b.txt"}));
  EXPECT_EQ(Search("apple"), Names{});
  // Looking the terms up as roots takes an index made with roots; without them it finds
  // nothing, and is no error.
  EXPECT_NE(Capture([&](std::ostream& o, std::ostream& e) {
              return RunSearch({index_, "(melon | \"grapefruit and\") banana", 0, true}, o, e);
            }),
            kExitError)
      << errors_;
}

TEST_F(IndexCommands, RefreshDropsWhatIsNoLongerUnderThePaths) {
  Write("a.txt", "apple\n");
  const std::string cherry = Write("b.txt", "cherry\n");
  ASSERT_EQ(Index(), kExitDone) << errors_;
  fs::remove(cherry);
  // The second argument asks for the refresh. The run covers the same folder as before, so the
  // deleted file is missed there and counted as removed.
  ASSERT_EQ(Index({}, true), kExitDone) << errors_;
  EXPECT_EQ(out_, "added\t0\nreplaced\t0\nremoved\t1\nunchanged\t1\nunreadable\t0\n");
  EXPECT_EQ(Search("cherry"), Names{});
  EXPECT_EQ(Search("apple"), (Names{"a.txt"}));
}

TEST_F(IndexCommands, RemovesDocumentsThenCompactsAndVerifies) {
  Write("a.txt", "apple\n");
  const std::string cherry = Write("b.txt", "cherry\n");
  Write("c.txt", "apple cherry\n");
  ASSERT_EQ(Index(), kExitDone) << errors_;
  // One path is in the index and the other never was. The unknown one gets a message but does not
  // turn the exit code into an error, and only the real removal is counted.
  EXPECT_EQ(Capture([&](std::ostream& o, std::ostream& e) {
              return RunRemove(index_, {cherry, (root_ / "elsewhere.txt").string()}, o, e);
            }),
            kExitDone)
      << errors_;
  EXPECT_EQ(out_, "removed\t1\n");
  EXPECT_NE(errors_.find("not in the index"), std::string::npos) << errors_;
  // The word also stands in c.txt, so this shows that just the one document went and not the term.
  EXPECT_EQ(Search("cherry"), (Names{"c.txt"}));

  ASSERT_EQ(Capture([&](std::ostream& o, std::ostream& e) { return RunCompact(index_, o, e); }),
            kExitDone)
      << errors_;
  // The removed document is no longer counted: three were indexed and two remain. Only the first
  // line of the output is compared.
  EXPECT_EQ(out_.substr(0, out_.find('\n')), "documents\t2");
  EXPECT_EQ(Search("cherry"), (Names{"c.txt"}));
  EXPECT_EQ(Search("apple"), (Names{"a.txt", "c.txt"}));
  IndexStreams streams;
  ASSERT_EQ(OpenIndexStreams(index_, &streams), S_OK);
  // Compacting leaves a single main file, so opening the index finds no incremental one beside it.
  // The searches above show that the remaining documents came through.
  EXPECT_FALSE(streams.incremental);

  EXPECT_EQ(Capture([&](std::ostream& o, std::ostream& e) { return RunVerify(index_, o, e); }),
            kExitDone)
      << out_ << errors_;
  // An index without faults verifies in silence; the exit code is the answer.
  EXPECT_EQ(out_, "");
  ASSERT_EQ(Capture([&](std::ostream& o, std::ostream& e) { return RunInfo(index_, o, e); }),
            kExitDone)
      << errors_;
  EXPECT_NE(out_.find("level\tposition\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("documents\t2\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("numbers\twhole\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("incremental file\t-\n"), std::string::npos) << out_;
}

TEST_F(IndexCommands, NamesAFileThatCannotBeReadAndIndexesTheRest) {
  Write("a.txt", "apple\n");
  const std::string missing = (documents_ / "gone.txt").string();
  // The folder and a missing file are named together. The missing one is counted as unreadable and
  // makes the exit code an error, yet a.txt is indexed and can be searched.
  EXPECT_EQ(Index({documents_.string(), missing}), kExitError);
  EXPECT_NE(errors_.find("cannot read " + missing + ": no such file"), std::string::npos)
      << errors_;
  EXPECT_EQ(out_, "added\t1\nreplaced\t0\nremoved\t0\nunchanged\t0\nunreadable\t1\n");
  EXPECT_EQ(Search("apple"), (Names{"a.txt"}));
}

TEST_F(IndexCommands, LeavesABusyIndexAndAFolderThatIsNoIndexAlone) {
  Write("a.txt", "apple\n");
  ASSERT_EQ(Index(), kExitDone) << errors_;
  {
    // Holds the index's write lock until the end of this block, so the run below meets a busy
    // index within the same process.
    std::unique_ptr<IndexWriter> other;
    ASSERT_EQ(IndexWriter::Open(index_, false, &other), S_OK);
    EXPECT_EQ(Index(), kExitError);
    EXPECT_NE(errors_.find("the index is busy"), std::string::npos) << errors_;
    // Readers go on while a writer holds the lock.
    EXPECT_EQ(Search("apple"), (Names{"a.txt"}));
  }
  const std::string notes = (root_ / "notes").string();
  fs::create_directories(notes);
  std::ofstream(notes + "/mine.txt") << "keep me";
  IndexRequest request;
  request.index = notes;
  request.paths = {documents_.string()};
  // A folder that exists but holds something else is refused, not filled.
  EXPECT_EQ(Capture([&](std::ostream& o, std::ostream& e) { return RunIndex(request, o, e); }),
            kExitError);
  EXPECT_NE(errors_.find("is not an index"), std::string::npos) << errors_;
  // Still the one entry, so the refused command left no lock or index file among the user's notes.
  EXPECT_EQ(std::distance(fs::directory_iterator(notes), fs::directory_iterator()), 1);
}

TEST_F(IndexCommands, ADamagedIndexGivesAnErrorNotACrash) {
  Write("a.txt", "apple banana cherry\n");
  ASSERT_EQ(Index(), kExitDone) << errors_;
  IndexStreams streams;
  ASSERT_EQ(OpenIndexStreams(index_, &streams), S_OK);
  // The main file's name is not fixed here; it is taken from the manifest that was read with the
  // streams.
  const std::string main = index_ + "/" + streams.manifest.mainFile;
  // Lets go of the opened streams before the file is changed, once the name has been taken.
  streams = IndexStreams{};
  const auto size = fs::file_size(main);
  {
    // Opening for both reading and writing keeps the contents; for writing alone the file would be
    // emptied.
    std::fstream file(main, std::ios::in | std::ios::out | std::ios::binary);
    // Leaves the first 16 bytes as they were and overwrites every seventh from there on, at 16,
    // 23, 30 and so forth. The damage is thus spread over the file while its size stays the same.
    // put moves on by one byte only, so each step seeks anew.
    for (std::uintmax_t at = 16; at < size; at += 7) {
      file.seekp(static_cast<std::streamoff>(at));
      file.put('\x5A');
    }
  }
  const ExitCode verified =
      Capture([&](std::ostream& o, std::ostream& e) { return RunVerify(index_, o, e); });
  EXPECT_NE(verified, kExitDone);
  const ExitCode searched = Capture([&](std::ostream& o, std::ostream& e) {
    return RunSearch({index_, "apple", 0, false}, o, e);
  });
  // Either answer will do, because it depends on which bytes were hit. What may not happen is a
  // crash, or hits reported as if the index were whole.
  EXPECT_TRUE(searched == kExitError || searched == kExitNothingFound) << errors_;
}

TEST_F(IndexCommands, ScanReadsTheFilesAndNamesTheOnesItCannot) {
  Write("a.txt", "apple pie\n");
  Write("b.txt", "cherry pie\n");
  const std::string missing = (documents_ / "gone.txt").string();
  const ExitCode code = Capture([&](std::ostream& o, std::ostream& e) {
    // Scanning reads the files directly, and this test makes no index. Both documents hold "pie",
    // and "!cherry" rules out b.txt.
    return RunScan({"pie & !cherry", {documents_.string(), missing}, std::nullopt}, o, e);
  });
  // The missing file makes this an error although there was a hit, and the hit is still printed.
  EXPECT_EQ(code, kExitError);
  // Takes the path from between the first tab and the end of the first line. For "x\t/d/a.txt\n"
  // the tab is at 1 and the newline at 10, so 10 - 1 - 1 = 8 characters are taken from position 2.
  EXPECT_EQ(fs::path(out_.substr(out_.find('\t') + 1, out_.find('\n') - out_.find('\t') - 1))
                .filename()
                .string(),
            "a.txt")
      << out_;
  EXPECT_NE(errors_.find("cannot read " + missing), std::string::npos) << errors_;
}

}  // namespace
