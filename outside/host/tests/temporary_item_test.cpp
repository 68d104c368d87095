// Temporary items: a new file on every call, whatever the name; bytes kept across reopens;
// the file gone only after Delete.
#include "temporary_item.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>

#include "file_document_source.h"
#include "platform/com_ptr.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own empty folder and a source that creates items there, so FileCount sees
// nothing but what the test itself made.
class TemporaryItems : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tessary-items-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so it needs a writable string,
    // and the folder is known only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ASSERT_EQ(FileDocumentSource::Create({folder_.string()}, source_.Out()), S_OK);
  }
  void TearDown() override { fs::remove_all(folder_); }

  ComPtr<IStorageItem> CreateItem(const char16_t* name, const char16_t* extension) {
    ComPtr<IStorageItem> item;
    EXPECT_EQ(source_->CreateItem(name, extension, ITEM_CREATE_NEW, item.Out()), S_OK);
    return item;
  }
  static std::string PathOf(const ComPtr<IStorageItem>& item) {
    // The cast is unchecked and relies on CreateItem handing out TemporaryItem objects.
    return static_cast<TemporaryItem*>(item.Get())->Path();
  }
  int FileCount() const {
    return static_cast<int>(std::distance(fs::directory_iterator(folder_), {}));
  }

  fs::path folder_;
  ComPtr<FileDocumentSource> source_;
};

TEST_F(TemporaryItems, MakeADistinctFileInTheFolderForEveryCall) {
  // Two equal names, no name, an empty one and one with path separators: a name may repeat or be
  // unusable as a file name without making the call fail.
  const ComPtr<IStorageItem> first = CreateItem(u"run", u"tmp");
  const ComPtr<IStorageItem> second = CreateItem(u"run", u"tmp");
  const ComPtr<IStorageItem> unnamed = CreateItem(nullptr, nullptr);
  const ComPtr<IStorageItem> empty = CreateItem(u"", u"");
  const ComPtr<IStorageItem> escaping = CreateItem(u"../../etc/x", u"/y");

  std::set<std::string> paths;
  for (const auto* item : {&first, &second, &unnamed, &empty, &escaping}) {
    ASSERT_TRUE(*item);
    const fs::path path = PathOf(*item);
    // For the name ../../etc/x this shows that it did not lead out of the folder.
    EXPECT_EQ(path.parent_path(), folder_);
    EXPECT_TRUE(fs::is_regular_file(path));
    paths.insert(path.string());
  }
  EXPECT_EQ(paths.size(), 5u);
  EXPECT_EQ(FileCount(), 5);
  EXPECT_EQ(fs::path(PathOf(first)).extension(), ".tmp");
}

TEST_F(TemporaryItems, KeepTheBytesAcrossReopensUntilDeleted) {
  ComPtr<IStorageItem> item = CreateItem(u"work", u"dat");
  {
    // The inner block releases this stream before the file is opened again, so the read below goes
    // through a new one.
    ComPtr<IStream> stream;
    ASSERT_EQ(item->OpenStream(nullptr, STGM_READWRITE, 0, stream.Out()), S_OK);
    ULONG written = 0;
    ASSERT_EQ(stream->Write("abcdef", 6, &written), S_OK);
    EXPECT_EQ(written, 6u);
  }
  ComPtr<IStream> reopened;
  ASSERT_EQ(item->OpenStream(nullptr, STGM_READWRITE, 0, reopened.Out()), S_OK);
  char bytes[8] = {};
  ULONG read = 0;
  // Eight bytes are asked for and six are there; the short read still answers S_OK.
  ASSERT_EQ(reopened->Read(bytes, sizeof bytes, &read), S_OK);
  EXPECT_EQ(std::string(bytes, read), "abcdef");

  const std::string path = PathOf(item);
  EXPECT_EQ(item->Delete(), S_OK);
  EXPECT_FALSE(fs::exists(path));
  ComPtr<IStream> afterDelete;
  EXPECT_EQ(item->OpenStream(nullptr, STGM_READWRITE, 0, afterDelete.Out()), STG_E_FILENOTFOUND);
  EXPECT_FALSE(afterDelete);
  // Deleting a second time is no error, although opening is.
  EXPECT_EQ(item->Delete(), S_OK);
}

TEST_F(TemporaryItems, LeaveTheFileWhenReleasedWithoutDelete) {
  std::string path;
  {
    // The block drops the reference this test holds, so the check after it sees what release
    // leaves behind.
    const ComPtr<IStorageItem> item = CreateItem(u"index", u"idx");
    path = PathOf(item);
  }
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(TemporaryItems, ReportAFolderThatIsNotThere) {
  ComPtr<FileDocumentSource> source;
  // Create accepts the missing folder; the failure comes when an item is to be made in it.
  ASSERT_EQ(FileDocumentSource::Create({(folder_ / "missing").string()}, source.Out()), S_OK);
  ComPtr<IStorageItem> item;
  EXPECT_EQ(source->CreateItem(u"run", u"tmp", 0, item.Out()), STG_E_PATHNOTFOUND);
  EXPECT_FALSE(item);
}

}  // namespace
