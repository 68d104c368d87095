// The item data of a file: written and read back, refused when it is not one, and compared by
// the file's state alone.
#include "item_data.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ItemData, ReadsBackWhatItWrites) {
  const FileItemData data{0x1122334455667788, -5, 999999999, 65};
  const std::vector<BYTE> bytes = EncodeItemData(data);
  ASSERT_EQ(bytes.size(), 23u);
  EXPECT_EQ(bytes[0], 1);     // version
  EXPECT_EQ(bytes[1], 0x88);  // little-endian
  const std::optional<FileItemData> back = DecodeItemData(bytes.data(), bytes.size());
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->SameFileState(data));
  EXPECT_EQ(back->characterSet, 65);
}

TEST(ItemData, RefusesBytesOfAnotherShape) {
  std::vector<BYTE> bytes = EncodeItemData({});
  EXPECT_FALSE(DecodeItemData(bytes.data(), bytes.size() - 1));
  EXPECT_FALSE(DecodeItemData(nullptr, 0));
  bytes[0] = 2;
  EXPECT_FALSE(DecodeItemData(bytes.data(), bytes.size()));
}

TEST(ItemData, TellsAChangedFileByItsSizeOrTime) {
  const FileItemData data{10, 100, 5, 1};
  EXPECT_TRUE(data.SameFileState({10, 100, 5, 2}));  // the character set is no state of the file
  EXPECT_FALSE(data.SameFileState({11, 100, 5, 1}));
  EXPECT_FALSE(data.SameFileState({10, 101, 5, 1}));
  EXPECT_FALSE(data.SameFileState({10, 100, 6, 1}));
}

TEST(ItemData, ReadsTheStateOfARegularFileOnly) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string file = (folder / "tessary-item-data-test.txt").string();
  std::ofstream(file, std::ios::binary) << "12345";
  FileItemData state;
  ASSERT_EQ(ReadFileState(file, &state), S_OK);
  EXPECT_EQ(state.size, 5u);
  EXPECT_NE(state.modifiedSeconds, 0);
  std::filesystem::remove(file);
  EXPECT_EQ(ReadFileState(file, &state), STG_E_FILENOTFOUND);
  EXPECT_EQ(ReadFileState(folder.string(), &state), STG_E_INVALIDFUNCTION);
}

}  // namespace
