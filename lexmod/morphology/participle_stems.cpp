// The participle stems: the participle prefix removed at the front or inside the word (with
// the accent rules of the prefix), and the zu infix removed.
#include <cstring>

#include "stem_building.h"

namespace stem_building {
namespace {

bool AccentCodes(std::int8_t action) {
  return action == kActionParticipleAccent || action == kActionParticipleDoubled;
}

std::size_t PrefixLength(std::int8_t action) {
  return (action == kActionParticiple3 || action == kActionParticiple3Accent) ? kPrefixPG3Letters
                                                                              : kPrefixPG2Letters;
}

// The e, the i not followed by j, or the u not followed by i behind a ge of the accent codes.
bool BlocksAccentPrefix(const Work& w, std::size_t at) {
  const std::uint8_t* s = w.word.letters;
  const std::size_t n = w.word.length;
  if (at >= n) return false;
  const bool nextIsJ = at + 1 < n && Is(s[at + 1], w.l.consonants[letter_at::kJ]);
  const bool nextIsI = at + 1 < n && Is(s[at + 1], w.l.vowels[kI]);
  return Is(s[at], w.l.vowels[kE]) || (Is(s[at], w.l.vowels[kI]) && !nextIsJ) ||
         (Is(s[at], w.l.vowels[kU]) && !nextIsI);
}

// A first stem letter with the fourth-series mark loses it (unless the marks keep i and u
// apart from a following j and i).
void Deaccent(const Work& w, Letters& letters, std::size_t at) {
  if (at >= letters.size()) return;
  const bool nextIsJ =
      at + 1 < letters.size() && Is(letters[at + 1], w.l.consonants[letter_at::kJ]);
  const bool nextIsI = at + 1 < letters.size() && Is(letters[at + 1], w.l.vowels[kI]);
  if (Is(letters[at], w.l.accents[kA4][kE])) letters[at] = w.l.vowels[kE];
  if (Is(letters[at], w.l.accents[kA4][kI]) && !nextIsJ) letters[at] = w.l.vowels[kI];
  if (Is(letters[at], w.l.accents[kA4][kU]) && !nextIsI) letters[at] = w.l.vowels[kU];
}

bool HasPrefixAt(const Work& w, std::size_t at, std::size_t length) {
  const std::uint8_t* s = w.word.letters;
  if (at + length > w.word.length) return false;
  if (!Is(s[at], w.l.prefixPG2[0]) || !Is(s[at + 1], w.l.prefixPG2[1])) return false;
  return length == kPrefixPG2Letters ||
         Is(s[at + kPrefixPG2Letters], w.l.prefixPG3[kPrefixPG2Letters]);
}

bool ParticipleDirect(const Work& w, std::uint8_t* stem) {
  Letters letters = Core(w);
  if (w.entry.action == kActionParticipleDoubled &&
      (letters.size() == 0 || !RemoveDoubledVowel(w, letters, letters.size() - 1))) {
    return false;
  }
  return Finish(w, letters, stem);
}

bool ParticiplePrefix(const Work& w, std::uint8_t* stem) {
  const std::size_t pg = PrefixLength(w.entry.action);
  if (!HasPrefixAt(w, 0, pg)) return false;
  if (AccentCodes(w.entry.action) && BlocksAccentPrefix(w, 2)) return false;
  if (pg + w.ending.length > w.word.length) return false;
  Letters letters;
  letters.Append(w.word.letters + pg, w.core - pg);
  if (AccentCodes(w.entry.action)) Deaccent(w, letters, 0);
  if (w.entry.action == kActionParticipleDoubled &&
      (letters.size() == 0 || !RemoveDoubledVowel(w, letters, letters.size() - 1))) {
    return false;
  }
  return Finish(w, letters, stem);
}

bool ParticipleInfix(const Work& w, std::size_t p, std::uint8_t* stem) {
  const std::size_t pg = PrefixLength(w.entry.action);
  if (!HasPrefixAt(w, p, pg)) return false;
  if (AccentCodes(w.entry.action) && BlocksAccentPrefix(w, p + pg)) return false;
  Letters letters;
  letters.Append(w.word.letters, p);
  letters.Append(w.word.letters + p + pg, w.core - p - pg);
  if (AccentCodes(w.entry.action) && !Is(w.word.letters[p - 1], w.l.vowels[kE])) {
    Deaccent(w, letters, p);
  }
  if (w.entry.action == kActionParticipleDoubled &&
      (letters.size() == 0 || !RemoveDoubledVowel(w, letters, letters.size() - 1))) {
    return false;
  }
  return Finish(w, letters, stem);
}

bool ZuInfix(const Work& w, std::size_t p, std::uint8_t* stem) {
  const std::uint8_t* s = w.word.letters;
  if (!Is(s[p], w.l.infixIZ[0]) || !Is(s[p + 1], w.l.infixIZ[1])) return false;
  Letters letters;
  letters.Append(s, p);
  letters.Append(s + p + kInfixIZLetters, w.core - p - kInfixIZLetters);
  return Finish(w, letters, stem);
}

// Scans p = position + 1 onwards while p + gap < core; true with the stem at the first p that
// builds one.
template <typename Build>
bool ScanInfix(const Work& w, StemCursor& cursor, std::size_t gap, Build build,
               std::uint8_t* stem) {
  for (std::size_t p = static_cast<std::size_t>(cursor.position) + 1; p + gap < w.core; ++p) {
    if (build(w, p, stem)) {
      cursor.position = static_cast<std::int16_t>(p);
      return true;
    }
  }
  return false;
}

}  // namespace

bool ParticipleStems(const Work& w, StemCursor& cursor, std::uint8_t* stem) {
  if (cursor.stage == kStageNone) {
    cursor.stage = kStageParticipleDirect;
    if (ParticipleDirect(w, stem)) return true;
  }
  if (cursor.stage == kStageParticipleDirect) {
    cursor.stage = kStageParticiplePrefix;
    if (ParticiplePrefix(w, stem)) return true;
  }
  if (cursor.stage == kStageParticiplePrefix) {
    cursor.stage = kStageParticipleInfix;
    cursor.position = 1;
  }
  return ScanInfix(w, cursor, PrefixLength(w.entry.action), ParticipleInfix, stem);
}

bool ZuInfixStems(const Work& w, StemCursor& cursor, std::uint8_t* stem) {
  if (cursor.stage == kStageNone) {
    cursor.stage = kStageZuInfix;
    cursor.position = 1;
  }
  return ScanInfix(w, cursor, kInfixIZLetters, ZuInfix, stem);
}

}  // namespace stem_building
