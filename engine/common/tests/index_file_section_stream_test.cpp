#include "common/index_file_section_stream.h"

#include <gtest/gtest.h>

#include "index_file_fixtures.h"
#include "memory_streams.h"

namespace {

constexpr ULONG kStoredSize = 100;

Bytes IndexWithStoredStream(ULONG storedSize) {
  SampleSections sections = FilledSections();
  sections.stored = Pattern(storedSize);
  IndexWriteDescriptor descriptor = DescriptorFor(sections);
  WrittenIndex written = WriteSample(sections, &descriptor);
  EXPECT_EQ(written.result, INDEX_S_OK);
  return written.bytes;
}

// A section stream over the stored stream of an index held in a test stream.
class StoredStream : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = IndexWithStoredStream(kStoredSize);
    index_ = std::make_unique<MemoryStream>(file_);
    BufferedStream* record = nullptr;
    ASSERT_EQ(BufferedStreamOpen(index_.get(), 0, &record), BSTREAM_S_OK);
    record_.reset(record);
    ASSERT_EQ(OpenStoredStream(record_.get(), &section_), INDEX_S_OK);
    ASSERT_NE(section_, nullptr);
  }
  void TearDown() override {
    if (section_ != nullptr) section_->Release();
  }

  ULONG SeekTo(std::int64_t move, DWORD origin) {
    std::uint64_t position = 0xDEAD;
    EXPECT_EQ(section_->Seek(move, origin, &position), S_OK);
    return static_cast<ULONG>(position);
  }

  Bytes file_;
  std::unique_ptr<MemoryStream> index_;
  BufferedStreamPtr record_;
  IStream* section_ = nullptr;
  const Bytes stored_ = Pattern(kStoredSize);
};

TEST_F(StoredStream, ReadsTheSectionAndNoFurther) {
  Bytes all(200);
  ULONG got = 0;
  ASSERT_EQ(section_->Read(all.data(), 200, &got), S_OK);
  ASSERT_EQ(got, kStoredSize);
  EXPECT_EQ(Bytes(all.begin(), all.begin() + got), stored_);

  EXPECT_EQ(SeekTo(kStoredSize - 3, STREAM_SEEK_SET), kStoredSize - 3);
  Bytes tail(10);
  ASSERT_EQ(section_->Read(tail.data(), 10, &got), S_OK);
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(Bytes(tail.begin(), tail.begin() + 3), Bytes(stored_.end() - 3, stored_.end()));

  // Without an out count the position still moves.
  SeekTo(10, STREAM_SEEK_SET);
  ASSERT_EQ(section_->Read(tail.data(), 4, nullptr), S_OK);
  EXPECT_EQ(SeekTo(0, STREAM_SEEK_CUR), 14u);
  EXPECT_EQ(section_->Read(nullptr, 4, &got), STG_E_INVALIDPOINTER);
}

TEST_F(StoredStream, SeeksWithinTheSection) {
  struct Case {
    std::int64_t start;
    std::int64_t move;
    DWORD origin;
    ULONG position;
  };
  const Case kCases[] = {
      {0, 40, STREAM_SEEK_SET, 40},  {0, 100, STREAM_SEEK_SET, 100},
      {0, -1, STREAM_SEEK_SET, 100}, {0, 500, STREAM_SEEK_SET, 100},
      {40, 7, STREAM_SEEK_CUR, 47},  {40, 90, STREAM_SEEK_CUR, 100},
      {40, 5, STREAM_SEEK_END, 95},  {40, 0, STREAM_SEEK_END, 100},
      {40, 101, STREAM_SEEK_END, 0}, {40, -5, STREAM_SEEK_END, 100},
  };
  for (const Case& c : kCases) {
    SeekTo(c.start, STREAM_SEEK_SET);
    EXPECT_EQ(SeekTo(c.move, c.origin), c.position) << c.start << " " << c.move << " " << c.origin;
  }
  SeekTo(40, STREAM_SEEK_SET);
  EXPECT_EQ(section_->Seek(-1, STREAM_SEEK_CUR, nullptr), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(section_->Seek(0, 3, nullptr), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(SeekTo(0, STREAM_SEEK_CUR), 40u);
}

TEST_F(StoredStream, WritesStayInsideTheSection) {
  const std::uint64_t fileSize = file_.size();
  SeekTo(kStoredSize - 3, STREAM_SEEK_SET);
  const Bytes marks(10, 0xEE);
  ULONG written = 0;
  ASSERT_EQ(section_->Write(marks.data(), 10, &written), S_OK);
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(index_->Bytes().size(), fileSize);
  EXPECT_EQ(Bytes(index_->Bytes().end() - 4, index_->Bytes().end()),
            (Bytes{stored_[kStoredSize - 4], 0xEE, 0xEE, 0xEE}));
}

TEST_F(StoredStream, ShrinkingPullsThePositionBack) {
  SeekTo(50, STREAM_SEEK_SET);
  ASSERT_EQ(section_->SetSize(20), S_OK);
  EXPECT_EQ(SeekTo(0, STREAM_SEEK_CUR), 19u);
  EXPECT_EQ(SeekTo(0, STREAM_SEEK_END), 20u);
  // Past the end nothing is reached.
  ASSERT_EQ(section_->SetSize(0), S_OK);
  Bytes some(4);
  ULONG got = 7;
  ASSERT_EQ(section_->Read(some.data(), 4, &got), S_OK);
  EXPECT_EQ(got, 0u);
}

TEST_F(StoredStream, AFailedSeekOfTheIndexStreamFailsTheAccess) {
  index_->seekFailure = STG_E_SEEKERROR;
  Bytes some(4);
  ULONG got = 0;
  EXPECT_EQ(section_->Read(some.data(), 4, &got), E_FAIL);
  EXPECT_EQ(section_->Write(some.data(), 4, &got), E_FAIL);
  index_->seekFailure = S_OK;
}

TEST_F(StoredStream, TheLastReleasePutsTheIndexStreamBack) {
  section_->Release();
  section_ = nullptr;
  index_->position = 123;
  ASSERT_EQ(OpenStoredStream(record_.get(), &section_), INDEX_S_OK);
  EXPECT_EQ(section_->AddRef(), 2u);
  Bytes some(8);
  ULONG got = 0;
  ASSERT_EQ(section_->Read(some.data(), 8, &got), S_OK);
  EXPECT_NE(index_->position, 123u);
  EXPECT_EQ(section_->Release(), 1u);
  EXPECT_EQ(section_->Release(), 0u);
  section_ = nullptr;
  EXPECT_EQ(index_->position, 123u);
}

TEST_F(StoredStream, AnswersOnlyWhatASectionCan) {
  void* out = this;
  EXPECT_EQ(section_->QueryInterface(IID_IStream, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  STATSTG stat{};
  EXPECT_EQ(section_->Stat(&stat, STATFLAG_NONAME), E_NOTIMPL);
  EXPECT_EQ(section_->Commit(0), E_NOTIMPL);
  IStream* clone = nullptr;
  EXPECT_EQ(section_->Clone(&clone), E_NOTIMPL);
}

TEST(OpenStoredStream, GivesNullWithoutASectionAndNamesWhatIsMissing) {
  WrappedBytes none(IndexWithStoredStream(0));
  IStream* section = reinterpret_cast<IStream*>(1);
  EXPECT_EQ(OpenStoredStream(none.record.get(), &section), INDEX_S_OK);
  EXPECT_EQ(section, nullptr);

  EXPECT_EQ(OpenStoredStream(nullptr, &section), INDEX_E_NO_STREAM);
  WrappedBytes notAnIndex(Pattern(800));
  EXPECT_EQ(OpenStoredStream(notAnIndex.record.get(), &section), INDEX_E_NO_HEADER);
  EXPECT_EQ(section, nullptr);

  MemoryStream unseekable(IndexWithStoredStream(10));
  BufferedStream* record = nullptr;
  ASSERT_EQ(BufferedStreamOpen(&unseekable, 0, &record), BSTREAM_S_OK);
  BufferedStreamPtr owned(record);
  unseekable.seekFailure = STG_E_SEEKERROR;
  EXPECT_EQ(OpenStoredStream(record, &section), STG_E_SEEKERROR);
  unseekable.seekFailure = S_OK;
}

}  // namespace
