#include "block_store.h"

#include <gtest/gtest.h>

#include <numeric>

#include "mor_file_builder.h"

namespace {

class BlockStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_.resize(40);
    std::iota(bytes_.begin(), bytes_.end(), std::uint8_t{0});
    const std::string path = WriteTestFile("blocks.bin", bytes_);
    ASSERT_EQ(LxmFileOpen(path.c_str(), LXM_FILE_READ_ONLY, file_, true), 0);
  }
  void TearDown() override { LxmFileClose(file_); }

  std::vector<std::uint8_t> bytes_;
  LxmFileRecord file_;
};

// A block is read once: later loads hand out the same bytes without the file.
TEST_F(BlockStoreTest, ReadsEachBlockOnce) {
  BlockStore store;
  store.Reset(4, 16, 2);
  const LxmBytes* first = nullptr;
  ASSERT_EQ(store.Load(&file_, 1, first), LXM_ST_OK);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::vector<std::uint8_t>(first->data(), first->data() + first->size()),
            std::vector<std::uint8_t>(bytes_.begin() + 20, bytes_.begin() + 36));
  const LxmBytes* again = nullptr;
  EXPECT_EQ(store.Load(nullptr, 1, again), LXM_ST_OK);
  EXPECT_EQ(again, first);
  // Block 0 was never read, and there is no file to read it from.
  EXPECT_EQ(store.Load(nullptr, 0, again), LXM_ST_NO_MEMORY);
  EXPECT_EQ(again, nullptr);
  // Reset forgets what was read.
  store.Reset(4, 16, 2);
  EXPECT_EQ(store.Load(nullptr, 1, again), LXM_ST_NO_MEMORY);
}

// A block the file cannot give, or one outside the region, is a read error every time it is
// asked for; the blocks that can be read are not touched by it.
TEST_F(BlockStoreTest, BlocksTheFileCannotGiveAreReadErrors) {
  BlockStore store;
  store.Reset(16, 16, 2);  // block 1 runs past the file's end
  const LxmBytes* bytes = nullptr;
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(store.Load(&file_, 1, bytes), LXM_ST_READ_ERROR);
    EXPECT_EQ(bytes, nullptr);
  }
  for (std::int32_t outside : {-1, 2, 1000}) {
    EXPECT_EQ(store.Load(&file_, outside, bytes), LXM_ST_READ_ERROR) << outside;
  }
  ASSERT_EQ(store.Load(&file_, 0, bytes), LXM_ST_OK);
  EXPECT_EQ(bytes->data()[0], 16);
}

}  // namespace
