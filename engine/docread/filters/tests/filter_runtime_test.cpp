/*
 * Drives the filter runtime's free functions against one shared context and checks the word, the
 * reader position and the flags they leave behind. Each test first calls Open, which puts a
 * buffered reader over an in-memory document, ties the context to the fixture's word and resets
 * the state; the calls that follow build on one another, so their order matters. Expected word
 * positions depend on how many bytes were read beforehand, which is why some tests read before
 * they emit. TearDown closes a reader that is still open.
 */
#include "filter_runtime.h"

#include <gtest/gtest.h>

#include <string>

#include "common/buffered_stream.h"
#include "test_streams.h"

namespace {

// A context over a document, as the host prepares it.
class RuntimeTest : public testing::Test {
 protected:
  void Open(const Bytes& document) {
    stream_ = std::make_unique<TestStream>(document);
    ASSERT_TRUE(SUCCEEDED(BufferedStreamOpen(stream_.get(), 16384, &context_.reader)));
    context_.word = &word_;
    context_.unitLevel = 0xCE;
    // The reset also writes to the word, so context_.word has to be set before it.
    ResetFilterState(&context_);
  }
  void TearDown() override {
    // A test may close its reader early and must then set the pointer to null, or it would be
    // closed twice.
    if (context_.reader != nullptr) BufferedStreamClose(context_.reader, 0);
  }
  int Read() { return BufferedStreamReadByte(context_.reader); }
  std::string WordBytes() const {
    return std::string(reinterpret_cast<const char*>(word_.bytes), word_.byteLength);
  }

  std::unique_ptr<TestStream> stream_;
  FilterWord word_{};
  FilterContext context_{};
};

TEST_F(RuntimeTest, SingleBytesStopAt510AndDigitsAreCountedAnyway) {
  Open(Bytes(600, 'a'));
  Read();
  Read();
  EmitByte(&context_, 'a');
  EXPECT_EQ(word_.position, 1u);
  // One byte is in already and 508 follow, so '7' takes the last of the 510 places; '8' is counted
  // but not stored.
  for (int i = 1; i < 509; ++i) EmitByte(&context_, 'a');
  EmitDigit(&context_, '7');
  EXPECT_EQ(word_.byteLength, 510u);
  EmitDigit(&context_, '8');
  EmitByte(&context_, 'b');
  EXPECT_EQ(word_.byteLength, 510u);
  EXPECT_EQ(word_.digitCount, 2u);
  EXPECT_TRUE(WordEndsWithDigit(&context_));
  EndWord(&context_);
  EXPECT_EQ(word_.bytes[510], 0);
}

TEST_F(RuntimeTest, CodePairsAreFramedAndStopBelow507) {
  Open(Bytes(10, 0));
  for (int i = 0; i < 6; ++i) Read();
  // Hiragana (set 37, character 95) starts the word: class 5 is kept as ideograph.
  EmitCodePair(&context_, 37, 95, 2);
  // Six bytes were read and the code took two of them, so it starts at 6 - 2 = 4.
  EXPECT_EQ(word_.position, 4u);
  EXPECT_EQ(context_.scriptClass, ScriptClass::kIdeograph);
  EXPECT_EQ(WordBytes(), std::string("\xF0\x5F\x25\xF0"));
  EXPECT_EQ(word_.doubleByteCount, 1u);
  while (word_.byteLength < 506) EmitByte(&context_, 'x');
  // A framed pair takes four bytes: from 506 it just fits and gives 510, while the next is dropped
  // whole and not counted.
  EmitCodePair(&context_, 1, 0x29, 2);
  EXPECT_EQ(word_.byteLength, 510u);
  EmitCodePair(&context_, 1, 0x29, 2);
  EXPECT_EQ(word_.byteLength, 510u);
  EXPECT_EQ(word_.doubleByteCount, 2u);
}

TEST_F(RuntimeTest, CodesOutsideWordsEndTheWord) {
  Open(Bytes(4, 0));
  EmitCodeOrEndWord(&context_, MakeFilterCode(2, 5));  // a symbol: no word yet, nothing happens
  EXPECT_EQ(word_.flags, 0u);
  EmitCodeOrEndWord(&context_, MakeFilterCode(1, 0x29));
  EXPECT_EQ(word_.byteLength, 4u);
  EmitCodeOrEndWord(&context_, MakeFilterCode(2, 5));
  EXPECT_EQ(word_.flags, FILTER_WORD_COMPLETE);
  EXPECT_EQ(word_.wordNumber, 1u);
  // The word has ended already, so ending it again must not advance the number.
  EndWord(&context_);
  EXPECT_EQ(word_.wordNumber, 1u);
}

TEST_F(RuntimeTest, ScriptChangeEndsTheWordAndStepsBack) {
  Open(Bytes(10, 0));
  Read();
  Read();
  EmitCodePair(&context_, 44, 10, 2);  // an ideograph
  std::uint32_t flags = 0;
  // Hiragana continues a word of ideographs; katakana does not.
  EXPECT_EQ(CheckScriptChange(&context_, -2, MakeFilterCode(37, 95), &flags),
            MakeFilterCode(37, 95));
  EXPECT_EQ(flags, 0u);
  Read();
  Read();
  // Four bytes are read by now; the refused code is answered with 0 and the reader goes back by
  // two, to 2, where the code can be read again.
  EXPECT_EQ(CheckScriptChange(&context_, -2, MakeFilterCode(38, 3), &flags), 0);
  EXPECT_EQ(flags, FILTER_SECTION_END);
  EXPECT_EQ(BufferedStreamTell(context_.reader), 2u);
}

TEST_F(RuntimeTest, LittleEndianReadsAndZeroTerminatedSkips) {
  Open(Bytes{0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 'a', 'b', 0, 'c'});
  EXPECT_EQ(ReadU16LE(&context_), 0x1234);
  EXPECT_EQ(ReadU32LE(&context_), 0x12345678u);
  EXPECT_EQ(SkipZeroTerminated(&context_), 2u);
  // The first skip counted 'a' and 'b' and consumed the zero; now only 'c' is left, with no zero
  // behind it.
  EXPECT_EQ(SkipZeroTerminated(&context_), kSkipHitEnd);
  EXPECT_EQ(ReadU16LE(&context_), 0xFFFF);
}

TEST_F(RuntimeTest, SubDocumentQueueHoldsAHundredRangesInOrder) {
  Open(Bytes(1, 0));
  for (int i = 0; i < 100; ++i) {
    // Checked before each push: the flag shows up once 77 ranges are queued, with 23 places left.
    EXPECT_EQ(context_.filterFlags & FILTER_QUEUE_NEARLY_FULL, i >= 77 ? 2u : 0u) << i;
    ASSERT_EQ(PushSubDocument(&context_, i * 10, i * 10 + 5, static_cast<std::int16_t>(-i)), 1);
  }
  EXPECT_EQ(PushSubDocument(&context_, 1, 2, 3), 0);
  EXPECT_EQ(context_.queueWrite, 99);
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  std::int32_t kind = 0;
  ASSERT_EQ(PopSubDocument(&context_, &start, &end, &kind), 1);
  EXPECT_EQ(start, 0u);
  ASSERT_EQ(PopSubDocument(&context_, &start, &end, &kind), 1);
  EXPECT_EQ(start, 10u);
  EXPECT_EQ(end, 15u);
  EXPECT_EQ(kind, -1);
  // A popped entry does not make room: only an emptied queue starts again.
  EXPECT_EQ(PushSubDocument(&context_, 1, 2, 3), 0);
  // Two ranges are out, so 98 pops empty the queue; the outputs may be null.
  for (int i = 2; i < 100; ++i) ASSERT_EQ(PopSubDocument(&context_, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(PopSubDocument(&context_, &start, &end, &kind), 0);
  EXPECT_EQ(context_.queueRead, kQueueEmpty);
  EXPECT_EQ(context_.queueWrite, kQueueEmpty);
  EXPECT_EQ(PushSubDocument(&context_, 7, 8, 9), 1);
}

TEST_F(RuntimeTest, ResetFilterStateForgetsThePrivateBlock) {
  Open(Bytes(1, 0));
  ASSERT_NE(AllocatePrivateState(&context_, 12), nullptr);
  EXPECT_EQ(*PrivateState<std::uint32_t>(&context_), 0u);
  FreePrivateState(&context_);
  EXPECT_EQ(context_.privateState, nullptr);
  context_.queueValues[1] = 5;
  context_.scriptClass = ScriptClass::kGreek;
  word_.reserved1 = 9;
  ResetFilterState(&context_);
  EXPECT_EQ(word_.primed, 1u);
  EXPECT_EQ(word_.reserved1, 0u);
  EXPECT_EQ(context_.queueValues[1], 0u);
  EXPECT_EQ(context_.scriptClass, ScriptClass::kNone);
}

// A byte table of the kind each callback filter has.
ByteClassTable BreakTable() {
  ByteClassTable table{};
  table['\n'] = BYTE_LINE_END | BYTE_HARD_LINE_END | BYTE_SEPARATOR;
  table['.'] = BYTE_SENTENCE_END | BYTE_SEPARATOR;
  table['P'] = BYTE_PARAGRAPH_END;
  table['F'] = BYTE_FIELD_END;
  table['S'] = BYTE_SECTION_END;
  return table;
}

struct BreakCase {
  const char* name;
  std::uint32_t unitLevel;
  std::string document;  // the first byte is the one reported; the rest follows it
  std::uint32_t flags;
};

TEST_F(RuntimeTest, ReportBreakByUnitLevel) {
  const BreakCase cases[] = {
      {"no breaks at 256", 256, ".\n", 0},
      {"sentence then hard line end", 0xC, ".\n", FILTER_SENTENCE_BREAK | FILTER_PARAGRAPH_BREAK},
      {"sentence then letter", 0xC, ".a", FILTER_SENTENCE_BREAK},
      {"two hard line ends", 0xE, "\n\n", FILTER_LINE_BREAK | FILTER_PARAGRAPH_BREAK},
      {"line end alone", 0xE, "\na", FILTER_LINE_BREAK},
      {"line level not asked", 0xC, "\na", 0},
      {"paragraph end", 0x8, "Pa", FILTER_PARAGRAPH_BREAK},
      {"sentence at the end of the data", 0xC, ".", FILTER_SENTENCE_BREAK | FILTER_DOCUMENT_END},
      {"field end", 0x40, "F", FILTER_FIELD_END},
      {"section end", 0x80, "S", FILTER_SECTION_END},
      {"section end not asked", 0x40, "S", 0},
  };
  const ByteClassTable table = BreakTable();
  for (const BreakCase& c : cases) {
    Open(BytesOf(c.document));
    word_ = FilterWord{};
    // Open sets the level to 0xCE, so the case's level has to be put in afterwards.
    context_.unitLevel = c.unitLevel;
    const int reported = Read();
    // The reported byte is already read and the function looks ahead from there: for a full stop
    // with a line feed behind it, the first gives the sentence break and the hard line end the
    // paragraph break.
    ReportBreak(&context_, table[reported], table);
    EXPECT_EQ(word_.flags, c.flags) << c.name;
    // The look-ahead gives the byte back.
    if (c.document.size() > 1) {
      EXPECT_EQ(BufferedStreamTell(context_.reader), 1u) << c.name;
    }
    // The next Open destroys this stream, so its reader has to be closed before that.
    BufferedStreamClose(context_.reader, 0);
    context_.reader = nullptr;
  }
}

TEST_F(RuntimeTest, EachBreakIsReportedOncePerWord) {
  Open(BytesOf("\n\n"));
  const ByteClassTable table = BreakTable();
  ReportBreak(&context_, table['\n'], table);
  // Clearing the flags does not allow a second report, so what was reported is remembered outside
  // them; EndWord starts that afresh.
  word_.flags = 0;
  ReportBreak(&context_, table['\n'], table);
  EXPECT_EQ(word_.flags, 0u);
  EndWord(&context_);
  ReportBreak(&context_, BYTE_LINE_END, table);
  EXPECT_EQ(word_.flags, FILTER_WORD_COMPLETE | FILTER_LINE_BREAK);
}

}  // namespace
