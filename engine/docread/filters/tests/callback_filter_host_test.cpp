/*
 * Runs a small sample filter, made of open, close and main callbacks, through OpenCallbackFilter
 * and checks the tokens that come out. The main callback consumes one byte per call and turns it
 * into emitted characters, word ends and breaks; the host is left to build the text, flags,
 * trailing blanks and positions. Since the callbacks are plain functions, they record what they
 * saw in the global sampleLog, which the fixture clears before each test. The remaining tests
 * cover the prepared context, failed opens, Reset and the references held.
 */
#include "callback_filter_host.h"

#include <gtest/gtest.h>

#include "common/buffered_stream.h"
#include "fake_character_info.h"
#include "filter_factory.h"
#include "filter_results.h"
#include "filter_runtime.h"
#include "test_streams.h"
#include "token_reader.h"

namespace {

// A callback filter over plain bytes: letters and digits make words, bytes above 0x7F go
// through the code page, byte 0x01 stands for a code the host turns into a blank, and "#"
// moves the words after it into the subject field.
constexpr std::uint8_t kBlankCodeByte = 0x01;
constexpr std::uint32_t kSubjectField = 46;

// Bytes not set here keep class 0 and pass without effect unless SampleMain tests for their value,
// as it does for 0x01 and '#'. In the letter loop, c - 32 is the capital: 'a' is 97 and 'A' is 65.
ByteClassTable SampleTable() {
  ByteClassTable table{};
  for (int c = 'a'; c <= 'z'; ++c) table[c] = table[c - 32] = BYTE_LETTER;
  for (int c = '0'; c <= '9'; ++c) table[c] = BYTE_DIGIT;
  for (int c = 0x80; c <= 0xFF; ++c) table[c] = BYTE_UPPER_HALF;
  table[' '] = BYTE_SEPARATOR;
  table['\n'] = BYTE_LINE_END | BYTE_HARD_LINE_END | BYTE_SEPARATOR;
  table['.'] = BYTE_SENTENCE_END | BYTE_SEPARATOR;
  return table;
}
const ByteClassTable kSampleTable = SampleTable();

struct SampleLog {
  int opens = 0;
  int closes = 0;
  int openAnswer = FILTER_OPENED;
  FilterContext seen{};
};
SampleLog sampleLog;

int SampleOpen(FilterContext* context) {
  ++sampleLog.opens;
  // Copied before ResetFilterState, so that the log shows the context as the host prepared it and
  // not as the filter left it.
  sampleLog.seen = *context;
  ResetFilterState(context);
  return sampleLog.openAnswer;
}

void SampleClose(FilterContext*) {
  ++sampleLog.closes;
}

void SampleMain(FilterContext* context) {
  FilterWord* word = context->word;
  const int byte = BufferedStreamReadByte(context->reader);
  if (byte < 0) {
    // A word still open at the end of the data is ended first, and the document end is flagged
    // only by a later call that finds no word open. Flagging both at once would mix the last word
    // with the end token.
    if (word->byteLength > 0) {
      EndWord(context);
    } else {
      word->flags |= FILTER_DOCUMENT_END;
    }
    return;
  }
  const ByteClass byteClass = kSampleTable[byte];
  if ((byteClass & BYTE_LETTER) != 0) EmitByte(context, static_cast<std::uint8_t>(byte));
  if ((byteClass & BYTE_DIGIT) != 0) EmitDigit(context, static_cast<std::uint8_t>(byte));
  if (byte == kBlankCodeByte) EmitCodePair(context, 12, 1, 1);
  if (byte == '#') word->fieldId = kSubjectField;
  if ((byteClass & BYTE_UPPER_HALF) != 0) {
    const FilterCharCode code = context->charset->MapToFilterCode(static_cast<std::uint16_t>(byte));
    // An upper-half byte whose mapped code is not a word code acts as a delimiter: it ends an open
    // word but reports no break.
    if (IsWordCode(FilterCodeSet(code), FilterCodeCharacter(code))) {
      EmitCodePair(context, FilterCodeSet(code), FilterCodeCharacter(code), 1);
    } else if (word->byteLength > 0) {
      EndWord(context);
    }
  }
  if ((byteClass & BYTE_SEPARATOR) != 0) {
    // The word is ended before its break is reported. Separators that follow with no word open,
    // such as the newline after "words.", still report theirs.
    if (word->byteLength > 0) EndWord(context);
    ReportBreak(context, byteClass, kSampleTable);
  }
}

constexpr FilterCallbacks kSample{SampleOpen, SampleClose, SampleMain};

class CallbackFilterHostTest : public testing::Test {
 protected:
  void SetUp() override { sampleLog = SampleLog{}; }

  HRESULT Open(const std::string& document, FormatType format = FMT_RTF,
               const FilterCallbacks& callbacks = kSample) {
    // The old filter holds references to the old stream, so it has to go before the next line
    // destroys that stream.
    filter_.reset();
    stream_ = std::make_unique<TestStream>(document);
    return OpenCallbackFilter(kTestLatin1, &params_, format, stream_.get(), &info_, nullptr,
                              callbacks, &filter_);
  }

  WordStreamParams params_{0x1, 0x2, 0x104, 0};
  FakeCharacterInfo info_;
  std::unique_ptr<TestStream> stream_;
  // Declared after stream_ and info_, so that it is destroyed before them; the filter still uses
  // both when it closes.
  WordFilterPtr filter_;
  TokenReader reader_;
};

TEST_F(CallbackFilterHostTest, WordsCarryBreaksTrailingAndPositions) {
  ASSERT_EQ(Open("Two words.\nnext 42"), S_OK);
  const std::vector<Token> tokens = reader_.All(*filter_);
  ASSERT_EQ(tokens.size(), 5u);
  struct Expected {
    const char16_t* text;
    std::uint32_t flags;
    const char16_t* trailing;
    std::uint32_t position;
    std::uint32_t digits;
  };
  // Positions are the byte offsets of the first characters: "Two " takes 0 to 3, so "words" starts
  // at 4, and the newline at 10 puts "next" at 11. The newline shows up as a blank in the trailing
  // text.
  const Expected expected[] = {
      {u"Two", TOKEN_WORD_COMPLETE, u" ", 0, 0},
      {u"words", TOKEN_WORD_COMPLETE | TOKEN_SENTENCE_BREAK | TOKEN_PARAGRAPH_BREAK, u". ", 4, 0},
      // The line break of the newline is reported in the call that delivers the next word.
      {u"next", TOKEN_WORD_COMPLETE | TOKEN_LINE_BREAK, u" ", 11, 0},
      {u"42", TOKEN_WORD_COMPLETE, u" ", 16, 2},
  };
  // Only the four words are compared here; the fifth token is the end and is checked below. Word
  // numbers start at 1.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(tokens[i].text, expected[i].text) << i;
    EXPECT_EQ(tokens[i].flags, expected[i].flags) << i;
    EXPECT_EQ(tokens[i].trailing, expected[i].trailing) << i;
    EXPECT_EQ(tokens[i].position, expected[i].position) << i;
    EXPECT_EQ(tokens[i].digitCount, expected[i].digits) << i;
    EXPECT_EQ(tokens[i].wordNumber, i + 1) << i;
    EXPECT_EQ(tokens[i].result, 0) << i;
  }
  EXPECT_EQ(tokens[0].charClass, 0x02u);
  EXPECT_EQ(tokens[4].flags, TOKEN_END);
  EXPECT_TRUE(tokens[4].text.empty());
  EXPECT_EQ(tokens[4].result, 1);
}

// The letters "caf" are emitted as single bytes and 0xE9 as a code pair, which is why just one
// double-byte character is counted. The '#' emits nothing itself; it only changes the field for
// the "x" behind it.
TEST_F(CallbackFilterHostTest, CodePairsAreConvertedThroughSet30) {
  ASSERT_EQ(Open("caf\xE9 #x"), S_OK);
  const Token cafe = reader_.Next(*filter_);
  EXPECT_EQ(cafe.text, u"caf\u00E9");
  EXPECT_EQ(cafe.doubleByteCount, 1u);
  EXPECT_EQ(cafe.fieldId, 0u);
  const Token subject = reader_.Next(*filter_);
  EXPECT_EQ(subject.text, u"x");
  EXPECT_EQ(subject.fieldId, kSubjectField);
}

TEST_F(CallbackFilterHostTest, AHostBlankCutsTheWord) {
  // The literal is split because a hex escape takes every hex digit that follows: "\x01ab" would
  // be read as one escape rather than as byte 0x01 and two letters.
  ASSERT_EQ(Open("\x01"
                 "ab\x01\x01"
                 "cd9.\x01"),
            S_OK);
  const std::vector<Token> tokens = reader_.All(*filter_);
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[0].text, u"ab");
  EXPECT_EQ(tokens[0].flags, TOKEN_WORD_COMPLETE);
  EXPECT_EQ(tokens[0].trailing, u" ");
  EXPECT_EQ(tokens[0].doubleByteCount, 0u);
  EXPECT_EQ(tokens[1].text, u"cd9");
  EXPECT_EQ(tokens[1].flags, TOKEN_WORD_COMPLETE | TOKEN_SENTENCE_BREAK);
  EXPECT_EQ(tokens[1].trailing, u". ");
  EXPECT_EQ(tokens[1].digitCount, 1u);
  // SampleMain calls EndWord only at the '.', so to the filter "ab", the blanks and "cd9" are one
  // word. The host cuts it into two tokens that share the number, drops the leading blank and
  // folds the two in the middle into one trailing blank.
  EXPECT_EQ(tokens[1].wordNumber, tokens[0].wordNumber);
  // A word of nothing but the blank code is delivered empty.
  EXPECT_TRUE(tokens[2].text.empty());
  EXPECT_EQ(tokens[2].flags, TOKEN_WORD_COMPLETE);
  EXPECT_EQ(tokens[3].flags, TOKEN_END);
}

// The unsupported flag is expected to be stripped from the format before the filter sees it, and
// filter flags of 0x10 to arrive as 0x410, with 0x400 added.
TEST_F(CallbackFilterHostTest, TheHostPreparesTheContext) {
  params_.filterFlags = 0x10;
  ASSERT_EQ(Open("x", FMT_FLAG_UNSUPPORTED | FMT_KVZ_DOC_0_1), S_OK);
  const FilterContext& seen = sampleLog.seen;
  EXPECT_EQ(seen.unitFlags, 0x1u);
  EXPECT_EQ(seen.unitLevel, 0xEu);
  EXPECT_EQ(seen.ngramLength, 0x04);
  EXPECT_EQ(seen.filterFlags, 0x410u);
  EXPECT_EQ(seen.formatType, FMT_KVZ_DOC_0_1);
  EXPECT_EQ(seen.primed, 1u);
  EXPECT_EQ(seen.charset->GetCodePage(), 1252);
  EXPECT_NE(seen.reader, nullptr);
  EXPECT_EQ(seen.queueWrite, 0);
}

TEST_F(CallbackFilterHostTest, OpenFailuresAreReportedAndCloseStillRuns) {
  const int refusals[] = {FILTER_UNREADABLE, FILTER_UNREADABLE_HEADER, FILTER_NO_MEMORY};
  for (int refusal : refusals) {
    // Clears the log for each refusal, as the fixture does this only once per test; otherwise the
    // count of closes would run on to 2 and 3.
    SetUp();
    sampleLog.openAnswer = refusal;
    EXPECT_EQ(Open("text"), E_UNEXPECTED) << refusal;
    EXPECT_EQ(filter_, nullptr);
    EXPECT_EQ(sampleLog.closes, 1) << refusal;
    // A refused open must give back every reference it took, leaving the one that each test object
    // starts with.
    EXPECT_EQ(stream_->references, 1u) << refusal;
    EXPECT_EQ(info_.references, 1u) << refusal;
  }
}

TEST_F(CallbackFilterHostTest, MissingCallbacksOrStreamFailTheOpen) {
  EXPECT_EQ(Open("text", FMT_RTF, FilterCallbacks{SampleOpen, SampleClose, nullptr}), E_UNEXPECTED);
  // Still 0, because both missing callbacks and a missing stream are turned down before the open
  // callback runs.
  EXPECT_EQ(sampleLog.opens, 0);
  EXPECT_EQ(OpenCallbackFilter(kTestLatin1, &params_, FMT_RTF, nullptr, &info_, nullptr, kSample,
                               &filter_),
            BSTREAM_E_NO_STREAM);
  EXPECT_EQ(sampleLog.opens, 0);
}

// Reset closes the filter and opens it again on the same stream, hence one close and two opens,
// and positions count from 0 once more.
TEST_F(CallbackFilterHostTest, ResetReadsFromTheStartAgain) {
  ASSERT_EQ(Open("one two three"), S_OK);
  reader_.Next(*filter_);
  reader_.Next(*filter_);
  ASSERT_EQ(filter_->Reset(), S_OK);
  EXPECT_EQ(sampleLog.closes, 1);
  EXPECT_EQ(sampleLog.opens, 2);
  const Token first = reader_.Next(*filter_);
  EXPECT_EQ(first.text, u"one");
  EXPECT_EQ(first.position, 0u);
  sampleLog.openAnswer = FILTER_NO_MEMORY;
  // On Reset a filter that runs out of memory is reported as E_OUTOFMEMORY, whereas the same
  // answer at the first open gives E_UNEXPECTED.
  EXPECT_EQ(filter_->Reset(), E_OUTOFMEMORY);
}

TEST_F(CallbackFilterHostTest, ReleasesWhatItHolds) {
  ASSERT_EQ(Open("word"), S_OK);
  // Only a lower bound is checked for the stream, while info_ must count exactly 2: its own
  // reference and one held for the filter.
  EXPECT_GT(stream_->references, 1u);
  EXPECT_EQ(info_.references, 2u);
  filter_.reset();
  EXPECT_EQ(stream_->references, 1u);
  EXPECT_EQ(info_.references, 1u);
  EXPECT_EQ(sampleLog.closes, 1);
}

}  // namespace
