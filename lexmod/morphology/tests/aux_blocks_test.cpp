/*
 * Checks the requests that report the sizes of a data file's two auxiliary blocks and copy their
 * bytes out. Small sources are compiled and opened, then the answers are compared for a file with
 * blocks, one without, one whose second block is out of reach, and a closed instance. Buffers and
 * sizes start with marker values, so that a missing or overlong write shows.
 */
#include <gtest/gtest.h>

#include "derivation_fixture.h"

namespace {

// An English data file with the auxiliary blocks 45 4E 00 01 and 00.
const char kWithBlocks[] = R"(format long
[alphabet]
a 0x0061
b 0x0062
[lexicon]
ab
[aux1]
45 4E 00 01
[aux2]
00
)";

const char kWithoutBlocks[] = R"(format long
[alphabet]
a 0x0061
b 0x0062
[lexicon]
ab
)";

struct Sizes {
  std::uint16_t status;
  std::uint16_t first;
  std::uint16_t second;
};

Sizes AuxSizes(MorphologyFile& file) {
  // Neither size is 0xAAAA in these tests, so a size the request did not write stands out.
  Sizes sizes{0, 0xAAAA, 0xAAAA};
  LxmRequest request = file.Request(LXM_RQ_AUX_SIZES);
  request.aux = {&sizes.first, &sizes.second};
  file.Dispatch(request);
  sizes.status = request.code;
  return sizes;
}

TEST(AuxBlocks, ServesBothBlocksAsTheyStand) {
  MorphologyFile file;
  ASSERT_EQ(file.Open(kWithBlocks, 'E', 'N'), LXM_ST_OK);
  const Sizes sizes = AuxSizes(file);
  EXPECT_EQ(sizes.status, LXM_ST_OK);
  EXPECT_EQ(sizes.first, 4);
  EXPECT_EQ(sizes.second, 1);

  // The last byte of each buffer lies beyond its block and must keep 0x77. The second buffer
  // starts with 0xFF because its block is a single 00.
  std::uint8_t first[5] = {0, 0, 0, 0, 0x77};
  std::uint8_t second[2] = {0xFF, 0x77};
  LxmRequest data = file.Request(LXM_RQ_AUX_DATA);
  data.aux = {first, second};
  file.Dispatch(data);
  EXPECT_EQ(data.code, LXM_ST_OK);
  EXPECT_EQ(std::vector<std::uint8_t>(first, first + 5),
            (std::vector<std::uint8_t>{0x45, 0x4E, 0x00, 0x01, 0x77}));
  EXPECT_EQ(std::vector<std::uint8_t>(second, second + 2), (std::vector<std::uint8_t>{0, 0x77}));
}

TEST(AuxBlocks, AFileWithoutBlocksAnswersOneWithSizesZero) {
  MorphologyFile file;
  ASSERT_EQ(file.Open(kWithoutBlocks, 'E', 'N'), LXM_ST_OK);
  const Sizes sizes = AuxSizes(file);
  EXPECT_EQ(sizes.status, LXM_ST_BAD_WORD);
  // Zero instead of 0xAAAA shows that both sizes are written even though the status is not
  // LXM_ST_OK.
  EXPECT_EQ(sizes.first, 0);
  EXPECT_EQ(sizes.second, 0);
}

TEST(AuxBlocks, ABlockBeyondTheFileIsAReadErrorAndAClosedInstanceIsRefused) {
  std::vector<std::uint8_t> bytes = CompileSource(kWithBlocks);
  // The second block now starts right behind the last byte of the file, so not even its one byte
  // can be read. Opening still succeeds; the error appears when the data is requested.
  mor::Store32(bytes.data() + mor::directory::kOffset + mor::directory::kAux2Offset,
               static_cast<std::uint32_t>(bytes.size()));
  MorphologyFile file;
  ASSERT_EQ(file.OpenBytes(bytes, 'E', 'N'), LXM_ST_OK);
  std::uint8_t first[4] = {};
  std::uint8_t second[1] = {0x77};
  LxmRequest data = file.Request(LXM_RQ_AUX_DATA);
  data.aux = {first, second};
  file.Dispatch(data);
  EXPECT_EQ(data.code, LXM_ST_READ_ERROR);
  EXPECT_EQ(first[0], 0x45);  // block 1 was read before

  file.Close();
  for (std::uint16_t code : {LXM_RQ_AUX_SIZES, LXM_RQ_AUX_DATA}) {
    LxmRequest closed = file.Request(code);
    closed.aux = {first, second};
    file.Dispatch(closed);
    EXPECT_EQ(closed.code, LXM_ST_NO_MEMORY) << code;
  }
}

}  // namespace
