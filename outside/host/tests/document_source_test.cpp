// The document source over files: fresh content streams left to detection, the plain
// content stream answering "no content" unless asked to serve the file, and key comparison.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fake_data_item.h"
#include "file_document_source.h"
#include "item_data.h"
#include "platform/com.h"
#include "platform/com_ptr.h"

namespace fs = std::filesystem;

namespace {

// Shorter than the 256-byte buffer of ReadAll, so a single read returns the whole of it.
constexpr const char* kContent = "Some words to read.\n";

class DocumentSource : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string;
    // afterwards it holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "tessary-source-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = (folder_ / "words.txt").string();
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a test opens it.
    std::ofstream(file_, std::ios::binary) << kContent;
    ASSERT_EQ(FileDocumentSource::Create({folder_.string()}, source_.Out()), S_OK);
  }
  void TearDown() override { fs::remove_all(folder_); }

  static std::string ReadAll(IStream* stream) {
    std::string bytes(256, '\0');
    ULONG read = 0;
    EXPECT_EQ(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read), S_OK);
    // Cuts the buffer to the bytes that were read; otherwise the zero padding would make the
    // comparison with the content fail.
    bytes.resize(read);
    return bytes;
  }

  fs::path folder_;
  std::string file_;
  ComPtr<FileDocumentSource> source_;
};

TEST_F(DocumentSource, GivesAFreshStreamAtEveryOpenAndLeavesTheFormatToDetection) {
  ComPtr<IDataItem> item(FakeDataItem::WithItemKey(file_));
  // Starts with a definite format so that the check for FMT_REDETECT proves the call replaced it.
  FormatType format = FMT_TEXT;
  IStorage* storage = reinterpret_cast<IStorage*>(&format);  // must be cleared
  ComPtr<IStream> first;
  ASSERT_EQ(source_->OpenContent(item.Get(), &format, &storage, first.Out()), S_OK);
  EXPECT_EQ(format, FMT_REDETECT);
  EXPECT_EQ(storage, nullptr);
  EXPECT_EQ(ReadAll(first.Get()), kContent);

  ComPtr<IStream> second;
  ASSERT_EQ(source_->OpenContent(item.Get(), &format, nullptr, second.Out()), S_OK);
  // The first stream is still held, so the second cannot have the same address merely by reusing
  // freed memory. The first also stands at its end by now, and the full read below shows that the
  // two share no position.
  EXPECT_NE(first.Get(), second.Get());
  EXPECT_EQ(ReadAll(second.Get()), kContent);
}

TEST_F(DocumentSource, FindsTheFileOfAFolderAndANameAsOfAWholePath) {
  ComPtr<IDataItem> named(FakeDataItem::WithKeys(folder_.string(), "words.txt"));
  ComPtr<IStream> stream;
  FormatType format = 0;
  ASSERT_EQ(source_->OpenContent(named.Get(), &format, nullptr, stream.Out()), S_OK);
  EXPECT_EQ(ReadAll(stream.Get()), kContent);
  std::string path;
  ASSERT_EQ(FileDocumentSource::ReadFilePath(named.Get(), &path), S_OK);
  EXPECT_EQ(path, file_);
  // A group that already ends in a slash gets no second one.
  EXPECT_EQ(FileDocumentSource::FilePathOf("/", "x"), "/x");
}

TEST_F(DocumentSource, OpensAnIndexedItemWithoutLookingAtItsFile) {
  CoInitialize(nullptr);
  {
    // This folder is never created, so the success of OpenDataItem shows that the file is not
    // consulted.
    std::string folder = (folder_ / "gone").string();
    std::string name = "never-there.txt";
    // The values are size, seconds, nanoseconds and character set. The first three match no file;
    // 65 must come back from GetCharacterSet below.
    std::vector<BYTE> data = EncodeItemData({5, 6, 7, 65});
    // The blobs point into the strings and the vector without copying, so those must stay alive
    // and unchanged through the call. The lengths leave out the terminating zero.
    KeyBlob group{static_cast<std::uint16_t>(folder.size()),
                  reinterpret_cast<BYTE*>(folder.data())};
    KeyBlob item{static_cast<std::uint16_t>(name.size()), reinterpret_cast<BYTE*>(name.data())};
    KeyBlob itemData{static_cast<std::uint16_t>(data.size()), data.data()};
    ComPtr<IDataItem> opened;
    ASSERT_EQ(source_->OpenDataItem(&group, nullptr, &item, &itemData, opened.Out()), S_OK);
    CharacterSetCode set = 0;
    ASSERT_EQ(opened->GetCharacterSet(&set), S_OK);
    EXPECT_EQ(set, 65);
    std::string path;
    ASSERT_EQ(FileDocumentSource::ReadFilePath(opened.Get(), &path), S_OK);
    EXPECT_EQ(path, folder + "/" + name);
  }
  // The inner block ends first so that the opened item is released while the component runtime is
  // still initialized.
  CoUninitialize();
}

TEST_F(DocumentSource, NamesTheStorageItemsItMade) {
  ComPtr<IStorageItem> item;
  ASSERT_EQ(source_->CreateItem(u"Items", u"ndx", ITEM_CREATE_NEW, item.Out()), S_OK);
  const std::string path = source_->PathOfItem(item.Get());
  EXPECT_EQ(fs::path(path).parent_path(), folder_);
  EXPECT_TRUE(fs::exists(path));
  ComPtr<IStorageItem> other;
  ASSERT_EQ(source_->CreateItem(u"Items", u"ndx", ITEM_CREATE_NEW, other.Out()), S_OK);
  // Both items were asked for with the same names, so the source itself must keep their files
  // apart.
  EXPECT_NE(source_->PathOfItem(other.Get()), path);
  EXPECT_EQ(source_->PathOfItem(nullptr), "");
}

TEST_F(DocumentSource, ServesThePlainContentOnlyWhenAskedTo) {
  ComPtr<IDataItem> item(FakeDataItem::WithItemKey(file_));
  FormatType format = 0;
  ComPtr<IStream> stream;
  // No content is a success code, not a failure, so callers must compare with it and not rely on
  // FAILED; the stream stays empty.
  EXPECT_EQ(source_->OpenContentStream(item.Get(), &format, stream.Out()), SOURCE_S_NO_CONTENT);
  EXPECT_FALSE(stream);

  ComPtr<FileDocumentSource> serving;
  ASSERT_EQ(FileDocumentSource::Create({folder_.string(), PlainContent::kDocument}, serving.Out()),
            S_OK);
  ASSERT_EQ(serving->OpenContentStream(item.Get(), &format, stream.Out()), S_OK);
  EXPECT_EQ(format, FMT_REDETECT);
  EXPECT_EQ(ReadAll(stream.Get()), kContent);
}

TEST_F(DocumentSource, ReportsAMissingFileOrAnItemWithoutKey) {
  ComPtr<IDataItem> missing(FakeDataItem::WithItemKey((folder_ / "gone.txt").string()));
  // An empty key is never copied out: FakeDataItem answers DATAITEM_S_BUFFER_TOO_SMALL with length
  // 0, however large the buffer is.
  ComPtr<IDataItem> keyless(FakeDataItem::WithItemKey(""));
  FormatType format = 0;
  ComPtr<IStream> stream;
  EXPECT_EQ(source_->OpenContent(missing.Get(), &format, nullptr, stream.Out()),
            STG_E_FILENOTFOUND);
  EXPECT_FALSE(stream);
  EXPECT_TRUE(FAILED(source_->OpenContent(keyless.Get(), &format, nullptr, stream.Out())));
  EXPECT_EQ(source_->OpenContent(nullptr, &format, nullptr, stream.Out()), E_INVALIDARG);
}

TEST_F(DocumentSource, ComparesKeysByTheirBytes) {
  BYTE abc[] = {'a', 'b', 'c'};
  BYTE abd[] = {'a', 'b', 'd'};
  BYTE ab[] = {'a', 'b'};
  KeyBlob first{3, abc};
  KeyBlob same{3, abc};
  KeyBlob other{3, abd};
  KeyBlob shorter{2, ab};
  // The low 16 bits of the result carry the comparison, where 0 means equal. The whole value is no
  // plain yes or no.
  EXPECT_EQ(source_->CompareItemKeys(&first, &same) & 0xFFFF, 0);
  EXPECT_NE(source_->CompareItemKeys(&first, &other) & 0xFFFF, 0);
  EXPECT_NE(source_->CompareGroupKeys(&first, &shorter) & 0xFFFF, 0);
  // Keys that differ are still a successful comparison, so the failure bit must stay clear.
  EXPECT_FALSE(FAILED(source_->CompareGroupKeys(&first, &other)));
}

TEST_F(DocumentSource, HandsOutOneCharacterInformation) {
  ComPtr<ICharacterInfo> first;
  ComPtr<ICharacterInfo> second;
  ASSERT_EQ(source_->GetCharacterInfo(first.Out()), S_OK);
  ASSERT_EQ(source_->GetCharacterInfo(second.Out()), S_OK);
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_EQ(first.Get(), source_->CharacterInformation());
}

}  // namespace
