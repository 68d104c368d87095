#include "scan_term_match.h"

#include <span>

namespace {

constexpr char16_t kAnyRun = u'*';
constexpr char16_t kAnyOne = u'?';
// The first-character table's entry for every first unit from 256 up.
constexpr std::size_t kWideFirstCharacter = kFirstCharacterEntries - 1;

bool Has(ULONG flags, ULONG bits) {
  return (flags & bits) == bits;
}

bool CaseFree(const CompiledTerm& term) {
  return (term.flags & TERM_NOCASE) != 0 && (term.flags & TERM_EXACT_CASE) == 0;
}

bool FieldAllows(const ScannedWord& word, const CompiledTerm& term) {
  // The summary field has a flag of its own in place of TERM_FIELD; it restricts alike.
  if ((term.flags & TERM_SUMMARY_FIELD) != 0) {
    return word.field == FieldNumber(DocumentFieldId::FIELD_SUMMARY);
  }
  if ((term.flags & TERM_FIELD) == 0) return true;
  if (word.field == FieldNumber(DocumentFieldId::FIELD_BODY)) return false;
  return term.fieldNumber == 0 || word.field == term.fieldNumber;
}

// Compares word unit i with pattern unit j: the matching form, the alternative form at the
// same place, or, for a term given without case, the two folded.
class UnitComparer {
 public:
  UnitComparer(const ScannedWord& word, const TermPattern& pattern, bool alternativeIsA)
      : word_(word),
        a_(pattern.term->formA, pattern.term->lengthA),
        alternative_(alternativeIsA ? a_ : std::span(pattern.term->formB, pattern.term->lengthB)),
        foldedA_(pattern.foldedA),
        caseFree_(CaseFree(*pattern.term)) {}

  std::size_t PatternLength() const { return a_.size(); }
  char16_t PatternUnit(std::size_t j) const { return a_[j]; }
  char16_t AlternativeUnit(std::size_t j) const {
    return j < alternative_.size() ? alternative_[j] : u'\0';
  }

  bool Equal(std::size_t i, std::size_t j) const {
    const char16_t unit = word_.text[i];
    if (unit == a_[j] || unit == AlternativeUnit(j)) return true;
    return caseFree_ && j < foldedA_.size() && word_.folded[i] == foldedA_[j];
  }

 private:
  const ScannedWord& word_;
  std::span<const char16_t> a_;
  std::span<const char16_t> alternative_;
  const std::u16string& foldedA_;
  bool caseFree_;
};

bool EqualsEveryUnit(const ScannedWord& word, const UnitComparer& compare) {
  if (word.length != compare.PatternLength()) return false;
  for (std::size_t i = 0; i < word.length; ++i) {
    if (!compare.Equal(i, i)) return false;
  }
  return true;
}

bool EqualsExactly(const ScannedWord& word, const CompiledTerm& term) {
  if (word.length != term.lengthA) return false;
  return std::u16string_view(word.text, word.length) ==
         std::u16string_view(term.formA, term.lengthA);
}

// The wildcard comparison, kept as the set of word lengths that the pattern read so far can
// have consumed. `?` takes one unit; a `*` that ends both forms takes the rest of the word,
// also none; any other `*` takes zero or more units but leaves at least one for the rest.
bool MatchesWildcards(const ScannedWord& word, const UnitComparer& compare) {
  const std::size_t n = word.length;
  std::vector<char> reached(n + 1, 0);
  std::vector<char> following(n + 1, 0);
  reached[0] = 1;
  const std::size_t m = compare.PatternLength();
  for (std::size_t j = 0; j < m; ++j) {
    const char16_t unit = compare.PatternUnit(j);
    const bool last = j + 1 == m;
    if (unit == kAnyRun && last && compare.AlternativeUnit(j) == kAnyRun) {
      for (char r : reached) {
        if (r != 0) return true;
      }
      return false;
    }
    std::fill(following.begin(), following.end(), 0);
    if (unit == kAnyRun) {
      bool open = false;
      for (std::size_t i = 0; i < n; ++i) {
        open = open || reached[i] != 0;
        following[i] = open ? 1 : 0;
      }
    } else {
      for (std::size_t i = 0; i < n; ++i) {
        if (reached[i] != 0 && (unit == kAnyOne || compare.Equal(i, j))) following[i + 1] = 1;
      }
    }
    reached.swap(following);
  }
  return reached[n] != 0;
}

}  // namespace

char16_t CaseFolder::Fold(char16_t unit) const {
  WORD lower = unit;
  if (characters_ != nullptr && SUCCEEDED(characters_->ToLower(unit, &lower))) {
    return static_cast<char16_t>(lower);
  }
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

std::u16string CaseFolder::Fold(const char16_t* text, std::size_t length) const {
  std::u16string folded(text, length);
  for (char16_t& unit : folded) unit = Fold(unit);
  return folded;
}

bool TermMatchesWord(const ScannedWord& word, const TermPattern& pattern) {
  const CompiledTerm& term = *pattern.term;
  if (!FieldAllows(word, term)) return false;
  if (Has(term.flags, TERM_EXACT_CASE | TERM_NO_WILDCARD)) return EqualsExactly(word, term);
  const bool alternativeIsA = (term.flags & TERM_EXACT_CASE) != 0;
  const UnitComparer compare(word, pattern, alternativeIsA);
  if (Has(term.flags, TERM_NOCASE | TERM_NO_WILDCARD)) return EqualsEveryUnit(word, compare);
  return MatchesWildcards(word, compare);
}

std::size_t FirstCharacterEntry(char16_t unit) {
  return unit < kWideFirstCharacter ? unit : kWideFirstCharacter;
}

bool FirstCharacterMayMatch(const CompiledQuery& query,
                            const std::vector<std::uint8_t>& foldedFirst, const ScannedWord& word) {
  if (word.length == 0) return false;
  if (query.firstCharacters[FirstCharacterEntry(word.text[0])] != 0) return true;
  const std::size_t folded = FirstCharacterEntry(word.folded[0]);
  return query.firstCharacters[folded] != 0 ||
         (folded < foldedFirst.size() && foldedFirst[folded] != 0);
}
