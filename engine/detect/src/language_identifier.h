// The statistical language identifier: which of fifteen languages a text is written in.
//
// It reads the text word by word, scores each word's last three letters for every language from
// the trigram score table, keeps a running average per language over at most a given number of
// trigrams, and picks the best language written in the script that the text's share of non-ASCII
// characters points to, favouring languages whose characteristic characters occur. The A
// operations read 8-bit text (bytes as character codes 0-255), the W operations UTF-16 text.
#pragma once

#include <array>
#include <cstdint>

#include "api/language_id.h"
#include "trigram_table.h"

enum class LanguageStatus : std::int32_t {
  kIdentified = 0,
  kNoText = 1,
  kUnicodeNotSupported = 2,  // never set by the identifier
  kUnknown = 3,
  kNotEnoughText = 4,
  kTextMayBeShort = 5,  // never set by the identifier
  kUnknownFormat = 6,
  kNeedBuffer = 7,
  kFileError = 8,          // never set by the identifier
  kUnknownFileFormat = 9,  // never set by the identifier
  kConnectionError = 10,   // never set by the identifier
  kUrlError = 11,          // never set by the identifier
};

// The index of no language.
inline constexpr int kNoLanguage = -1;

class LanguageIdentifier {
 public:
  LanguageIdentifier() { Reset(); }

  // Forgets both texts and starts the next result afresh.
  int Reset();

  // One whole text, at most `maximum` trigrams of it; `index` receives the language or -1.
  LanguageStatus IdentifyW(const char16_t* text, int& index, int maximum);
  LanguageStatus IdentifyA(const char* text, int& index, int maximum);
  // The text set last, whichever kind it is.
  LanguageStatus Identify(int& index, int maximum);

  // A text in several buffers: the first with reset set, the last with final set. Each result
  // scans the new buffer on top of the counts kept so far, and asks for a further buffer
  // (kNeedBuffer) until the maximum is met or the buffer is final.
  void SetTextW(const char16_t* text, bool reset, bool final);
  void SetTextA(const char* text, bool reset, bool final);
  LanguageStatus ResultW(int& index);
  LanguageStatus ResultA(int& index);

  static const char* StatusMessage(LanguageStatus status);

  // The steps of a result, open for tests and for callers that drive them one by one.
  void ResetCountsA();
  void ResetCountsW();
  void CountChar(char16_t ch);
  void CountFinalChar(char16_t ch);
  bool NextTrigramA(Trigram& trigram);
  bool NextTrigramW(Trigram& trigram);
  bool ScanA();
  bool ScanW();

  LanguageStatus status() const { return status_; }
  int best() const { return best_; }
  int score(int language) const { return scores_[language]; }
  std::uint64_t special_count(int language) const { return special_counts_[language]; }
  std::uint64_t trigram_count() const { return trigram_count_; }

 private:
  template <typename Char>
  bool NextTrigram(const Char*& cursor, Trigram& trigram);
  template <typename Char>
  bool Scan(const Char*& cursor);
  template <typename Char>
  LanguageStatus Result(const Char* text, const Char*& cursor, bool best_of_all_first, int& index);
  void ResetCounts(const void* cursor);
  void AddTrigram(const Trigram& trigram);
  void PickBestOfAll(int& index);
  bool IsLatinScriptText();
  void PickBestCandidate(int& index);

  LanguageStatus status_ = LanguageStatus::kIdentified;
  int best_ = kNoLanguage;
  std::array<int, kIdentifiedLanguageCount> scores_{};
  // The counts are wide: a long text must not wrap them, nor make the share of non-ASCII
  // characters divide by zero.
  std::uint64_t trigram_count_ = 0;
  std::array<std::uint64_t, kIdentifiedLanguageCount> special_counts_{};
  std::uint64_t ascii_count_ = 0;
  std::uint64_t non_ascii_count_ = 0;
  int maximum_trigrams_ = 0;
  bool reset_pending_ = true;
  bool final_ = true;
  const unsigned char* text_a_ = nullptr;
  const unsigned char* cursor_a_ = nullptr;
  const char16_t* text_w_ = nullptr;
  const char16_t* cursor_w_ = nullptr;
};
