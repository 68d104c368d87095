/*
 * Drives the module through LxmDispatch as a caller would, with test lexicons written to disk. The
 * fixture supplies the instance block and an Open helper, and its destructor closes whatever a
 * test left open. The tests follow an instance from unopened to open and closed again, and compare
 * descriptor counts to show that failed and repeated opens give back their files. One test calls
 * LxmServe with a table of its own to see the check made before a handler runs.
 */
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dispatch.h"
#include "mor_file_builder.h"
#include "sample_lexicon.h"
#include "test_request.h"

namespace {

// Open file descriptors of the process, to see that nothing stays open.
int OpenDescriptors() {
  // The count includes the folder's own descriptor and the two dot entries. These are the same in
  // each call, so only the difference between two counts has a meaning.
  int count = 0;
  if (DIR* folder = opendir("/proc/self/fd")) {
    while (readdir(folder) != nullptr) ++count;
    closedir(folder);
  }
  return count;
}

// The block is filled with 0xA5 rather than zeros, so a dispatcher that took leftover bytes for an
// attached state would show up. The closing request in the destructor also runs for tests that
// never opened anything, and must cope with that.
class RequestEntry : public ::testing::Test {
 protected:
  RequestEntry() : block_(kLxmInstanceSize, 0xA5) {}
  ~RequestEntry() override {
    LxmRequest close = Request(LXM_RQ_CLOSE);
    LxmDispatch(&close);
  }

  LxmInstance* instance() { return reinterpret_cast<LxmInstance*>(block_.data()); }

  LxmRequest Request(std::uint16_t code) { return TestRequest(instance(), code); }

  std::uint16_t Open(const std::string& path, std::uint16_t language = LxmLetterPair('E', 'N')) {
    // The record and the path are members because the instance state keeps the pointer it is given
    // at open, so both must outlive this call.
    name_ = {0, nullptr};
    path_ = path;
    name_.path = path_.c_str();
    LxmRequest open = Request(LXM_RQ_OPEN);
    open.open.file = &name_;
    open.open.language = language;
    LxmDispatch(&open);
    // Kept whole, since the reply also carries the country table and the capabilities.
    lastOpen_ = open;
    return open.code;
  }

  std::vector<std::uint8_t> block_;
  LxmFileName name_{};
  std::string path_;
  LxmRequest lastOpen_{};
};

TEST_F(RequestEntry, InfoNeedsNoInstance) {
  LxmRequest info;
  // The fill makes the instance pointer garbage, so the request must be answered without following
  // it. It also shows that the zero expected in the second reply word was really written.
  std::memset(&info, 0x5A, sizeof info);
  info.code = LXM_RQ_INFO;
  LxmDispatch(&info);
  EXPECT_EQ(info.code, LXM_ST_OK);
  EXPECT_EQ(info.reply.first, 7169);
  EXPECT_EQ(info.reply.second, 0);
  EXPECT_EQ(info.info.letters1, LxmLetterPair('J', 'D'));
  EXPECT_EQ(info.info.letters2, LxmLetterPair('S', 'P'));
  EXPECT_EQ(info.info.identity, 0x0084FFF7u);
  EXPECT_EQ(info.info.revision, 0x0600);
}

TEST_F(RequestEntry, RequestsWithoutAnInstanceAnswerNoMemory) {
  // Code 2 is not served, yet it gets the same answer as the others: the missing instance is
  // noticed before the code is judged.
  for (std::uint16_t code : {LXM_RQ_OPEN, LXM_RQ_CLOSE, LXM_RQ_ROOTS, std::uint16_t{2}}) {
    LxmRequest request = Request(code);
    request.instance = nullptr;
    LxmDispatch(&request);
    EXPECT_EQ(request.code, LXM_ST_NO_MEMORY) << code;
  }
}

TEST_F(RequestEntry, UnservedCodesAnswerBadRequestAndTouchNothingElse) {
  for (std::uint16_t code : {2, 7, 39, 54, 56, 0xFFFF}) {
    LxmRequest request = Request(code);
    // A marker value, to show that a refused request leaves the caller's fields alone.
    request.spanOutput.size = 1234;
    LxmDispatch(&request);
    EXPECT_EQ(request.code, LXM_ST_BAD_REQUEST) << code;
    EXPECT_EQ(request.instance, instance());
    EXPECT_EQ(request.spanOutput.size, 1234);
    // The block still records the request, even though no handler took it.
    EXPECT_EQ(InstanceBlock(instance()).Request(), &request);
  }
}

// A table of the test's own shows the acquire step before any family serves a code.
std::uint16_t AnswerFound(LxmRequest&, InstanceBlock&) {
  return LXM_ST_FOUND;
}

TEST_F(RequestEntry, BracketedRequestsNeedAnOpenInstance) {
  LxmDispatchTable table;
  AddInstanceHandlers(table);
  table.Add(LXM_RQ_ROOTS, AnswerFound);
  table.Add(LXM_RQ_PHONETIC_KEY, AnswerFound);

  LxmRequest roots = Request(LXM_RQ_ROOTS);
  // Nothing is open yet, so the answer comes from the check before the handler; AnswerFound would
  // have given LXM_ST_FOUND.
  LxmServe(table, &roots);
  EXPECT_EQ(roots.code, LXM_ST_NO_MEMORY);
  LxmRequest key = Request(LXM_RQ_PHONETIC_KEY);
  LxmServe(table, &key);
  EXPECT_EQ(key.code, LXM_ST_FOUND);  // not bracketed: it checks for itself

  // This open goes through the module's own table, but the state hangs on the block, so the test's
  // table sees it as well.
  ASSERT_EQ(Open(WriteTestFile("bracket.mor", SampleImage().Build())), LXM_ST_OK);
  roots = Request(LXM_RQ_ROOTS);
  LxmServe(table, &roots);
  EXPECT_EQ(roots.code, LXM_ST_FOUND);

  LxmRequest close = Request(LXM_RQ_CLOSE);
  LxmDispatch(&close);
  EXPECT_EQ(close.code, LXM_ST_OK);
  roots = Request(LXM_RQ_ROOTS);
  LxmServe(table, &roots);
  EXPECT_EQ(roots.code, LXM_ST_NO_MEMORY);
  // Closing an instance that is already closed succeeds.
  close = Request(LXM_RQ_CLOSE);
  LxmDispatch(&close);
  EXPECT_EQ(close.code, LXM_ST_OK);
}

// Every code the module serves, bracketed or not, refuses an instance that is not open, so
// that no handler works on a block without tables.
TEST_F(RequestEntry, EveryServedRequestRefusesAClosedInstance) {
  const auto refusesAll = [&](const char* when) {
    for (std::uint16_t code = 1; code <= kLxmLastRequestCode; ++code) {
      // These two are meant to work on a closed block, so they are left out.
      if (code == LXM_RQ_OPEN || code == LXM_RQ_CLOSE) continue;
      LxmRequest request = Request(code);
      LxmDispatch(&request);
      if (request.code == LXM_ST_BAD_REQUEST) continue;  // not served
      EXPECT_EQ(request.code, LXM_ST_NO_MEMORY) << when << " code " << code;
    }
  };
  refusesAll("never opened");
  ASSERT_EQ(Open(WriteTestFile("closed.mor", SampleImage().Build())), LXM_ST_OK);
  LxmRequest close = Request(LXM_RQ_CLOSE);
  LxmDispatch(&close);
  // The second pass shows that closing detaches the state and does not merely free it.
  refusesAll("after close");
}

TEST_F(RequestEntry, OpenRepliesWithTheCountryTableAndCapabilities) {
  ASSERT_EQ(Open(WriteTestFile("open.mor", SampleImage().Build())), LXM_ST_OK);
  const std::uint16_t* table = lastOpen_.countryTable;
  EXPECT_EQ(table[0], 0xFFFF);
  EXPECT_EQ(table[1], 0);
  EXPECT_EQ(table[2], LxmLetterPair('U', 'S'));
  EXPECT_EQ(table[3], LxmLetterPair('E', 'N'));
  // Even places hold the country and odd places its language. The pair at 26 and 27 is the last
  // one, and the zero at 28 ends the table.
  EXPECT_EQ(table[26], LxmLetterPair('E', 'A'));
  EXPECT_EQ(table[27], LxmLetterPair('E', 'S'));
  EXPECT_EQ(table[28], 0);
  // Linked entries and the analyses of English.
  EXPECT_EQ(lastOpen_.open.capabilities, 0x100u | 0x80u | 0x32007Fu);
  ASSERT_NE(InstanceBlock(instance()).State(), nullptr);
  EXPECT_EQ(InstanceBlock(instance()).State()->tables.dialectMask, 0x3000);
}

TEST_F(RequestEntry, OpenRefusesDamagedAndForeignFiles) {
  const std::vector<std::uint8_t> good = SampleImage().Build();
  struct Row {
    const char* name;
    std::size_t offset;
    std::uint8_t value;
    std::uint16_t status;
  };
  // Each row overwrites one byte of a good image. The header is judged only after both handles are
  // open, so the descriptor count at the end covers the release of both.
  const Row rows[] = {
      {"mark", 0, 0xFE, LXM_ST_BAD_MAGIC},  {"signature", 2, 'X', LXM_ST_BAD_MAGIC},
      {"byte8", 8, 2, LXM_ST_BAD_MAGIC},    {"type", 9, 0x0A, LXM_ST_BAD_MAGIC},
      {"major", 10, 4, LXM_ST_BAD_VERSION}, {"minor", 11, 4, LXM_ST_BAD_VERSION},
  };
  const int before = OpenDescriptors();
  for (const Row& row : rows) {
    std::vector<std::uint8_t> bytes = good;
    bytes[row.offset] = row.value;
    EXPECT_EQ(Open(WriteTestFile(row.name, bytes)), row.status) << row.name;
    // A state is attached only once every step of the open has succeeded.
    EXPECT_EQ(InstanceBlock(instance()).State(), nullptr);
  }
  EXPECT_EQ(Open(WriteTestFile("missing", good) + ".none"), LXM_ST_OPEN_FAILED);
  // Four bytes cannot fill the header, so the read fails before its contents are judged.
  EXPECT_EQ(Open(WriteTestFile("short", {0xFF, 'V', 'U', 'D'})), LXM_ST_READ_ERROR);
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(RequestEntry, SecondOpenClosesTheFirst) {
  const std::string path = WriteTestFile("twice.mor", SampleImage().Build());
  const int before = OpenDescriptors();
  ASSERT_EQ(Open(path), LXM_ST_OK);
  const int open = OpenDescriptors();
  EXPECT_EQ(open, before + 2);  // one handle for the lexicon, one for linked entries
  ASSERT_EQ(Open(path), LXM_ST_OK);
  // Had the first open kept its files, the count would be two higher here.
  EXPECT_EQ(OpenDescriptors(), open);
  LxmRequest close = Request(LXM_RQ_CLOSE);
  LxmDispatch(&close);
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(RequestEntry, EveryTruncationOfTheFileGivesAStatus) {
  const std::vector<std::uint8_t> good = SampleImage().Build();
  const int before = OpenDescriptors();
  // Length 0 is an empty file, and the last round lacks just the final byte. Cuts behind the
  // header must be caught while the tables are loaded or prepared.
  for (std::size_t length = 0; length < good.size(); ++length) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + length);
    const std::uint16_t status = Open(WriteTestFile("cut.mor", cut));
    EXPECT_NE(status, LXM_ST_OK) << length;
  }
  // One count after all rounds is enough, as a handle lost in any of them would still be open.
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
