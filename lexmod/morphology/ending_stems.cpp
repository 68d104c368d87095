// Stem building by action code.
#include "ending_stems.h"

#include <array>
#include <cstring>
#include <optional>

#include "text_conversion.h"

namespace {

// Action codes of the ending entries.
constexpr std::int8_t kActionPlain = 0;
constexpr std::int8_t kActionUmlaut = -1;
constexpr std::int8_t kActionParticiple = -2;
constexpr std::int8_t kActionParticiple3 = -3;
constexpr std::int8_t kActionJointS = -4;
constexpr std::int8_t kActionJointX = -5;
constexpr std::int8_t kActionParticipleAccent = -6;
constexpr std::int8_t kActionParticiple3Accent = -7;
constexpr std::int8_t kActionParticipleDoubled = -8;
constexpr std::int8_t kActionDoubleVowel = -9;
constexpr std::int8_t kActionUndoubleVowel = -10;
constexpr std::int8_t kActionHarmonyLast = -11;
constexpr std::int8_t kActionHarmonyLoop = -12;
constexpr std::int8_t kActionUnaccentSecond = -13;
constexpr std::int8_t kActionAccentLast = -14;
constexpr std::int8_t kActionHarmonyFirst = -15;
constexpr std::int8_t kActionHarmonyEnd = -16;
constexpr std::int8_t kActionZuInfix2 = -17;
constexpr std::int8_t kActionZuInfix1 = -18;
constexpr std::int8_t kActionLastC2 = -20;

// Letters series positions.
constexpr std::size_t kA = 0, kE = 1, kI = 2, kO = 3, kU = 4;
constexpr std::size_t kA1 = 0, kA4 = 3;

// A letter of the alphabet, or kNoLetter where the alphabet lacks it: that never matches.
bool Is(std::uint8_t letter, std::uint8_t code) {
  return code != kNoLetter && letter == code;
}

int IndexIn(std::uint8_t letter, const std::uint8_t* series, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (Is(letter, series[i])) return static_cast<int>(i);
  }
  return -1;
}

// A word being built, never longer than 63 letters.
class Letters {
 public:
  bool Append(const std::uint8_t* letters, std::size_t count) {
    if (length_ + count > kStemBytes - 1) {
      overflow_ = true;
      return false;
    }
    std::memcpy(bytes_.data() + length_, letters, count);
    length_ += count;
    return true;
  }
  bool Push(std::uint8_t letter) { return Append(&letter, 1); }
  bool Insert(std::size_t at, std::uint8_t letter) {
    if (length_ + 1 > kStemBytes - 1) {
      overflow_ = true;
      return false;
    }
    std::memmove(bytes_.data() + at + 1, bytes_.data() + at, length_ - at);
    bytes_[at] = letter;
    ++length_;
    return true;
  }
  void Erase(std::size_t at) {
    std::memmove(bytes_.data() + at, bytes_.data() + at + 1, length_ - at - 1);
    --length_;
  }
  std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
  std::size_t size() const { return length_; }
  bool overflow() const { return overflow_; }
  // Writes the stem; false for an empty or overlong one.
  bool Finish(std::uint8_t* stem) const {
    if (overflow_ || length_ == 0) return false;
    std::memcpy(stem, bytes_.data(), length_);
    stem[length_] = 0;
    return true;
  }

 private:
  std::array<std::uint8_t, kStemBytes> bytes_{};
  std::size_t length_ = 0;
  bool overflow_ = false;
};

// What one entry works with.
struct Work {
  const MorTables& tables;
  const LanguageLetters& l;
  const EndingEntry& entry;
  StemWord word;
  EndingString ending;
  EndingString base;
  std::size_t core;  // word length without the ending
};

Letters Core(const Work& w) {
  Letters letters;
  letters.Append(w.word.letters, w.core);
  return letters;
}

bool Finish(const Work& w, Letters& letters, std::uint8_t* stem) {
  letters.Append(w.base.letters, w.base.length);
  return letters.Finish(stem);
}

// The first letter of the scan from `from` leftwards that is a or e or o or u: when the
// letter before it is the same, one of the two goes.
bool RemoveDoubledVowel(const Work& w, Letters& letters, std::size_t from) {
  const std::uint8_t plain[] = {w.l.vowels[kA], w.l.vowels[kE], w.l.vowels[kO], w.l.vowels[kU]};
  for (std::size_t i = from + 1; i-- > 0;) {
    if (IndexIn(letters[i], plain, 4) < 0) continue;
    if (i == 0 || letters[i - 1] != letters[i]) return false;
    letters.Erase(i);
    return true;
  }
  return false;
}

bool DoubleVowel(const Work& w, Letters& letters) {
  for (std::size_t i = letters.size(); i-- > 0;) {
    if (Is(letters[i], w.l.accents[kA4][kE])) return letters.Insert(i + 1, w.l.vowels[kE]);
    if (IndexIn(letters[i], w.l.vowels.data(), 5) >= 0) return letters.Insert(i + 1, letters[i]);
  }
  return false;
}

bool Umlaut(const Work& w, Letters& letters) {
  return AlternateFromMarked(w.l, &letters[0], letters.size());
}

bool RemoveJoint(const Work& w, Letters& letters, std::uint8_t joint) {
  for (std::size_t p = 1; p < letters.size(); ++p) {
    if (!Is(letters[p], w.l.f1)) continue;
    if (!Is(letters[p - 1], joint)) return false;
    letters.Erase(p - 1);
    return true;
  }
  return false;
}

int G1(const Work& w, std::uint8_t letter) {
  return IndexIn(letter, w.l.seriesG1.data(), 9);
}
int G2(const Work& w, std::uint8_t letter) {
  return IndexIn(letter, w.l.seriesG2.data(), 9);
}

bool HarmonyLast(const Work& w, Letters& letters) {
  std::size_t q = letters.size();
  int changed = -1;
  while (q-- > 0) {
    changed = G2(w, letters[q]);
    if (changed >= 0) break;
  }
  if (changed < 0) return false;
  letters[q] = w.l.seriesG1[static_cast<std::size_t>(changed)];
  for (std::size_t r = q; r-- > 0;) {
    if (G2(w, letters[r]) >= 0) return false;
    const int g = G1(w, letters[r]);
    if (g < 0) continue;
    if ((changed == 3 || changed == 5) && r + 1 == q && (g == 0 || g == 1 || g == 4)) continue;
    letters[r] = w.l.seriesG2[static_cast<std::size_t>(g)];
    return true;
  }
  letters[q] = w.l.seriesG2[static_cast<std::size_t>(changed)];
  return true;
}

bool HarmonyFirst(const Work& w, Letters& letters) {
  std::size_t q = 0;
  int changed = -1;
  for (; q < letters.size(); ++q) {
    changed = G2(w, letters[q]);
    if (changed >= 0) break;
  }
  if (changed < 0) return false;
  letters[q] = w.l.seriesG1[static_cast<std::size_t>(changed)];
  for (std::size_t r = q + 1; r < letters.size(); ++r) {
    if (G2(w, letters[r]) >= 0) return false;
    const int g = G1(w, letters[r]);
    if (g < 0) continue;
    const int following = r + 1 < letters.size() ? G1(w, letters[r + 1]) : -1;
    if ((g == 0 || g == 1 || g == 4) && (following == 3 || following == 5)) continue;
    letters[r] = w.l.seriesG2[static_cast<std::size_t>(g)];
    return true;
  }
  letters[q] = w.l.seriesG2[static_cast<std::size_t>(changed)];
  return true;
}

bool HarmonyEnd(const Work& w, Letters& letters) {
  for (std::size_t i = letters.size(); i-- > 0;) {
    if (G1(w, letters[i]) >= 0) return false;
    const int g = G2(w, letters[i]);
    if (g < 0) continue;
    letters[i] = w.l.seriesG1[static_cast<std::size_t>(g)];
    return true;
  }
  return false;
}

// Vowel groups are runs of plain and first-series accented vowels.
bool IsVowelOrA1(const Work& w, std::uint8_t letter) {
  return IndexIn(letter, w.l.vowels.data(), 5) >= 0 ||
         IndexIn(letter, w.l.accents[kA1].data(), 5) >= 0;
}

bool UnaccentSecondGroup(const Work& w, Letters& letters) {
  int group = 0;
  bool inGroup = false;
  for (std::size_t i = letters.size(); i-- > 0;) {
    const bool vowel = IsVowelOrA1(w, letters[i]);
    if (vowel && !inGroup) ++group;
    inGroup = vowel;
    if (group > 2) return false;
    const int accented = IndexIn(letters[i], w.l.accents[kA1].data(), 5);
    if (group == 2 && accented >= 0) {
      letters[i] = w.l.vowels[static_cast<std::size_t>(accented)];
      return true;
    }
  }
  return false;
}

bool AccentLast(const Work& w, Letters& letters) {
  for (std::size_t i = letters.size(); i-- > 0;) {
    if (IndexIn(letters[i], w.l.accents[kA1].data(), 5) >= 0) return false;
    const int vowel = IndexIn(letters[i], w.l.vowels.data(), 5);
    if (vowel < 0) continue;
    letters[i] = w.l.accents[kA1][static_cast<std::size_t>(vowel)];
    return true;
  }
  return false;
}

bool LastC2(const Work& w, Letters& letters) {
  for (std::size_t i = letters.size(); i-- > 0;) {
    if (Is(letters[i], w.l.c2)) {
      letters[i] = w.l.c1;
      return true;
    }
  }
  return false;
}

// The context pattern behind E is matched leftwards before the class letter; the matched
// context gives way to the pattern behind B.
bool ContextRebuild(const Work& w, std::uint8_t prefix, std::size_t p, std::uint8_t* stem) {
  const auto pe = PatternBehind(w.tables, w.entry.ending);
  const auto pb = PatternBehind(w.tables, w.entry.base);
  if (!pe || !pb) return false;
  const std::uint8_t c = w.word.letters[p - 1];
  // The next word position to match, one past it (so that 0 means none left).
  std::size_t left = prefix != 0 ? p - 2 : p - 1;
  for (std::size_t k = pe->length >= 1 ? pe->length - 1 : 0; k-- > 0;) {
    const std::uint8_t letter = pe->letters[k];
    if (left == 0) return false;
    if (Is(letter, w.l.f2)) {
      if (w.word.letters[left - 1] != c) return false;
      if (prefix != 0) {
        if (left < 2 || w.word.letters[left - 2] != prefix) return false;
        --left;
      }
    } else if (w.word.letters[left - 1] != letter) {
      return false;
    }
    --left;
  }
  Letters letters;
  letters.Append(w.word.letters, left);
  for (std::size_t k = 0; k < pb->length; ++k) {
    if (Is(pb->letters[k], w.l.f2)) {
      if (prefix != 0) letters.Push(prefix);
      letters.Push(c);
    } else {
      letters.Push(pb->letters[k]);
    }
  }
  return Finish(w, letters, stem);
}

bool LetterClassStem(const Work& w, std::uint8_t* stem) {
  const std::size_t p = w.core;
  if (p < 1) return false;
  for (std::size_t k = static_cast<std::size_t>(w.entry.action) - 1;; ++k) {
    const auto record = ContextClassAt(w.tables, k);
    if (!record) return false;
    const std::uint8_t letter = w.word.letters[p - 1];
    bool fits = std::memchr(record->letters.letters, letter, record->letters.length) != nullptr;
    if (fits && record->prefix != 0) fits = p - 1 > 0 && w.word.letters[p - 2] == record->prefix;
    if (fits && ContextRebuild(w, record->prefix, p, stem)) return true;
    if (!record->more) return false;
  }
}

bool SingleStem(const Work& w, std::uint8_t* stem) {
  const std::int8_t action = w.entry.action;
  if (action > 0) return LetterClassStem(w, stem);
  Letters letters = Core(w);
  bool built = true;
  switch (action) {
    case kActionPlain:
      break;
    case kActionUmlaut:
      built = Umlaut(w, letters);
      break;
    case kActionJointS:
      built = RemoveJoint(w, letters, w.l.consonants[10]);
      break;
    case kActionJointX:
      built = RemoveJoint(w, letters, w.l.consonants[11]);
      break;
    case kActionDoubleVowel:
      built = DoubleVowel(w, letters);
      break;
    case kActionUndoubleVowel:
      built = letters.size() > 0 && RemoveDoubledVowel(w, letters, letters.size() - 1);
      break;
    case kActionHarmonyLast:
      built = HarmonyLast(w, letters);
      break;
    case kActionHarmonyFirst:
      built = HarmonyFirst(w, letters);
      break;
    case kActionHarmonyEnd:
      built = HarmonyEnd(w, letters);
      break;
    case kActionLastC2:
      built = LastC2(w, letters);
      break;
    case kActionUnaccentSecond:
    case kActionAccentLast: {
      letters.Append(w.base.letters, w.base.length);
      built =
          action == kActionAccentLast ? AccentLast(w, letters) : UnaccentSecondGroup(w, letters);
      return built && letters.Finish(stem);
    }
    default:
      return false;
  }
  return built && Finish(w, letters, stem);
}

// One stem of the vowel loop: the first G1 letter left of the counter becomes its partner.
bool VowelLoopStem(const Work& w, std::int16_t& counter, std::uint8_t* stem) {
  while (counter > 0) {
    Letters letters = Core(w);
    std::size_t r = static_cast<std::size_t>(counter);
    int g = -1;
    while (r-- > 0) {
      if (G2(w, letters[r]) >= 0) return false;
      g = G1(w, letters[r]);
      if (g < 0) continue;
      const int following = r + 1 < letters.size() ? G1(w, letters[r + 1]) : -1;
      if (g == 4 && (following == 3 || following == 5)) {
        g = -1;
        continue;
      }
      break;
    }
    if (g < 0) return false;
    letters[r] = w.l.seriesG2[static_cast<std::size_t>(g)];
    counter = static_cast<std::int16_t>(r);
    if (Finish(w, letters, stem)) return true;
  }
  return false;
}

bool AccentCodes(std::int8_t action) {
  return action == kActionParticipleAccent || action == kActionParticipleDoubled;
}

std::size_t PrefixLength(std::int8_t action) {
  return (action == kActionParticiple3 || action == kActionParticiple3Accent) ? 3 : 2;
}

// The e, the i not followed by j, or the u not followed by i behind a ge of the accent codes.
bool BlocksAccentPrefix(const Work& w, std::size_t at) {
  const std::uint8_t* s = w.word.letters;
  const std::size_t n = w.word.length;
  if (at >= n) return false;
  const bool nextIsJ = at + 1 < n && Is(s[at + 1], w.l.consonants[3]);
  const bool nextIsI = at + 1 < n && Is(s[at + 1], w.l.vowels[kI]);
  return Is(s[at], w.l.vowels[kE]) || (Is(s[at], w.l.vowels[kI]) && !nextIsJ) ||
         (Is(s[at], w.l.vowels[kU]) && !nextIsI);
}

// A first stem letter with the fourth-series mark loses it (unless the marks keep i and u
// apart from a following j and i).
void Deaccent(const Work& w, Letters& letters, std::size_t at) {
  if (at >= letters.size()) return;
  const bool nextIsJ = at + 1 < letters.size() && Is(letters[at + 1], w.l.consonants[3]);
  const bool nextIsI = at + 1 < letters.size() && Is(letters[at + 1], w.l.vowels[kI]);
  if (Is(letters[at], w.l.accents[kA4][kE])) letters[at] = w.l.vowels[kE];
  if (Is(letters[at], w.l.accents[kA4][kI]) && !nextIsJ) letters[at] = w.l.vowels[kI];
  if (Is(letters[at], w.l.accents[kA4][kU]) && !nextIsI) letters[at] = w.l.vowels[kU];
}

bool HasPrefixAt(const Work& w, std::size_t at, std::size_t length) {
  const std::uint8_t* s = w.word.letters;
  if (at + length > w.word.length) return false;
  if (!Is(s[at], w.l.prefixPG2[0]) || !Is(s[at + 1], w.l.prefixPG2[1])) return false;
  return length == 2 || Is(s[at + 2], w.l.prefixPG3[2]);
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
  letters.Append(s + p + 2, w.core - p - 2);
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

}  // namespace

bool BuildsPlainStem(std::int8_t action) {
  return action == kActionPlain;
}

bool NextStem(const MorTables& tables, const EndingEntry& entry, StemWord word, StemCursor& cursor,
              std::uint8_t* stem) {
  const auto ending = EndingStringAt(tables, entry.ending);
  const auto base = EndingStringAt(tables, entry.base);
  if (!ending || !base || ending->length > word.length) return false;
  const Work w{tables, tables.letters, entry, word, *ending, *base, word.length - ending->length};
  switch (entry.action) {
    case kActionParticiple:
    case kActionParticiple3:
    case kActionParticipleAccent:
    case kActionParticiple3Accent:
    case kActionParticipleDoubled:
      return ParticipleStems(w, cursor, stem);
    case kActionZuInfix2:
    case kActionZuInfix1:
      if (cursor.stage == kStageNone) {
        cursor.stage = kStageZuInfix;
        cursor.position = 1;
      }
      return ScanInfix(w, cursor, 2, ZuInfix, stem);
    case kActionHarmonyLoop:
      if (cursor.stage == kStageNone) {
        cursor.stage = kStageVowelLoop;
        cursor.position = static_cast<std::int16_t>(w.core);
      }
      return VowelLoopStem(w, cursor.position, stem);
    default:
      if (cursor.stage != kStageNone) return false;
      cursor.stage = kStagePlain;
      return SingleStem(w, stem);
  }
}

bool StageAdmits(const MorTables& tables, const EndingEntry& entry, const StemCursor& cursor,
                 const LexiconItem& item) {
  constexpr std::uint16_t kPrefixLengthMask = 0x7FFF;
  const std::size_t prefix = item.prefixWord & kPrefixLengthMask;
  const auto at = static_cast<std::size_t>(cursor.position);
  switch (cursor.stage) {
    case kStageParticipleDirect:
      return FeatureClass(tables, item.featureIndex, 0) == 1;
    case kStageParticiplePrefix:
      return FeatureClass(tables, item.featureIndex, 0) == 2;
    case kStageParticipleInfix:
      return FeatureClass(tables, item.featureIndex, 0) == 3 && prefix == at;
    case kStageZuInfix:
      return FeatureClass(tables, item.featureIndex, entry.action == kActionZuInfix2 ? 2 : 1) ==
                 3 &&
             prefix == at;
    default:
      return true;
  }
}

bool AlternateFromMarked(const LanguageLetters& l, std::uint8_t* letters, std::size_t length) {
  const std::size_t partners[] = {kA, kO, kU};
  for (std::size_t i = length; i-- > 0;) {
    for (std::size_t vowel : partners) {
      if (!Is(letters[i], l.accents[kA4][vowel])) continue;
      // The u of "au" keeps its mark.
      if (vowel == kU && i > 0 && Is(letters[i - 1], l.vowels[kA])) break;
      if (l.vowels[vowel] == kNoLetter) return false;
      letters[i] = l.vowels[vowel];
      return true;
    }
  }
  return false;
}
