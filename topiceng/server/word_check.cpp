// Mode 6: the words of a sentence that the client's IWordCheck does not know are collected
// into the result list with their base forms, and the text stops after that sentence so that
// the client can take them.
#include <array>
#include <cstring>

#include "analysis/reading.h"
#include "server/engine_core.h"

namespace {

// A word the scanner offers for the check, and one the client knew.
constexpr AdviceFlags kCandidateWord{0x4};
constexpr AdviceFlags kKnownWord{0x1};

constexpr std::size_t kWordBufferSize = 256;
constexpr std::size_t kBaseFormBufferSize = 265;

}  // namespace

bool EngineCore::ChecksWords() const {
  return mode_->mode == MODE_WORD_CHECK && settings_.Has(SETTING_WORD_CHECK) &&
         wordCheck_ != nullptr;
}

int EngineCore::CheckSentenceWords() {
  candidatesFound_ = false;
  const SentenceTokens& tokens = analyzer_->tokens;
  for (std::uint16_t index = tokens.first; index < tokens.count; ++index) {
    TokenRecord& token = analyzer_->Record(index);
    if (!token.adviceFlags.Has(kCandidateWord)) continue;
    std::array<char, kWordBufferSize> word{};
    std::strncpy(word.data(), token.text, word.size() - 1);
    TrimPlural(word.data());
    if (CheckWord(word.data()) == WORD_KNOWN) {
      token.adviceFlags.Add(kKnownWord);
    } else {
      token.adviceFlags.Remove(kKnownWord);
      candidatesFound_ = true;
    }
  }
  if (!candidatesFound_) return GQ_OK;
  const int collected = CollectCandidateWords();
  return collected != GQ_OK ? collected : GQ_WORDS_COLLECTED;
}

int EngineCore::CollectCandidateWords() {
  const SentenceTokens& tokens = analyzer_->tokens;
  for (std::uint16_t index = tokens.first; index < tokens.count; ++index) {
    const TokenRecord& token = analyzer_->Record(index);
    if (!token.adviceFlags.Has(kCandidateWord) || token.adviceFlags.Has(kKnownWord)) continue;
    std::array<char, kBaseFormBufferSize> baseForm{};
    analyzer_->BaseFormCandidates(index, baseForm.data(), baseForm.size());
    if (baseForm[0] == '\0') continue;
    std::unique_ptr<topiclist::ListEntry> entry =
        TopicList::MakeCandidateWord(token.text, baseForm.data());
    if (entry == nullptr) return GQ_NOMEMORY;
    results_->AppendEntry(std::move(entry));
  }
  return GQ_OK;
}
