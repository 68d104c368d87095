#include "language_identifier.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <iterator>

#include "language_table.h"

namespace {

// Word delimiters. The apostrophe is none: it belongs to the word, as in "l'un" or "don't".
constexpr char16_t kDelimiters[] = {
    u' ', 0x000D, 0x000A, 0x0009, 0x2028, u',', 0x201A, u'.',   u';', u':',  u'!', u'?',
    u')', u']',   u'}',   0x00B7, 0x00B5, u'(', 0x00BF, 0x00A1, u'_', u'-',  u'"', u'<',
    u'>', u'0',   u'1',   u'2',   u'3',   u'4', u'5',   u'6',   u'7', u'8',  u'9', u'@',
    u'#', u'$',   u'%',   u'^',   u'&',   u'*', u'+',   u'=',   u'|', u'\\', u'/'};
static_assert(std::size(kDelimiters) == 47);

constexpr char16_t kLastAscii = 0x007F;
constexpr int kLettersKept = 3;
constexpr int kHighestAverage = 99;
// Shares are whole percentages.
constexpr int kPercent = 100;
// The bonus of a candidate language whose characteristic characters or final letters occur.
constexpr int kSpecialBonus = 65;
// A text is in Latin script when at most this percentage of its characters lie above ASCII.
constexpr std::uint64_t kLatinScriptMaxShare = 20;
// Fewer trigrams than this are not enough text to tell a language.
constexpr std::uint64_t kLeastTrigrams = 3;

// Every character of a text is tested, so the delimiters are looked up in a table.
constexpr char16_t kHighestDelimiter =
    *std::max_element(std::begin(kDelimiters), std::end(kDelimiters));
constexpr auto kDelimiterTable = [] {
  std::array<bool, kHighestDelimiter + 1> table{};
  for (char16_t ch : kDelimiters) table[ch] = true;
  return table;
}();

bool IsDelimiter(char16_t ch) {
  return ch <= kHighestDelimiter && kDelimiterTable[ch];
}

// Few characters are some language's characteristic one; the others need not be looked for in
// every language's list.
const std::bitset<0x10000>& CharacteristicCharacters() {
  static const std::bitset<0x10000> marked = [] {
    std::bitset<0x10000> bits;
    for (const IdentifiedLanguage& language : IdentifiedLanguages()) {
      for (char16_t ch : language.characteristic) bits.set(ch);
    }
    return bits;
  }();
  return marked;
}

char16_t LowerAsciiLetter(char16_t ch) {
  return (ch >= u'A' && ch <= u'Z') ? ch - u'A' + u'a' : ch;
}

void KeepLetter(Trigram& trigram, int& kept, char16_t letter) {
  if (kept < kLettersKept) {
    trigram[kept++] = letter;
    return;
  }
  trigram[0] = trigram[1];
  trigram[1] = trigram[2];
  trigram[2] = letter;
}

char16_t CharacterCode(unsigned char byte) {
  return byte;
}
char16_t CharacterCode(char16_t unit) {
  return unit;
}

// A trigram's score for one language, as a share of the points the trigram gives out in all.
int ShareOf(int entry, int points) {
  return entry >= 0 ? entry * kPercent / points : entry;
}

int PointsGivenOut(const TrigramScores& entries) {
  int points = 0;
  for (std::int8_t entry : entries) {
    if (entry > 0) points += entry;
  }
  return points;
}

int RunningAverage(int share, int average, std::int64_t count) {
  const std::int64_t next = (share + static_cast<std::int64_t>(average) * count) / (count + 1);
  return static_cast<int>(std::min<std::int64_t>(next, kHighestAverage));
}

}  // namespace

int LanguageIdentifier::Reset() {
  text_a_ = cursor_a_ = nullptr;
  text_w_ = cursor_w_ = nullptr;
  reset_pending_ = true;
  final_ = true;
  status_ = LanguageStatus::kIdentified;
  best_ = kNoLanguage;
  return 0;
}

LanguageStatus LanguageIdentifier::IdentifyW(const char16_t* text, int& index, int maximum) {
  SetTextW(text, true, true);
  maximum_trigrams_ = maximum;
  return ResultW(index);
}

LanguageStatus LanguageIdentifier::IdentifyA(const char* text, int& index, int maximum) {
  SetTextA(text, true, true);
  maximum_trigrams_ = maximum;
  return ResultA(index);
}

LanguageStatus LanguageIdentifier::Identify(int& index, int maximum) {
  maximum_trigrams_ = maximum;
  if (text_a_ != nullptr) return ResultA(index);
  if (text_w_ != nullptr) return ResultW(index);
  best_ = index = kNoLanguage;
  return status_ = LanguageStatus::kNoText;
}

void LanguageIdentifier::SetTextW(const char16_t* text, bool reset, bool final) {
  text_w_ = cursor_w_ = text;
  text_a_ = cursor_a_ = nullptr;
  reset_pending_ = reset;
  final_ = final;
}

void LanguageIdentifier::SetTextA(const char* text, bool reset, bool final) {
  text_a_ = cursor_a_ = reinterpret_cast<const unsigned char*>(text);
  text_w_ = cursor_w_ = nullptr;
  reset_pending_ = reset;
  final_ = final;
}

LanguageStatus LanguageIdentifier::ResultW(int& index) {
  return Result(text_w_, cursor_w_, true, index);
}

LanguageStatus LanguageIdentifier::ResultA(int& index) {
  return Result(text_a_, cursor_a_, false, index);
}

const char* LanguageIdentifier::StatusMessage(LanguageStatus status) {
  static constexpr const char* kMessages[] = {"",
                                              "Invalid input (NULL)",
                                              "Unicode text is not supported",
                                              "Language unknown",
                                              "Not enough text",
                                              "(Text may be too short)",
                                              "Unknown format of text",
                                              "Request for new buffer",
                                              "Error reading file",
                                              "Unknown file format",
                                              "Error connecting to Internet",
                                              "Error reading the URL"};
  const auto code = static_cast<std::size_t>(status);
  return code < std::size(kMessages) ? kMessages[code] : "";
}

void LanguageIdentifier::ResetCountsA() {
  ResetCounts(cursor_a_);
}
void LanguageIdentifier::ResetCountsW() {
  ResetCounts(cursor_w_);
}

void LanguageIdentifier::ResetCounts(const void* cursor) {
  trigram_count_ = 0;
  best_ = kNoLanguage;
  scores_.fill(0);
  special_counts_.fill(0);
  ascii_count_ = 0;
  non_ascii_count_ = 0;
  if (cursor == nullptr) status_ = LanguageStatus::kNoText;
}

void LanguageIdentifier::CountChar(char16_t ch) {
  ++(ch > kLastAscii ? non_ascii_count_ : ascii_count_);
  if (!CharacteristicCharacters()[ch]) return;
  const auto languages = IdentifiedLanguages();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    if (languages[i].characteristic.find(ch) != std::u16string_view::npos) ++special_counts_[i];
  }
}

void LanguageIdentifier::CountFinalChar(char16_t ch) {
  const auto languages = IdentifiedLanguages();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    if (languages[i].final_letters.find(ch) != std::u16string_view::npos) ++special_counts_[i];
  }
}

bool LanguageIdentifier::NextTrigramA(Trigram& trigram) {
  return NextTrigram(cursor_a_, trigram);
}
bool LanguageIdentifier::NextTrigramW(Trigram& trigram) {
  return NextTrigram(cursor_w_, trigram);
}
bool LanguageIdentifier::ScanA() {
  return Scan(cursor_a_);
}
bool LanguageIdentifier::ScanW() {
  return Scan(cursor_w_);
}

// Delimiters before a word are skipped, and so are delimiters at the end of the text: they make
// no trigram. A word that ends at the end of the text is returned without its final letter
// being counted; the cursor stays on the terminating 0.
template <typename Char>
bool LanguageIdentifier::NextTrigram(const Char*& cursor, Trigram& trigram) {
  trigram.fill(0);
  int kept = 0;
  while (*cursor != 0) {
    const char16_t ch = CharacterCode(*cursor++);
    CountChar(ch);
    if (!IsDelimiter(ch)) {
      KeepLetter(trigram, kept, LowerAsciiLetter(ch));
    } else if (kept > 0) {
      CountFinalChar(trigram[kept - 1]);
      return true;
    }
  }
  return kept > 0;
}

template <typename Char>
bool LanguageIdentifier::Scan(const Char*& cursor) {
  Trigram trigram;
  while (static_cast<std::int64_t>(trigram_count_) < maximum_trigrams_ &&
         NextTrigram(cursor, trigram)) {
    AddTrigram(trigram);
  }
  return static_cast<std::int64_t>(trigram_count_) == maximum_trigrams_;
}

// Languages that do not use the trigram average its -99 in; a trigram that gives out no points
// still counts.
void LanguageIdentifier::AddTrigram(const Trigram& trigram) {
  TrigramScores entries;
  entries.fill(kNoScore);
  ScoreTrigram(trigram, entries);
  const int points = PointsGivenOut(entries);
  if (points != 0) {
    const auto count = static_cast<std::int64_t>(trigram_count_);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      scores_[i] = RunningAverage(ShareOf(entries[i], points), scores_[i], count);
    }
  }
  ++trigram_count_;
}

template <typename Char>
LanguageStatus LanguageIdentifier::Result(const Char* text, const Char*& cursor,
                                          bool best_of_all_first, int& index) {
  status_ = LanguageStatus::kIdentified;
  best_ = index = kNoLanguage;
  if (text == nullptr) return status_ = LanguageStatus::kNoText;
  if (reset_pending_) ResetCounts(cursor);
  if (!Scan(cursor) && !final_) return status_ = LanguageStatus::kNeedBuffer;
  if (trigram_count_ == 0) return status_ = LanguageStatus::kUnknownFormat;
  if (trigram_count_ < kLeastTrigrams) return status_ = LanguageStatus::kNotEnoughText;
  if (best_of_all_first) PickBestOfAll(index);
  PickBestCandidate(index);
  return status_;
}

// The UTF-16 result starts from the best language of all, so that a language outside the
// text's script can stand when no candidate scores higher.
void LanguageIdentifier::PickBestOfAll(int& index) {
  for (int i = 0; i < kIdentifiedLanguageCount; ++i) {
    if (scores_[i] > 0 && (best_ == kNoLanguage || scores_[i] > scores_[best_])) best_ = index = i;
  }
}

// The counted ASCII characters gain one, which also keeps an all non-ASCII text from dividing
// by zero.
bool LanguageIdentifier::IsLatinScriptText() {
  ++ascii_count_;
  return non_ascii_count_ * kPercent / ascii_count_ <= kLatinScriptMaxShare;
}

void LanguageIdentifier::PickBestCandidate(int& index) {
  const bool latin = IsLatinScriptText();
  const auto languages = IdentifiedLanguages();
  for (int i = 0; i < kIdentifiedLanguageCount; ++i) {
    if (languages[i].latin_script != latin) continue;
    if (best_ == kNoLanguage) best_ = index = i;
    if (special_counts_[i] != 0) scores_[i] += kSpecialBonus;
    if (scores_[best_] < scores_[i]) best_ = index = i;
  }
  if (scores_[best_] < 1) {
    status_ = LanguageStatus::kUnknown;
    best_ = index = kNoLanguage;
  }
}
