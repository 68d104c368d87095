/*
 * Turns short test notations into scripted token records, plays them back as a word stream, and
 * runs the text scan over them with a compiled query. ScanBench compiles once and keeps the block,
 * parameters and context for all its scans; each scan resets the state and builds a fresh stream.
 * The stream and the context share one parameter block, so a change to the requested breaks during
 * a scan affects the records still to come.
 */
#include "scan_fixtures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Flag bits that reach the reader only when the unit level asks for them.
constexpr std::uint32_t kReportedBreaks = 0x1CE;

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

std::vector<ScriptedRecord> StreamRecords(const std::string& text) {
  std::vector<ScriptedRecord> records;
  for (std::string word : Words(text)) {
    if (word == "|") {
      // The mark changes the record before it and adds none of its own, so at the start of a text
      // it does nothing.
      if (!records.empty()) records.back().flags |= TOKEN_PARAGRAPH_BREAK | TOKEN_SENTENCE_BREAK;
      continue;
    }
    ScriptedRecord record;
    record.flags = TOKEN_WORD_COMPLETE;
    const std::size_t colon = word.find(':');
    // "5:smith." gives field 5, the word smith and a sentence break. A leading colon stays part of
    // the word; otherwise the text before the colon must begin with a number, or stoul throws.
    if (colon != std::string::npos && colon > 0) {
      record.field = static_cast<std::uint32_t>(std::stoul(word.substr(0, colon)));
      word = word.substr(colon + 1);
    }
    // A full stop standing alone is kept as a word.
    if (word.size() > 1 && word.back() == '.') {
      word.pop_back();
      record.flags |= TOKEN_SENTENCE_BREAK;
    }
    record.text = Wide(word);
    records.push_back(record);
  }
  return records;
}

}  // namespace

std::vector<ScriptedRecord> PlainDocument(const std::string& text) {
  std::vector<ScriptedRecord> records = StreamRecords(text);
  // An empty text still needs one record to carry the end flag and the final answer.
  if (records.empty()) records.emplace_back();
  records.back().flags |= TOKEN_END;
  records.back().result = WORDSTREAM_S_END;
  return records;
}

std::vector<ScriptedRecord> CompoundDocument(const std::vector<std::string>& streams) {
  std::vector<ScriptedRecord> records;
  for (const std::string& text : streams) {
    std::vector<ScriptedRecord> stream = StreamRecords(text);
    // A stream without words has no last record to mark, so it adds nothing, not even an end.
    if (stream.empty()) continue;
    stream.back().flags |= TOKEN_END;
    records.insert(records.end(), stream.begin(), stream.end());
  }
  ScriptedRecord end;
  end.flags = TOKEN_DOCUMENT_END;
  end.result = WORDSTREAM_S_END;
  records.push_back(end);
  return records;
}

HRESULT ScriptedWordStream::Next() {
  ++reads;
  TokenBuffer& token = *token_;
  // The token is cleared first, so a record without a word does not show the previous word again.
  token.fieldId = 0;
  token.flags = 0;
  token.text[0] = 0;
  token.length = 0;
  if (next_ >= records_.size()) {
    // A stream that fails says nothing of its end.
    if (afterEnd == WORDSTREAM_S_END) token.flags = TOKEN_END;
    return afterEnd;
  }
  const ScriptedRecord& record = records_[next_++];
  const std::uint32_t asked = params_->unitLevel == kUnitLevelNoBreaks ? 0 : params_->unitLevel;
  // Breaks not asked for are removed and all other flags pass: if only 0x2 is asked for, the bits
  // of 0x1CC are dropped.
  token.flags = record.flags & ~(kReportedBreaks & ~asked);
  token.fieldId = record.field;
  if (!record.text.empty()) {
    std::copy(record.text.begin(), record.text.end(), token.text);
    token.text[record.text.size()] = 0;
    token.length = static_cast<std::uint16_t>(record.text.size());
    // Only records with a word advance the number, so empty records leave no gap.
    token.wordNumber = ++wordNumber_;
  }
  return record.result;
}

ScanBench::ScanBench(const std::string& query, std::uint32_t callerFlags,
                     ICharacterInfo* characters, std::uint16_t level)
    : ScanBench(Wide(query), callerFlags, characters, level) {}

ScanBench::ScanBench(const std::u16string& query, std::uint32_t callerFlags,
                     ICharacterInfo* characters, std::uint16_t level)
    : compiled_(Compile(query, level, callerFlags)), token_(std::make_unique<TokenBuffer>()) {
  EXPECT_EQ(compiled_.status, QUERY_S_OK);
  // The expectation above does not stop the constructor, so a failed compile must leave before the
  // block is read.
  if (compiled_.block == nullptr) return;
  params_.unitFlags = compiled_->nodes->flags;
  params_.unitLevel = compiled_->unitGroups->unitMask;
  params_.ngramLength = 4;
  context_.query = compiled_.block;
  context_.params = &params_;
  context_.sink = &sink;
  context_.characters = characters;
}

ScanBench::~ScanBench() {
  // The scan state hangs on the block, so it is freed here, before the members are destroyed.
  if (compiled_.block != nullptr) FreeScanState(compiled_.block);
}

ScanRun ScanBench::Scan(std::vector<ScriptedRecord> records, ULONG forcedField) {
  ResetScanState(compiled_.block);
  *token_ = TokenBuffer{};
  // Each document starts without the extra breaks, whatever the scan before it left in the shared
  // parameters.
  params_.unitLevel &= ~kScanExtraBreaks;
  ScriptedWordStream stream(token_.get(), &params_, std::move(records));
  ScanRun run;
  run.result = ScanWordStream(&stream, token_.get(), &context_, forcedField);
  run.score = context_.score;
  run.reads = stream.reads;
  run.requests = stream.requests;
  return run;
}
