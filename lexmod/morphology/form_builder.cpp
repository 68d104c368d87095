/*
 * Turns a base form into one inflected form: the string B is cut off the word, the stem left over
 * is altered as the action code directs, and E is appended. Positive codes match the letters
 * before B against context classes and rewrite them by a pair of patterns, while the negative ones
 * each lead to a method that edits the form in place. A method that finds nothing to alter mostly
 * answers false, which makes the entry build no form. BuildForm sets up a FormBuilder for a single
 * call, so no state is carried from one form to the next.
 */
#include "form_builder.h"

#include <cstring>

#include "form_synthesis.h"

namespace form_building {
namespace {

// The top bit of the prefix word is no part of the length; the lower 15 bits count the letters of
// the prefix and so give the position behind it.
constexpr std::uint16_t kPrefixLengthMask = 0x7FFF;

using namespace letter_at;  // the vowel and accent series positions
// G1 letters 1, 2 and 5 stand aside for a following G1 letter 4 or 6.
constexpr std::size_t kG1Yielding[] = {0, 1, 4};
constexpr std::size_t kG1Claiming[] = {3, 5};

// The position stays signed so that a negative one, meaning that the letter is not in the series,
// matches nothing.
template <std::size_t N>
bool Among(const std::size_t (&positions)[N], int position) {
  for (std::size_t p : positions) {
    if (static_cast<int>(p) == position) return true;
  }
  return false;
}

// Holds references to the tables, the entry and its strings and a bare pointer to the word, so all
// of them must outlive the builder.
class FormBuilder {
 public:
  // The word must be at least as long as B, or the stem's length would wrap around. Whether the
  // word really ends in B is not compared here.
  FormBuilder(const MorTables& tables, const EndingEntry& entry, const EndingString& ending,
              const EndingString& base, const std::uint8_t* word, std::size_t length,
              std::uint16_t featureIndex, std::uint16_t prefixWord)
      : tables_(tables),
        l_(tables.letters),
        entry_(entry),
        ending_(ending),
        base_(base),
        word_(word),
        length_(length),
        feature_(featureIndex),
        prefixLength_(prefixWord & kPrefixLengthMask),
        stem_(word, word + (length - base.length)) {}

  // Builds the form into `form`; false when the entry builds none. `appended` tells whether the
  // form was finished by appending E (only those pass the letter filter).
  bool Build(Letters& form, bool& appended) {
    // Set before anything can fail, so the flag has a meaning only when Build returns true.
    appended = true;
    const std::int8_t k = entry_.action;
    bool built = false;
    if (k > 0 && k <= kLastContextClass) {
      appended = false;
      return ContextClassForm(form);
    }
    // The alternations work directly on the caller's vector. After a false result it may hold a
    // half-altered stem and must not be used.
    form = stem_;
    switch (k) {
      case kAppendEnding:
        built = true;
        break;
      case kUmlaut:
        built = Umlaut(form);
        break;
      case kParticiple:
      case kParticipleLong:
      case kParticipleAccent:
      case kParticipleLongAccent:
      case kParticipleDoubled:
        built = Participle(form);
        break;
      case kJointS:
        built = InsertJoint(form, l_.consonants[letter_at::kS]);
        break;
      case kJointX:
        built = InsertJoint(form, l_.consonants[letter_at::kX]);
        break;
      case kUndoubleVowel:
        built = UndoubleVowel(form);
        break;
      case kDoubleVowel:
        built = DoubleVowel(form);
        break;
      case kShiftFromStart:
        built = ShiftFromStart(form);
        break;
      case kHarmonyBack:
        built = ReplaceFromEnd(form, l_.seriesG2, l_.seriesG1);
        break;
      case kAccentSecondGroup:
        appended = false;
        // E goes on before the alternation here, because the vowel groups are counted over the
        // whole form, ending included.
        form.insert(form.end(), ending_.letters, ending_.letters + ending_.length);
        return AccentSecondGroup(form);
      case kUnaccentLast:
        built = ReplaceFromEnd(form, l_.accents[kA1], l_.vowels);
        break;
      case kShiftFromEnd:
        built = ShiftFromEnd(form);
        break;
      case kHarmonyFront:
        built = HarmonyFront(form);
        break;
      case kZuInfix2:
      case kZuInfix1:
        built = ZuInfix(form, k == kZuInfix2 ? 2 : 1);
        break;
      case kLastC1:
        built = LastC1(form);
        break;
      // Codes without a case, such as -19, build nothing.
      default:
        return false;
    }
    if (!built) return false;
    form.insert(form.end(), ending_.letters, ending_.letters + ending_.length);
    return true;
  }

 private:
  bool IsV(std::uint8_t letter) const { return IndexIn(l_.vowels, letter) >= 0; }
  // A letter that the language lacks is stored as kNoLetter; without the first test two such gaps
  // would compare as equal.
  bool Is(std::uint8_t letter, std::size_t vowel) const {
    return letter != kNoLetter && letter == l_.vowels[vowel];
  }

  // The letter-class rule: the letter before B must be of a class of the entry's group; the
  // pattern behind B is matched leftwards and the pattern behind E written in its place.
  bool ContextClassForm(Letters& form) {
    const std::size_t p = length_ - base_.length;
    if (p < 1) return false;
    // Action code 1 names record 0 of the context classes, and the group runs on from there while
    // `more` is set.
    for (std::size_t k = static_cast<std::size_t>(entry_.action) - 1;; ++k) {
      const std::optional<ContextClass> record = ContextClassAt(tables_, k);
      if (!record) return false;
      const std::uint8_t c = word_[p - 1];
      bool fits = std::memchr(record->letters.letters, c, record->letters.length) != nullptr;
      // With a prefix letter the class stands for a pair, so two letters must precede B.
      // ContextBuild relies on this when it subtracts 2 from p.
      if (fits && record->prefix != 0) fits = p >= 2 && word_[p - 2] == record->prefix;
      // A class whose letter fits but whose pattern does not match leaves the form untouched, and
      // the next record of the group gets its turn.
      if (fits && ContextBuild(record->prefix, p, form)) return true;
      if (!record->more) return false;
    }
  }

  // In the patterns f2 stands for the class letter found in the word, with its prefix if there is
  // one. For the word "kap" with empty B, one f2 behind B, two behind E and the ending "en", c is
  // "p", "ka" is kept, and the form becomes "ka" + "pp" + "en" = "kappen".
  bool ContextBuild(std::uint8_t prefix, std::size_t p, Letters& form) {
    const auto pb = PatternBehind(tables_, entry_.base);
    const auto pe = PatternBehind(tables_, entry_.ending);
    if (!pb || !pe) return false;
    const std::uint8_t c = word_[p - 1];
    // One past the next word position to match, so that 0 means none is left.
    std::size_t left = prefix != 0 ? p - 2 : p - 1;
    // The last letter of the pattern is left out, since it stands for the class letter that the
    // caller has already matched. A pattern of one letter or none therefore asks for nothing more.
    for (std::size_t k = pb->length >= 1 ? pb->length - 1 : 0; k-- > 0;) {
      const std::uint8_t letter = pb->letters[k];
      if (left == 0) return false;
      if (letter == l_.f2) {
        if (word_[left - 1] != c) return false;
        // A placeholder with a prefix uses up two letters of the word: one is counted off here and
        // the other at the end of the loop.
        if (prefix != 0) {
          if (left < 2 || word_[left - 2] != prefix) return false;
          --left;
        }
      } else if (word_[left - 1] != letter) {
        return false;
      }
      --left;
    }
    // What lies to the left of the match is kept; the matched letters and B give way to the
    // pattern behind E.
    form.assign(word_, word_ + left);
    for (std::size_t k = 0; k < pe->length; ++k) {
      if (pe->letters[k] == l_.f2) {
        if (prefix != 0) form.push_back(prefix);
        form.push_back(c);
      } else {
        form.push_back(pe->letters[k]);
      }
    }
    form.insert(form.end(), ending_.letters, ending_.letters + ending_.length);
    return true;
  }

  bool Umlaut(Letters& form) const { return AlternateToMarked(l_, form.data(), form.size()); }

  // e, i not followed by j, u not followed by i: the letters a participle accents.
  bool TakesAccent(const Letters& form, std::size_t q) const {
    const std::uint8_t next = q + 1 < form.size() ? form[q + 1] : 0;
    if (Is(form[q], kE)) return true;
    if (Is(form[q], kI)) return next != l_.consonants[letter_at::kJ];
    if (Is(form[q], kU)) return !Is(next, kI);
    return false;
  }

  void Accent(Letters& form, std::size_t q) const {
    if (q >= form.size() || !TakesAccent(form, q)) return;
    const int v = IndexIn(l_.vowels, form[q]);
    // TakesAccent has accepted the letter, so it is one of the vowels and v is a valid index. If
    // the language has no accented partner, the letter stays.
    if (l_.accents[kA4][v] != kNoLetter) form[q] = l_.accents[kA4][v];
  }

  // The features of the reading decide where the participle prefix goes: nowhere, in front of the
  // stem, or behind a separable prefix. If pg holds "ge", a prefix length of 3 turns "aufmach"
  // into "aufgemach".
  bool Participle(Letters& form) const {
    const std::int8_t k = entry_.action;
    const bool accent = k == kParticipleAccent || k == kParticipleDoubled;
    const bool longPrefix = k == kParticipleLong || k == kParticipleLongAccent;
    const std::uint8_t* pg = longPrefix ? l_.prefixPG3.data() : l_.prefixPG2.data();
    const std::size_t pgLength = longPrefix ? kPrefixPG3Letters : kPrefixPG2Letters;
    switch (FeatureClass(tables_, feature_, 0)) {
      case kFeatureClassNoPrefixedParticiple:
        break;
      case kFeatureClassNoSeparablePrefix:
        form.insert(form.begin(), pg, pg + pgLength);
        if (accent) Accent(form, pgLength);
        break;
      case kFeatureClassSeparablePrefix:
        // The length comes from the reading and not from this stem, which may be shorter once B is
        // cut off; inserting past its end would be undefined.
        if (prefixLength_ > form.size()) return false;
        form.insert(form.begin() + prefixLength_, pg, pg + pgLength);
        // The accent is tried on the letter that now follows the inserted prefix, not on the first
        // letter of the form.
        if (accent) Accent(form, prefixLength_ + pgLength);
        break;
      default:
        return false;
    }
    // The result is not tested, so a stem in which nothing doubles still counts as built.
    if (k == kParticipleDoubled) DoubleVowel(form);
    return true;
  }

  bool InsertJoint(Letters& form, std::uint8_t joint) const {
    if (joint == kNoLetter || l_.f1 == kNoLetter) return false;
    // The search starts at the second letter, so the joint never becomes the first letter of the
    // form. It goes in front of the first f1 found.
    for (std::size_t q = 1; q < form.size(); ++q) {
      if (form[q] == l_.f1) {
        form.insert(form.begin() + q, joint);
        return true;
      }
    }
    return false;
  }

  // Only the last vowel of the stem counts, and it must be doubled: "maan" becomes "man", while
  // "man" builds nothing. For e an accented e in front also makes a pair, and then the accented
  // letter is the one that stays.
  bool UndoubleVowel(Letters& form) const {
    for (std::size_t q = form.size(); q-- > 0;) {
      const int v = IndexIn(l_.vowels, form[q]);
      if (v < 0) continue;
      if (v == static_cast<int>(kE)) {
        if (q == 0 || (form[q - 1] != form[q] && form[q - 1] != l_.accents[kA4][kE])) return false;
      } else if (q == 0 || form[q - 1] != form[q]) {
        return false;
      }
      form.erase(form.begin() + q);
      return true;
    }
    return false;
  }

  // Doubles the last vowel other than i: "man" becomes "maan". An accented e is followed by a
  // plain e, not by a copy of itself, which gives the pair that UndoubleVowel accepts.
  bool DoubleVowel(Letters& form) const {
    const std::uint8_t accentedE = l_.accents[kA4][kE];
    for (std::size_t q = form.size(); q-- > 0;) {
      if (accentedE != kNoLetter && form[q] == accentedE) {
        form.insert(form.begin() + q + 1, l_.vowels[kE]);
        return true;
      }
      const int v = IndexIn(l_.vowels, form[q]);
      if (v >= 0 && v != static_cast<int>(kI)) {
        form.insert(form.begin() + q + 1, form[q]);
        return true;
      }
    }
    return false;
  }

  // From the end: the first letter of `from` becomes its partner in `to`.
  template <std::size_t N>
  bool ReplaceFromEnd(Letters& form, const std::array<std::uint8_t, N>& from,
                      const std::array<std::uint8_t, N>& to) const {
    for (std::size_t q = form.size(); q-- > 0;) {
      const int i = IndexIn(from, form[q]);
      if (i < 0) continue;
      // The search ends at the first letter found; if it has no partner, letters further left are
      // not tried.
      if (to[i] == kNoLetter) return false;
      form[q] = to[i];
      return true;
    }
    return false;
  }

  bool HarmonyFront(Letters& form) const {
    for (std::size_t q = form.size(); q-- > 0;) {
      // The last letter of either series decides. If that is already a G2, there is nothing to
      // change and the entry builds no form.
      if (IndexIn(l_.seriesG2, form[q]) >= 0) return false;
      const int i = IndexIn(l_.seriesG1, form[q]);
      if (i >= 0) {
        form[q] = l_.seriesG2[i];
        return true;
      }
    }
    return false;
  }

  // The first G2 from the start becomes G1 and the next G1 to its right G2; a second G2 met
  // on the way builds nothing. With no G1 to the right the form keeps its letters.
  bool ShiftFromStart(Letters& form) const {
    std::size_t first = 0;
    while (first < form.size() && IndexIn(l_.seriesG2, form[first]) < 0) ++first;
    if (first == form.size()) return false;
    const std::uint8_t unchanged = form[first];
    const std::uint8_t partner = l_.seriesG1[IndexIn(l_.seriesG2, unchanged)];
    if (partner == kNoLetter) return false;
    // Changed before the scan, so the original letter is kept in `unchanged` for the case that no
    // G1 follows.
    form[first] = partner;
    for (std::size_t q = first + 1; q < form.size(); ++q) {
      if (IndexIn(l_.seriesG2, form[q]) >= 0) return false;
      const int i = IndexIn(l_.seriesG1, form[q]);
      if (i < 0) continue;
      // Two adjacent G1 letters of these positions act as a pair in which the second one changes,
      // so the scan moves on to it.
      const int following = q + 1 < form.size() ? IndexIn(l_.seriesG1, form[q + 1]) : -1;
      if (Among(kG1Yielding, i) && Among(kG1Claiming, following)) continue;
      form[q] = l_.seriesG2[i];
      return true;
    }
    form[first] = unchanged;
    return true;
  }

  // The last G2 becomes G1 and the nearest G1 to its left G2, with the same rules.
  bool ShiftFromEnd(Letters& form) const {
    std::size_t last = form.size();
    while (last-- > 0) {
      if (IndexIn(l_.seriesG2, form[last]) >= 0) break;
    }
    // If no G2 was found, the decrement in the loop has wrapped `last` to the largest value, so
    // this one test covers that case and an empty form.
    if (last >= form.size()) return false;
    const std::uint8_t unchanged = form[last];
    const int changed = IndexIn(l_.seriesG2, unchanged);
    if (l_.seriesG1[changed] == kNoLetter) return false;
    form[last] = l_.seriesG1[changed];
    for (std::size_t q = last; q-- > 0;) {
      if (IndexIn(l_.seriesG2, form[q]) >= 0) return false;
      const int i = IndexIn(l_.seriesG1, form[q]);
      if (i < 0) continue;
      // The pair rule seen from the other side: the right-hand letter is the one just changed, so
      // its position in the series is taken from `changed`, and its yielding neighbour is passed
      // over.
      if (q + 1 == last && Among(kG1Claiming, changed) && Among(kG1Yielding, i)) continue;
      form[q] = l_.seriesG2[i];
      return true;
    }
    form[last] = unchanged;
    return true;
  }

  // Accents the second vowel group from the end, without looking at the last two letters. In
  // "jovenes" the scan starts at "n", counts "e" as group one and "o" as group two, and gives
  // "jóvenes". The length test keeps the subtraction below from wrapping.
  bool AccentSecondGroup(Letters& form) const {
    if (form.size() < 3) return false;
    std::size_t groups = 0;
    bool inGroup = false;
    for (std::size_t q = form.size() - 2; q-- > 0;) {
      if (!IsV(form[q])) {
        inGroup = false;
        continue;
      }
      if (!inGroup) ++groups;
      inGroup = true;
      if (groups > 2) return false;
      if (groups < 2) continue;
      // An i with a vowel in front hands the accent on to that vowel, which belongs to the same
      // group.
      if (Is(form[q], kI) && q > 0 && IsV(form[q - 1])) continue;
      const int v = IndexIn(l_.vowels, form[q]);
      if (l_.accents[kA1][v] == kNoLetter) return false;
      form[q] = l_.accents[kA1][v];
      return true;
    }
    return false;
  }

  // Works only for readings with a separable prefix; mode 1 asks for feature bit 17 as well. If
  // the infix holds "zu", a prefix length of 3 turns "aufmach" into "aufzumach".
  bool ZuInfix(Letters& form, int mode) const {
    if (FeatureClass(tables_, feature_, mode) != kFeatureClassSeparablePrefix ||
        prefixLength_ > form.size())
      return false;
    form.insert(form.begin() + prefixLength_, l_.infixIZ.begin(),
                l_.infixIZ.begin() + kInfixIZLetters);
    return true;
  }

  // Only the last c1 becomes c2; earlier ones stay, and a stem without one builds nothing.
  bool LastC1(Letters& form) const {
    if (l_.c1 == kNoLetter) return false;
    for (std::size_t q = form.size(); q-- > 0;) {
      if (form[q] == l_.c1) {
        form[q] = l_.c2;
        return true;
      }
    }
    return false;
  }

  const MorTables& tables_;
  const LanguageLetters& l_;
  const EndingEntry& entry_;
  const EndingString& ending_;
  const EndingString& base_;
  const std::uint8_t* word_;
  std::size_t length_;
  std::uint16_t feature_;
  std::size_t prefixLength_;
  // The word without B, copied because the word itself must stay unchanged.
  Letters stem_;
};

}  // namespace

bool BuildForm(const MorTables& tables, const EndingEntry& entry, const EndingString& ending,
               const EndingString& base, const std::uint8_t* word, std::size_t length,
               std::uint16_t featureIndex, std::uint16_t prefixWord, Letters& form,
               bool& appended) {
  FormBuilder builder(tables, entry, ending, base, word, length, featureIndex, prefixWord);
  return builder.Build(form, appended);
}

}  // namespace form_building

using namespace form_building;

// In "haus" the s is no vowel and the u stands behind an a, so the a is the letter that changes
// and the result is "häus".
bool AlternateToMarked(const LanguageLetters& l, std::uint8_t* letters, std::size_t length) {
  for (std::size_t q = length; q-- > 0;) {
    const int v = IndexIn(l.vowels, letters[q]);
    if (v != static_cast<int>(kA) && v != static_cast<int>(kO) && v != static_cast<int>(kU)) {
      continue;
    }
    // The u of "au" keeps its letter.
    if (v == static_cast<int>(kU) && q > 0 && IndexIn(l.vowels, letters[q - 1]) == 0) continue;
    // A vowel without a marked partner ends the search; no vowel further left is tried in its
    // place.
    if (l.accents[kA4][static_cast<std::size_t>(v)] == kNoLetter) return false;
    letters[q] = l.accents[kA4][static_cast<std::size_t>(v)];
    return true;
  }
  return false;
}
