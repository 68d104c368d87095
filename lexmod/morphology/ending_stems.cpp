// Stem building by action code.
#include "ending_stems.h"

#include <cstring>
#include <optional>

#include "stem_building.h"
#include "text_conversion.h"

namespace stem_building {

// The first letter of the scan from `from` leftwards that is a or e or o or u: when the
// letter before it is the same, one of the two goes.
bool RemoveDoubledVowel(const Work& w, Letters& letters, std::size_t from) {
  // The vowel nearest to `from` decides alone: "boot" from 3 passes the t, finds o at 2 with o at
  // 1 and becomes "bot". Where that vowel stands single the result is false, even if a doubled one
  // lies further left. Letters outside these four, i among them, are passed over.
  const std::array plain = {w.l.vowels[kA], w.l.vowels[kE], w.l.vowels[kO], w.l.vowels[kU]};
  for (std::size_t i = from + 1; i-- > 0;) {
    if (IndexIn(plain, letters[i]) < 0) continue;
    if (i == 0 || letters[i - 1] != letters[i]) return false;
    letters.Erase(i);
    return true;
  }
  return false;
}

}  // namespace stem_building

namespace {

using namespace stem_building;

// Positions in the letter series (from 0) of the pairs that the mark rules pass over: a letter
// of position 1, 2 or 5 (counted from 1) before one of position 4 or 6.
bool PairFirst(int g) {
  // An index of -1, for a letter outside the series, is in neither set, so the result of a series
  // lookup may be passed in unchecked.
  return g == 0 || g == 1 || g == 4;
}
bool PairSecond(int g) {
  return g == 3 || g == 5;
}
// The vowel loop passes over only the fifth letter before a pair's second.
constexpr int kLoopPairFirst = 4;

// The rightmost vowel is doubled by inserting after it, so "bot" becomes "boot". A marked e keeps
// its mark and gets the plain e as its second letter; other letters outside the plain vowels are
// passed over. A failed insertion fails the stem.
bool DoubleVowel(const Work& w, Letters& letters) {
  for (std::size_t i = letters.size(); i-- > 0;) {
    if (Is(letters[i], w.l.accents[kA4][kE])) return letters.Insert(i + 1, w.l.vowels[kE]);
    if (IndexIn(w.l.vowels, letters[i]) >= 0) return letters.Insert(i + 1, letters[i]);
  }
  return false;
}

bool Umlaut(const Work& w, Letters& letters) {
  return AlternateFromMarked(w.l, &letters[0], letters.size());
}

// The first f1 from position 1 on decides: the joint must stand directly before it and is erased,
// while f1 itself stays. A later f1 is not tried when the first has another letter before it.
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
  return IndexIn(w.l.seriesG1, letter);
}
int G2(const Work& w, std::uint8_t letter) {
  return IndexIn(w.l.seriesG2, letter);
}

// Moves the mark leftwards: the last G2 letter turns into its G1 partner of the same index, and
// the nearest G1 letter to its left turns into G2. A second G2 letter met on the way fails the
// stem.
bool HarmonyLast(const Work& w, Letters& letters) {
  std::size_t q = letters.size();
  int changed = -1;
  while (q-- > 0) {
    changed = G2(w, letters[q]);
    if (changed >= 0) break;
  }
  // Without a G2 letter the loop leaves q wrapped below zero, so this return must come before q is
  // used as an index.
  if (changed < 0) return false;
  letters[q] = w.l.seriesG1[static_cast<std::size_t>(changed)];
  for (std::size_t r = q; r-- > 0;) {
    if (G2(w, letters[r]) >= 0) return false;
    const int g = G1(w, letters[r]);
    if (g < 0) continue;
    // Only the letter directly before q can form a pair with it; further left the same letter
    // takes the mark.
    if (PairSecond(changed) && r + 1 == q && PairFirst(g)) continue;
    letters[r] = w.l.seriesG2[static_cast<std::size_t>(g)];
    return true;
  }
  // No letter to the left could take the mark, so it goes back to q and the stem counts as built
  // with its letters unchanged.
  letters[q] = w.l.seriesG2[static_cast<std::size_t>(changed)];
  return true;
}

// The mirror of HarmonyLast: the first G2 letter gives its mark to the nearest G1 letter on its
// right. Here the pair test is made at every step, between the letter at r and the one after it,
// and a pair's first letter leaves the mark to its second.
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
    if (PairFirst(g) && PairSecond(following)) continue;
    letters[r] = w.l.seriesG2[static_cast<std::size_t>(g)];
    return true;
  }
  letters[q] = w.l.seriesG2[static_cast<std::size_t>(changed)];
  return true;
}

// Takes the mark off the last G2 letter without setting another. A G1 letter to the right of it,
// or no G2 letter at all, means no stem.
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
  return IndexIn(w.l.vowels, letter) >= 0 || IndexIn(w.l.accents[kA1], letter) >= 0;
}

// Groups are counted from the right, and adjacent vowels count as one. An accent in the last group
// stays; the scan gives up on entering the third, so a second group without an accent yields no
// stem.
bool UnaccentSecondGroup(const Work& w, Letters& letters) {
  int group = 0;
  bool inGroup = false;
  for (std::size_t i = letters.size(); i-- > 0;) {
    const bool vowel = IsVowelOrA1(w, letters[i]);
    if (vowel && !inGroup) ++group;
    inGroup = vowel;
    if (group > 2) return false;
    const int accented = IndexIn(w.l.accents[kA1], letters[i]);
    if (group == 2 && accented >= 0) {
      letters[i] = w.l.vowels[static_cast<std::size_t>(accented)];
      return true;
    }
  }
  return false;
}

// The first vowel from the right gets the accent. If an accented vowel is met before any plain
// one, the word already has its accent there and no stem is built.
bool AccentLast(const Work& w, Letters& letters) {
  for (std::size_t i = letters.size(); i-- > 0;) {
    if (IndexIn(w.l.accents[kA1], letters[i]) >= 0) return false;
    const int vowel = IndexIn(w.l.vowels, letters[i]);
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
  // If E's pattern is two f2 and B's is one, the core "stopp" (p = 5) has c = p and left = 4; the
  // f2 at k = 0 matches the p at 3, left becomes 3, and "sto" plus p gives "stop".
  const auto pe = PatternBehind(w.tables, w.entry.ending);
  const auto pb = PatternBehind(w.tables, w.entry.base);
  if (!pe || !pb) return false;
  const std::uint8_t c = w.word.letters[p - 1];
  // The next word position to match, one past it (so that 0 means none left).
  std::size_t left = prefix != 0 ? p - 2 : p - 1;
  // The last pattern letter is skipped, because it stands for the class letter that the caller has
  // already matched. That letter lies outside `left`, so it returns to the stem only through an f2
  // in B's pattern.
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
  // Action 1 starts at record 0. Records are chained by `more`, and one whose letter fits but
  // whose context does not still passes the word on to the next.
  for (std::size_t k = static_cast<std::size_t>(w.entry.action) - 1;; ++k) {
    const auto record = ContextClassAt(w.tables, k);
    if (!record) return false;
    const std::uint8_t letter = w.word.letters[p - 1];
    bool fits = std::memchr(record->letters.letters, letter, record->letters.length) != nullptr;
    // The test of p - 1 also protects ContextRebuild, which subtracts 2 from p when there is a
    // prefix.
    if (fits && record->prefix != 0) fits = p - 1 > 0 && w.word.letters[p - 2] == record->prefix;
    if (fits && ContextRebuild(w, record->prefix, p, stem)) return true;
    if (!record->more) return false;
  }
}

bool SingleStem(const Work& w, std::uint8_t* stem) {
  const std::int8_t action = w.entry.action;
  // Positive codes are numbers of letter classes, so they must leave before the switch over the
  // named actions.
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
      built = RemoveJoint(w, letters, w.l.consonants[letter_at::kS]);
      break;
    case kActionJointX:
      built = RemoveJoint(w, letters, w.l.consonants[letter_at::kX]);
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
      // B is appended before the accents are treated, so its vowels count in the groups and can
      // take the accent. The stem is therefore closed by the letters' own Finish.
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
  // Every round starts from a fresh core, so one stem carries one change. With G1 letters at 1 and
  // 3 in a core of 5, the first call changes 3 and the next changes 1. A stem that Finish refuses
  // is passed over.
  while (counter > 0) {
    Letters letters = Core(w);
    std::size_t r = static_cast<std::size_t>(counter);
    int g = -1;
    while (r-- > 0) {
      if (G2(w, letters[r]) >= 0) return false;
      g = G1(w, letters[r]);
      if (g < 0) continue;
      const int following = r + 1 < letters.size() ? G1(w, letters[r + 1]) : -1;
      if (g == kLoopPairFirst && PairSecond(following)) {
        // Without this reset, a pair at the very start of the word would leave the loop with g set
        // and r wrapped below zero, and the write after it would miss the buffer.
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

}  // namespace

// The ending analysis keeps the items of its last lookup only for entries that pass this test.
bool BuildsPlainStem(std::int8_t action) {
  return action == kActionPlain;
}

// The cursor starts at kStageNone and carries the place between calls; the caller asks again until
// false. Reverse derivation uses a new cursor per rule and takes just the first stem.
bool NextStem(const MorTables& tables, const EndingEntry& entry, StemWord word, StemCursor& cursor,
              std::uint8_t* stem) {
  const auto ending = EndingStringAt(tables, entry.ending);
  const auto base = EndingStringAt(tables, entry.base);
  // This check keeps the core length below from wrapping; an ending as long as the word leaves a
  // core of 0.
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
      return ZuInfixStems(w, cursor, stem);
    case kActionHarmonyLoop:
      if (cursor.stage == kStageNone) {
        cursor.stage = kStageVowelLoop;
        cursor.position = static_cast<std::int16_t>(w.core);
      }
      return VowelLoopStem(w, cursor.position, stem);
    default:
      // These actions give one stem per entry, so the second call returns false and the analysis
      // moves to the next entry.
      if (cursor.stage != kStageNone) return false;
      cursor.stage = kStagePlain;
      return SingleStem(w, stem);
  }
}

// A stem built around a verb prefix fits only readings of the matching feature class, and for the
// infix stages the item's prefix length must equal the cursor's position. Plain and vowel loop
// stems admit any item.
bool StageAdmits(const MorTables& tables, const EndingEntry& entry, const StemCursor& cursor,
                 const LexiconItem& item) {
  constexpr std::uint16_t kPrefixLengthMask = 0x7FFF;
  const std::size_t prefix = item.prefixWord & kPrefixLengthMask;
  const auto at = static_cast<std::size_t>(cursor.position);
  switch (cursor.stage) {
    case kStageParticipleDirect:
      return FeatureClass(tables, item.featureIndex, 0) == kFeatureClassNoPrefixedParticiple;
    case kStageParticiplePrefix:
      return FeatureClass(tables, item.featureIndex, 0) == kFeatureClassNoSeparablePrefix;
    case kStageParticipleInfix:
      return FeatureClass(tables, item.featureIndex, 0) == kFeatureClassSeparablePrefix &&
             prefix == at;
    case kStageZuInfix:
      return FeatureClass(tables, item.featureIndex, entry.action == kActionZuInfix2 ? 2 : 1) ==
                 kFeatureClassSeparablePrefix &&
             prefix == at;
    default:
      return true;
  }
}

// Changes at most one letter, in place and at the same length, so the caller's buffer needs no
// room to grow. Prefix rules of the reverse derivation use it as well.
bool AlternateFromMarked(const LanguageLetters& l, std::uint8_t* letters, std::size_t length) {
  const std::size_t partners[] = {kA, kO, kU};
  for (std::size_t i = length; i-- > 0;) {
    for (std::size_t vowel : partners) {
      if (!Is(letters[i], l.accents[kA4][vowel])) continue;
      // The u of "au" keeps its mark.
      if (vowel == kU && i > 0 && Is(letters[i - 1], l.vowels[kA])) break;
      // Where the language has no plain partner for this vowel the word is left as it was, and
      // marks further left are not tried.
      if (l.vowels[vowel] == kNoLetter) return false;
      letters[i] = l.vowels[vowel];
      return true;
    }
  }
  return false;
}
