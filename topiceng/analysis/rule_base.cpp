// The rule base: opening the rule file, the advice entries of a sentence and how they mark the
// tokens they cover.
#include "analysis/rule_base.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "analysis/sentence_analyzer.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "topiceng_runtime/file_object.h"

namespace {

// The word cache's first text goes this far behind the sorted words of the rule file.
constexpr std::uint32_t kCacheFillGap = 102;
constexpr int kEnglish = 0;
constexpr std::uint32_t kNoLemma = 0xFFFF;
constexpr std::size_t kCorrectionLemmas = 5;
// The analyzer shows the first four references; the fifth is read here.
constexpr std::size_t kLastDisplayedReference = 3;
constexpr char kCorrectionSeparator = 0x1F;
constexpr char kTab = '\t';
constexpr char kBlankPlaceholder = 0x19;

// Advice flags that a new entry replaces instead of adding to.
constexpr AdviceFlags kExclusiveAdvice{0x280002};

bool QueryMode(int mode) {
  return mode == 3 || mode == 4 || mode == 6 || mode == 7;
}

struct CategoryBit {
  char letter;
  std::uint32_t bit;
};
constexpr CategoryBit kCategoryBits[] = {{'S', 0x1},   {'R', 0x2},   {'O', 0x4},   {'Y', 0x8},
                                         {'H', 0x10},  {'A', 0x20},  {'D', 0x40},  {'E', 0x80},
                                         {'U', 0x100}, {'X', 0x200}, {'B', 0x400}, {'W', 0x800}};
constexpr char kReplacingCategories[] = "RDEXBW";
constexpr char kAddedCategories[] = "SOHYAU";

bool InSet(const char* set, std::uint16_t category) {
  return category != 0 && category < 0x100 && std::strchr(set, category) != nullptr;
}

void CopyText(char* destination, std::size_t size, const std::string& text) {
  const std::size_t count = std::min(text.size(), size - 1);
  std::memcpy(destination, text.data(), count);
  destination[count] = 0;
}

}  // namespace

RuleBase::RuleBase() : file_(nullptr, &CloseFileObject) {}

RuleBase::~RuleBase() {
  Free();
}

Token RuleBase::TokenAt(int index) const {
  if (analyzer_ == nullptr) return Token();
  return Token(analyzer_->tokens, index);
}

int RuleBase::Mode() const {
  return analyzer_ && analyzer_->links.mode ? static_cast<int>(analyzer_->links.mode->mode) : 0;
}

bool RuleBase::English() const {
  return !analyzer_ || !analyzer_->links.mode ||
         static_cast<int>(analyzer_->links.mode->language) == kEnglish;
}

bool RuleBase::Setting(EngineSettings bit) const {
  return analyzer_ != nullptr && analyzer_->Setting(bit);
}

// ---- Open and close -------------------------------------------------------------------------

int RuleBase::Open(const char* path) {
  if (analyzer_ == nullptr || !analyzer_->AllocateWordCache()) return kNoCacheMemory;
  Free();
  LxmFileName* name = MakeFileName(path);
  if (name == nullptr) return kOpenFailed;
  file_.reset(OpenFileObject(name, FO_READ));
  FreeFileName(name);
  if (!file_) return kOpenFailed;
  if (!LoadSections()) return kReadFailed;
  RestoreHeaderText();
  if (English() && !analyzer_->BindBuiltinWords()) return kBuiltinWordMissing;
  return kOpened;
}

// The sections are read and checked, and the word cache learns where its own texts go.
bool RuleBase::LoadSections() {
  if (!file_sections_.Load(file_.get())) return false;
  if (analyzer_ != nullptr) {
    analyzer_->rules = &file_sections_;
    analyzer_->poolCapacity = file_sections_.PoolFileSize() + rule_file::kPoolGrowth;
    analyzer_->poolFill = file_sections_.SortedWordsEnd() + kCacheFillGap;
    analyzer_->addedRegionStart = analyzer_->poolFill;
  }
  return true;
}

void RuleBase::RestoreHeaderText() {
  file_sections_.RestoreHeaderText();
}

void RuleBase::Free() {
  Clear();
  file_.reset();
}

void RuleBase::Clear() {
  file_sections_.Clear();
  if (analyzer_ != nullptr && analyzer_->rules == &file_sections_) analyzer_->rules = nullptr;
}

int RuleBase::PrepareAdviceBuffer() {
  workBuffer_.reset(new (std::nothrow) char[kAdviceBufferSize]());
  return workBuffer_ ? 0 : kNoBufferMemory;
}

void RuleBase::ReleaseAdviceBuffer() {
  workBuffer_.reset();
}

int RuleBase::BindAdviceBuffer() {
  return workBuffer_ ? 0 : kNoBufferMemory;
}

// ---- Advice entries -------------------------------------------------------------------------

int RuleBase::ProcessSentence(int mode, int argument) {
  ClearAdvice();
  const int status = MatchSentence(mode, argument);
  if (status == 0) ApplyAdvice(mode);
  return status;
}

void RuleBase::ResetAdvice() {
  adviceCount_ = 0;
  if (workBuffer_) workBuffer_[0] = 0;
}

void RuleBase::ClearAdvice() {
  entries_.fill(AdviceEntry{});
  adviceCount_ = 0;
}

void RuleBase::PushAdvice(std::uint32_t textOffset, int start, int end, std::uint8_t category,
                          AdviceFlags flags) {
  if (adviceCount_ >= static_cast<int>(kAdviceEntryLimit)) return;
  // An edge of the range on a blank record moves inward, onto a token with a text.
  if (end != 0) {
    if (*TokenAt(start)->text == 0) start += 1;
    if (*TokenAt(end)->text == 0) end += end < 0 ? 1 : -1;
  }
  AdviceEntry& entry = entries_[static_cast<std::size_t>(adviceCount_)];
  entry = AdviceEntry{};
  entry.start = static_cast<std::int16_t>(start);
  entry.end = static_cast<std::int16_t>(end);
  entry.category = category;
  entry.flags = flags;
  entry.anchor = match_.anchor;
  entry.textOffset = textOffset;
  ++adviceCount_;
}

bool RuleBase::IsReplacingCategory(const AdviceEntry& entry) {
  return InSet(kReplacingCategories, entry.category);
}

bool RuleBase::IsAddedCategory(const AdviceEntry& entry) {
  return InSet(kAddedCategories, entry.category);
}

// The bit of the category of the entry the token's advice comes from (its adviceIndex, which
// GetAdviceText moves to the entry whose text it gives).
std::uint32_t RuleBase::AdviceCategoryBits(int token) const {
  const std::uint8_t index = TokenAt(token)->adviceIndex;
  if (index == kNoAdvice || index >= adviceCount_) return 0;
  const std::uint16_t category = entries_[index].category;
  for (const CategoryBit& c : kCategoryBits) {
    if (category == static_cast<std::uint8_t>(c.letter)) return c.bit;
  }
  return 0;
}

void RuleBase::ApplyAdvice(int mode) {
  if (analyzer_ == nullptr || !analyzer_->Loaded()) return;
  const SentenceTokens& tokens = analyzer_->tokens;
  for (int t = tokens.first; t < tokens.count; ++t) {
    if (mode >= 0 && mode <= 2 && topicAdviceHook) topicAdviceHook(t);
    if ((mode == 3 || mode == 4) && queryAdviceHook) queryAdviceHook(t);
    if (mode == 6 && !English()) BuildCorrectionAdvice(t);
  }
  const bool corrections = Setting(SETTING_CORRECTIONS);
  for (int i = 0; i < adviceCount_; ++i) {
    AdviceEntry& entry = entries_[static_cast<std::size_t>(i)];
    bool correctionForm = false;
    if (corrections && entry.category == ADVICE_EITHER) {
      correctionForm = mode == 4 || mode == 6;
      entry.category = static_cast<unsigned char>(correctionForm ? 'R' : 'S');
    }
    MarkCoveredTokens(entry, mode);
    Token anchor = TokenAt(entry.anchor);
    if (!anchor.InSentence() || *anchor->text == 0) continue;
    if (!ReadAdviceText(entry, i, correctionForm)) return;
  }
}

// Every token of the entry's range gains its flags; in the query modes a token linked into a
// phrase only when a later token of the range names it as its head.
void RuleBase::MarkCoveredTokens(AdviceEntry& entry, int mode) {
  for (int t = entry.start; t <= entry.end; ++t) {
    Token token = TokenAt(t);
    if (QueryMode(mode) && token->parseLink != 0) {
      bool namedAsHead = false;
      for (int later = t + 1; later <= entry.end; ++later) {
        if (TokenAt(later)->phraseHead == t) namedAsHead = true;
      }
      if (!namedAsHead) {
        entry.anchor = kNoAnchor;
        continue;
      }
    }
    if (token->adviceFlags.Has(kExclusiveAdvice) && entry.flags.Has(kExclusiveAdvice)) {
      token.Remove(kExclusiveAdvice);
    }
    token.Add(entry.flags);
  }
}

// Reads the entry's advice line when the settings ask for it. False when the file cannot be
// positioned at the line, which ends the sentence's advice.
bool RuleBase::ReadAdviceText(AdviceEntry& entry, int number, bool correctionForm) {
  if (entry.textOffset == 0) return true;
  const bool corrections = Setting(SETTING_CORRECTIONS);
  if (!corrections && !Setting(SETTING_RULE_LOOKUP)) return true;
  AdviceLine line;
  if (!RuleFile::ReadAdviceLine(file_.get(), entry.textOffset, line)) return false;
  if (!corrections) return true;
  const bool grouped = IsReplacingCategory(entry) || IsAddedCategory(entry);
  if (!((grouped && line.keyEnded) || entry.category == ADVICE_CORRECTION)) return true;
  std::string text;
  if (correctionForm) {
    text = CorrectionPrefix(entry);
    std::replace(line.text.begin(), line.text.end(), kTab, kCorrectionSeparator);
  }
  text += line.text;
  if (line.text.size() <= 1) return true;
  CopyText(entry.text, sizeof entry.text, text);
  if (entry.category == ADVICE_CORRECTION) return true;
  for (int t = entry.start; t <= entry.end; ++t) {
    TokenAt(t).Modify(
        [number](TokenRecord& r) { r.adviceIndex = static_cast<std::uint8_t>(number); });
  }
  return true;
}

int RuleBase::GetAdviceText(int token, char* out) {
  if (!Setting(SETTING_CORRECTIONS)) return 0;
  Token t = TokenAt(token);
  if (!t.Exists() || t->adviceIndex == kNoAdvice) return 0;
  std::string joined;
  int remembered = -1;
  std::string rememberedText;
  int last = -1;
  for (int i = 0; i < adviceCount_; ++i) {
    const AdviceEntry& entry = entries_[static_cast<std::size_t>(i)];
    if (entry.end != token || entry.text[0] == 0) continue;
    std::string text = entry.text;
    if (IsReplacingCategory(entry)) {
      text = text.substr(0, text.find(kTab));
      if (remembered < 0) {
        remembered = i;
        rememberedText = text;
      }
    }
    const std::size_t added = text.size() + (joined.empty() ? 0 : 1);
    if (joined.size() + added >= kJoinedAdviceLimit) continue;
    if (!joined.empty()) joined += kTab;
    joined += text;
    last = i;
  }
  if (remembered >= 0 && joined != rememberedText) {
    joined = rememberedText;
    last = remembered;
  }
  if (last >= 0)
    t.Modify([last](TokenRecord& r) { r.adviceIndex = static_cast<std::uint8_t>(last); });
  if (QueryMode(Mode()) && Setting(SETTING_RULE_TERMS)) {
    std::replace(joined.begin(), joined.end(), ' ', kBlankPlaceholder);
  }
  CopyText(out, kJoinedAdviceLimit, joined);
  return 1;
}

// ---- Corrections of mode 6 ------------------------------------------------------------------

// A word of another language gets the distinct texts of its lemmas as a correction entry.
void RuleBase::BuildCorrectionAdvice(int index) {
  Token token = TokenAt(index);
  if (*token->text == 0 || token->wordClass.Empty() || token->wordClass.Has(INSERTED) ||
      token->wordClass.Has(PUNCT) || token->lemmaRefs[1] == kNoLemma) {
    return;
  }
  std::string list;
  std::vector<std::uint32_t> seen;
  for (std::size_t slot = 0; slot < kCorrectionLemmas; ++slot) {
    const std::uint32_t reference = token->lemmaRefs[slot];
    if (reference == kNoLemma) break;
    if (std::find(seen.begin(), seen.end(), reference) != seen.end()) continue;
    seen.push_back(reference);
    if (slot <= kLastDisplayedReference) {
      char display[kAdviceTextSize] = {};
      analyzer_->DisplayText(display, sizeof display, static_cast<std::uint16_t>(index),
                             static_cast<int>(slot));
      list += display;
    } else {
      list += LemmaText(token, reference);
    }
    list += kCorrectionSeparator;
  }
  if (list.empty()) return;
  list.pop_back();
  const int count = adviceCount_;
  const std::int32_t anchor = match_.anchor;
  match_.anchor = index;
  PushAdvice(0, index, index, ADVICE_CORRECTION, AdviceFlags());
  match_.anchor = anchor;
  if (adviceCount_ == count) return;
  CopyText(entries_[static_cast<std::size_t>(count)].text, kAdviceTextSize, list);
  token.Modify([count](TokenRecord& r) { r.adviceIndex = static_cast<std::uint8_t>(count); });
}

// The word a correction is written for: the token's own text when it stands as an adverb or
// as a noun before another noun, else the text of its first lemma.
std::string RuleBase::CorrectionPrefix(const AdviceEntry& entry) const {
  Token token = TokenAt(entry.start);
  const WordClass chosen = token->chosenClass;
  const bool participle =
      token->wordClass.Has(WC_VERB_PARTICIPLE) || token->wordClass.Has(WC_VERB_ING);
  constexpr WordClass kOtherThanAdverb = WC_MASK & ~WC_ADVERB;
  static_assert(kOtherThanAdverb.Bits() == 0x48FF0E7E);
  const bool loneAdverb = chosen.Has(WC_ADVERB) && !chosen.Has(kOtherThanAdverb);
  const bool nounBeforeNoun = chosen.Has(WC_NOUN) && token->phraseHead != entry.start &&
                              !token->wordClass2.Has(WC2_NAME) &&
                              token.After()->chosenClass.Has(WC_NOUN);
  std::string prefix;
  if (!participle && (loneAdverb || nounBeforeNoun)) {
    prefix = token->text;
  } else {
    char display[kAdviceTextSize] = {};
    analyzer_->DisplayText(display, sizeof display, static_cast<std::uint16_t>(entry.start), 0);
    prefix = display;
  }
  prefix += kCorrectionSeparator;
  return prefix;
}
