// The stream side of detection: what is read, what is reported, what is passed on.
#include "stream_detection.h"

#include <gtest/gtest.h>

#include "test_stream.h"

namespace {

// The length comes from the view, so the terminating zero of a literal is not part of the stream.
std::vector<BYTE> TextBytes(std::string_view text) {
  return std::vector<BYTE>(text.begin(), text.end());
}

TEST(DetectStreamFormat, EmptyStream) {
  TestStream stream({});
  FormatType format = 99;
  // Not S_OK, yet the top bit is clear, so SUCCEEDED accepts it; a caller has to compare the exact
  // value to notice an empty stream.
  EXPECT_EQ(DetectStreamFormat(&stream, &format), 0x00040000);
  EXPECT_EQ(format, 252u);
}

TEST(DetectStreamFormat, ReadsFromTheStartAndStaysAfterTheBytesRead) {
  std::vector<BYTE> bytes(1000, 'a');
  bytes[600] = 0x01;  // past the first 512 bytes: not seen
  TestStream stream(bytes);
  // Detection has to rewind first. Reading on from 700 would find just 300 bytes and end at 1000,
  // not at 512.
  ASSERT_EQ(stream.Seek(700, STREAM_SEEK_SET, nullptr), S_OK);
  FormatType format = 0;
  EXPECT_EQ(DetectStreamFormat(&stream, &format), S_OK);
  EXPECT_EQ(format, FMT_TEXT);
  EXPECT_EQ(stream.Position(), 512u);
}

TEST(DetectStreamFormat, ShortStreamIsZeroPadded) {
  // "{\rtf1" then nothing: bytes past those read are zero, never stale.
  TestStream stream(TextBytes("{\\rtf1"));
  FormatType format = 0;
  EXPECT_EQ(DetectStreamFormat(&stream, &format), S_OK);
  EXPECT_EQ(format, FMT_RTF);
  // The position follows the six bytes delivered, not the 512 asked for.
  EXPECT_EQ(stream.Position(), 6u);
}

TEST(DetectStreamFormat, PassesStreamFailuresOn) {
  FormatType format = 99;
  TestStream badSeek(TextBytes("abc"));
  badSeek.seekFailure = STG_E_SEEKERROR;
  EXPECT_EQ(DetectStreamFormat(&badSeek, &format), STG_E_SEEKERROR);
  // On failure the format is cleared to 0, so the 99 set before does not survive.
  EXPECT_EQ(format, 0u);

  format = 99;
  TestStream badRead(TextBytes("abc"));
  badRead.readAnswer = STG_E_READFAULT;
  // The bytes do arrive together with the error here, and the error must still win over them.
  badRead.deliverOnFailure = true;
  EXPECT_EQ(DetectStreamFormat(&badRead, &format), STG_E_READFAULT);
  EXPECT_EQ(format, 0u);
}

TEST(DetectStreamFormat, NullArguments) {
  TestStream stream(TextBytes("abc"));
  FormatType format = 99;
  EXPECT_EQ(DetectStreamFormat(nullptr, &format), E_INVALIDARG);
  EXPECT_EQ(DetectStreamFormat(&stream, nullptr), E_INVALIDARG);
}

TEST(ReadStreamByte, ReadsInTurnAndEndsWithOne) {
  TestStream stream(TextBytes("xy"));
  BYTE byte = 0;
  EXPECT_EQ(ReadStreamByte(&stream, &byte), S_OK);
  EXPECT_EQ(byte, 'x');
  EXPECT_EQ(ReadStreamByte(&stream, &byte), S_OK);
  EXPECT_EQ(byte, 'y');
  // The stream itself answers S_OK with nothing delivered, so the end is told from the byte count.
  EXPECT_EQ(ReadStreamByte(&stream, &byte), 1);
  EXPECT_EQ(byte, 0);
}

// With no byte delivered the result is 1, whatever the stream answered. With a byte, an answer
// other than S_OK is passed on and the byte is withheld.
TEST(ReadStreamByte, StreamAnswers) {
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    HRESULT answer;
    bool deliverOnFailure;
    HRESULT expected;
    BYTE byte;
  };
  const Case cases[] = {
      {"a failure with no byte is the end", {'x'}, STG_E_READFAULT, false, 1, 0},
      {"a failure with a byte is passed on", {'x'}, STG_E_READFAULT, true, STG_E_READFAULT, 0},
      {"S_FALSE with a byte keeps the byte out", {'x'}, S_FALSE, false, S_FALSE, 0},
      {"S_FALSE with no byte is the end", {}, S_FALSE, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestStream stream(c.bytes);
    stream.readAnswer = c.answer;
    stream.deliverOnFailure = c.deliverOnFailure;
    // Not zero, so the expected 0 shows that the output is cleared.
    BYTE byte = 0xAA;
    EXPECT_EQ(ReadStreamByte(&stream, &byte), c.expected);
    EXPECT_EQ(byte, c.byte);
  }
}

}  // namespace
