// Whether a word of a document matches the terms of a compiled query, as the text scan tests
// each word it reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/compiled_query.h"
#include "api/host.h"
#include "api/word_records.h"

// Folds characters to lower case: through the host's character information, as the indexer
// folds, or A-Z only without one.
class CaseFolder {
 public:
  explicit CaseFolder(ICharacterInfo* characters) : characters_(characters) {}
  char16_t Fold(char16_t unit) const;
  std::u16string Fold(const char16_t* text, std::size_t length) const;

 private:
  ICharacterInfo* characters_;
};

// A word read from a document, as it stands and folded.
struct ScannedWord {
  const char16_t* text = nullptr;
  std::size_t length = 0;
  std::u16string folded;
  ULONG field = 0;  // DocumentFieldId
};

// One term's forms, with its matching form folded for the terms given without case.
struct TermPattern {
  const CompiledTerm* term = nullptr;
  std::u16string foldedA;
};

// Whether `word` matches `term`: its field restriction, then exact, case-free or wildcard
// comparison by the term's flags.
bool TermMatchesWord(const ScannedWord& word, const TermPattern& pattern);

// The entry of the first-character table for a word or form that begins with `unit`.
std::size_t FirstCharacterEntry(char16_t unit);

// Whether some term can match a word that begins with the word's first character: the block's
// table knows the forms as compiled, `foldedFirst` (entries as the block's table) the matching
// forms folded; the word is looked up as it stands and folded.
bool FirstCharacterMayMatch(const CompiledQuery& query,
                            const std::vector<std::uint8_t>& foldedFirst, const ScannedWord& word);
