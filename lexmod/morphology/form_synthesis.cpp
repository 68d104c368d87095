#include "form_synthesis.h"

#include <cstring>
#include <vector>

#include "ending_table.h"
#include "instance_state.h"

namespace {

namespace en = mor::ending;

// Action codes, read in the building direction: each undoes the alternation that the ending
// analysis strips with the same code.
constexpr std::int8_t kAppendEnding = 0;
constexpr std::int8_t kLastContextClass = 127;
constexpr std::int8_t kUmlaut = -1;
constexpr std::int8_t kParticiple = -2;
constexpr std::int8_t kParticipleLong = -3;
constexpr std::int8_t kJointS = -4;
constexpr std::int8_t kJointX = -5;
constexpr std::int8_t kParticipleAccent = -6;
constexpr std::int8_t kParticipleLongAccent = -7;
constexpr std::int8_t kParticipleDoubled = -8;
constexpr std::int8_t kUndoubleVowel = -9;
constexpr std::int8_t kDoubleVowel = -10;
constexpr std::int8_t kShiftFromStart = -11;
constexpr std::int8_t kHarmonyBack = -12;
constexpr std::int8_t kAccentSecondGroup = -13;
constexpr std::int8_t kUnaccentLast = -14;
constexpr std::int8_t kShiftFromEnd = -15;
constexpr std::int8_t kHarmonyFront = -16;
constexpr std::int8_t kZuInfix2 = -17;
constexpr std::int8_t kZuInfix1 = -18;
constexpr std::int8_t kLastC1 = -20;

constexpr std::uint16_t kParadigmContinues = 0x8000;
constexpr std::uint16_t kEntryIndexMask = 0x7FFF;
constexpr std::uint16_t kPrefixLengthMask = 0x7FFF;

// Suggestion phases in which the forms are restricted, and the participle-only phase.
constexpr std::uint16_t kFirstRestrictedPhase = 1;
constexpr std::uint16_t kLastRestrictedPhase = 99;
constexpr std::uint16_t kParticiplePhase = 51;
constexpr std::size_t kLetterFilterLength = 4;

// Positions in the vowel and accent series (a e i o u).
constexpr std::size_t kA = 0, kE = 1, kI = 2, kO = 3, kU = 4;
constexpr std::size_t kA1 = 0, kA4 = 3;
constexpr std::size_t kLetterJ = 3, kLetterS = 10, kLetterX = 11;
// G1 letters 1, 2 and 5 stand aside for a following G1 letter 4 or 6.
constexpr std::size_t kG1Yielding[] = {0, 1, 4};
constexpr std::size_t kG1Claiming[] = {3, 5};

using Letters = std::vector<std::uint8_t>;

template <std::size_t N>
int IndexIn(const std::array<std::uint8_t, N>& series, std::uint8_t letter) {
  if (letter == kNoLetter) return -1;
  for (std::size_t i = 0; i < N; ++i) {
    if (series[i] == letter) return static_cast<int>(i);
  }
  return -1;
}

template <std::size_t N>
bool Among(const std::size_t (&positions)[N], int position) {
  for (std::size_t p : positions) {
    if (static_cast<int>(p) == position) return true;
  }
  return false;
}

class FormBuilder {
 public:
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
    appended = true;
    const std::int8_t k = entry_.action;
    bool built = false;
    if (k > 0 && k <= kLastContextClass) {
      appended = false;
      return ContextClassForm(form);
    }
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
        built = InsertJoint(form, l_.consonants[kLetterS]);
        break;
      case kJointX:
        built = InsertJoint(form, l_.consonants[kLetterX]);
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
      default:
        return false;
    }
    if (!built) return false;
    form.insert(form.end(), ending_.letters, ending_.letters + ending_.length);
    return true;
  }

 private:
  bool IsV(std::uint8_t letter) const { return IndexIn(l_.vowels, letter) >= 0; }
  bool Is(std::uint8_t letter, std::size_t vowel) const {
    return letter != kNoLetter && letter == l_.vowels[vowel];
  }

  // The letter-class rule: the letter before B must be of a class of the entry's group; the
  // pattern behind B is matched leftwards and the pattern behind E written in its place.
  bool ContextClassForm(Letters& form) {
    const std::size_t p = length_ - base_.length;
    if (p < 1) return false;
    for (std::size_t k = static_cast<std::size_t>(entry_.action) - 1;; ++k) {
      const std::optional<ContextClass> record = ContextClassAt(tables_, k);
      if (!record) return false;
      const std::uint8_t c = word_[p - 1];
      bool fits = std::memchr(record->letters.letters, c, record->letters.length) != nullptr;
      if (fits && record->prefix != 0) fits = p >= 2 && word_[p - 2] == record->prefix;
      if (fits && ContextBuild(record->prefix, p, form)) return true;
      if (!record->more) return false;
    }
  }

  bool ContextBuild(std::uint8_t prefix, std::size_t p, Letters& form) {
    const auto pb = PatternBehind(tables_, entry_.base);
    const auto pe = PatternBehind(tables_, entry_.ending);
    if (!pb || !pe) return false;
    const std::uint8_t c = word_[p - 1];
    // One past the next word position to match, so that 0 means none is left.
    std::size_t left = prefix != 0 ? p - 2 : p - 1;
    for (std::size_t k = pb->length >= 1 ? pb->length - 1 : 0; k-- > 0;) {
      const std::uint8_t letter = pb->letters[k];
      if (left == 0) return false;
      if (letter == l_.f2) {
        if (word_[left - 1] != c) return false;
        if (prefix != 0) {
          if (left < 2 || word_[left - 2] != prefix) return false;
          --left;
        }
      } else if (word_[left - 1] != letter) {
        return false;
      }
      --left;
    }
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
    if (Is(form[q], kI)) return next != l_.consonants[kLetterJ];
    if (Is(form[q], kU)) return !Is(next, kI);
    return false;
  }

  void Accent(Letters& form, std::size_t q) const {
    if (q >= form.size() || !TakesAccent(form, q)) return;
    const int v = IndexIn(l_.vowels, form[q]);
    if (l_.accents[kA4][v] != kNoLetter) form[q] = l_.accents[kA4][v];
  }

  bool Participle(Letters& form) const {
    const std::int8_t k = entry_.action;
    const bool accent = k == kParticipleAccent || k == kParticipleDoubled;
    const bool longPrefix = k == kParticipleLong || k == kParticipleLongAccent;
    const std::uint8_t* pg = longPrefix ? l_.prefixPG3.data() : l_.prefixPG2.data();
    const std::size_t pgLength = longPrefix ? 3 : 2;
    switch (FeatureClass(tables_, feature_, 0)) {
      case 1:
        break;
      case 2:
        form.insert(form.begin(), pg, pg + pgLength);
        if (accent) Accent(form, pgLength);
        break;
      case 3:
        if (prefixLength_ > form.size()) return false;
        form.insert(form.begin() + prefixLength_, pg, pg + pgLength);
        if (accent) Accent(form, prefixLength_ + pgLength);
        break;
      default:
        return false;
    }
    if (k == kParticipleDoubled) DoubleVowel(form);
    return true;
  }

  bool InsertJoint(Letters& form, std::uint8_t joint) const {
    if (joint == kNoLetter || l_.f1 == kNoLetter) return false;
    for (std::size_t q = 1; q < form.size(); ++q) {
      if (form[q] == l_.f1) {
        form.insert(form.begin() + q, joint);
        return true;
      }
    }
    return false;
  }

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
      if (to[i] == kNoLetter) return false;
      form[q] = to[i];
      return true;
    }
    return false;
  }

  bool HarmonyFront(Letters& form) const {
    for (std::size_t q = form.size(); q-- > 0;) {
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
    form[first] = partner;
    for (std::size_t q = first + 1; q < form.size(); ++q) {
      if (IndexIn(l_.seriesG2, form[q]) >= 0) return false;
      const int i = IndexIn(l_.seriesG1, form[q]);
      if (i < 0) continue;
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
    if (last >= form.size()) return false;
    const std::uint8_t unchanged = form[last];
    const int changed = IndexIn(l_.seriesG2, unchanged);
    if (l_.seriesG1[changed] == kNoLetter) return false;
    form[last] = l_.seriesG1[changed];
    for (std::size_t q = last; q-- > 0;) {
      if (IndexIn(l_.seriesG2, form[q]) >= 0) return false;
      const int i = IndexIn(l_.seriesG1, form[q]);
      if (i < 0) continue;
      if (q + 1 == last && Among(kG1Claiming, changed) && Among(kG1Yielding, i)) continue;
      form[q] = l_.seriesG2[i];
      return true;
    }
    form[last] = unchanged;
    return true;
  }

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
      if (Is(form[q], kI) && q > 0 && IsV(form[q - 1])) continue;
      const int v = IndexIn(l_.vowels, form[q]);
      if (l_.accents[kA1][v] == kNoLetter) return false;
      form[q] = l_.accents[kA1][v];
      return true;
    }
    return false;
  }

  bool ZuInfix(Letters& form, int mode) const {
    if (FeatureClass(tables_, feature_, mode) != 3 || prefixLength_ > form.size()) return false;
    form.insert(form.begin() + prefixLength_, l_.infixIZ.begin(), l_.infixIZ.begin() + 2);
    return true;
  }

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
  Letters stem_;
};

// What the suggestion search lets through: its phase and the word being corrected.
struct SuggestionFilter {
  std::uint16_t phase = 0;
  const std::uint8_t* typed = nullptr;
  std::size_t typedLength = 0;

  bool Restricts() const { return phase >= kFirstRestrictedPhase && phase <= kLastRestrictedPhase; }

  bool AdmitsCode(std::int8_t code, std::size_t newLength) const {
    if (!Restricts()) return true;
    if (phase == kParticiplePhase) {
      return code == kParticiple || code == kParticipleAccent || code == kParticipleDoubled;
    }
    const long difference = static_cast<long>(typedLength) - static_cast<long>(newLength);
    switch (code) {
      case kAppendEnding:
      case kUmlaut:
      case kAccentSecondGroup:
      case kUnaccentLast:
        return difference >= -1 && difference <= 1;
      case kJointS:
      case kJointX:
      case kDoubleVowel:
        return difference >= 0 && difference <= 2;
      case kUndoubleVowel:
        return difference >= -2 && difference <= 0;
      default:
        return true;
    }
  }

  bool AdmitsLetters(const Letters& form) const {
    if (!Restricts() || typedLength < kLetterFilterLength) return true;
    const std::uint8_t second = form.size() >= 2 ? form[1] : 0;
    return second == typed[1] || form.back() == typed[typedLength - 1];
  }
};

// The suggestion phase restricts only the forms that a lookup asks for while it runs: a lookup
// that its caller left unfinished (or a text mode, whose phase word is a flag) must not filter
// the forms of later requests.
bool ServingLookup(const InstanceState& state) {
  return state.servedRequest == LXM_RQ_LOOKUP || state.servedRequest == LXM_RQ_LOOKUP_NEXT;
}

SuggestionFilter FilterOf(const InstanceState& state) {
  SuggestionFilter filter;
  if (!ServingLookup(state)) return filter;
  filter.phase = state.speller.lookup.phase;
  filter.typed = state.speller.lookup.typed;
  while (filter.typedLength < kMaxWordLetters && filter.typed[filter.typedLength] != 0) {
    ++filter.typedLength;
  }
  return filter;
}

bool EndsWith(const std::uint8_t* word, std::size_t length, const EndingString& tail) {
  return tail.length <= length &&
         std::memcmp(word + length - tail.length, tail.letters, tail.length) == 0;
}

// The form that paradigm entry `index` builds, into the synthesis state.
bool TryEntry(InstanceState& state, std::uint16_t listEntry, const std::uint8_t* base,
              std::size_t length, std::uint16_t featureIndex, std::uint16_t prefixWord) {
  const MorTables& tables = state.tables;
  const std::optional<EndingEntry> entry = EndingEntryAt(tables, listEntry & kEntryIndexMask);
  if (!entry) return false;
  const std::optional<EndingString> ending = EndingStringAt(tables, entry->ending);
  const std::optional<EndingString> baseString = EndingStringAt(tables, entry->base);
  if (!ending || !baseString || !EndsWith(base, length, *baseString)) return false;
  const SuggestionFilter filter = FilterOf(state);
  if (!filter.AdmitsCode(entry->action, length - baseString->length + ending->length)) {
    return false;
  }
  FormBuilder builder(tables, *entry, *ending, *baseString, base, length, featureIndex, prefixWord);
  Letters form;
  bool appended = false;
  if (!builder.Build(form, appended) || form.empty() || form.size() > kMaxWordLetters) {
    return false;
  }
  if (appended && !filter.AdmitsLetters(form)) return false;
  SynthesisState& synthesis = state.forms.synthesis;
  std::memcpy(synthesis.form, form.data(), form.size());
  synthesis.form[form.size()] = 0;
  synthesis.length = form.size();
  synthesis.endingValue = entry->value;
  return true;
}

// ParadigmStart: one signed word per paradigm class.
std::size_t ParadigmCount(const MorTables& tables) {
  return tables.endingTables[en::kParadigmStart].size() / 2;
}

std::optional<std::uint16_t> ParadigmEntry(const MorTables& tables, std::size_t index) {
  const LxmBytes& list = tables.endingTables[en::kParadigmEndingList];
  if (2 * index + 2 > list.size()) return std::nullopt;
  return mor::Load16(list.data() + 2 * index);
}

}  // namespace

int FormSynthesis(InstanceState& state, const std::uint8_t* base, std::size_t length,
                  std::uint16_t classWord, std::uint16_t featureIndex, std::uint16_t prefixWord,
                  bool next) {
  const MorTables& tables = state.tables;
  SynthesisState& synthesis = state.forms.synthesis;
  if (length == 0 || length > kMaxWordLetters) return -1;
  if (!next) {
    const std::size_t paradigm = classWord & kParadigmClassMask;
    if (paradigm >= ParadigmCount(tables)) return -1;
    const auto start = static_cast<std::int16_t>(
        mor::Load16(tables.endingTables[en::kParadigmStart].data() + 2 * paradigm));
    if (start < 0) return -1;
    synthesis.current = static_cast<std::uint16_t>(start);
  } else {
    const std::optional<std::uint16_t> entry = ParadigmEntry(tables, synthesis.current);
    if (!entry || (*entry & kParadigmContinues) == 0) return -1;
    ++synthesis.current;
  }
  for (;;) {
    const std::optional<std::uint16_t> entry = ParadigmEntry(tables, synthesis.current);
    if (!entry) return -1;
    if (TryEntry(state, *entry, base, length, featureIndex, prefixWord)) return 0;
    if ((*entry & kParadigmContinues) == 0) return -1;
    ++synthesis.current;
  }
}

SynthesizedForm SynthesizedFormOf(const InstanceState& state) {
  const SynthesisState& synthesis = state.forms.synthesis;
  return {synthesis.form, synthesis.length, synthesis.endingValue};
}

bool AlternateToMarked(const LanguageLetters& l, std::uint8_t* letters, std::size_t length) {
  for (std::size_t q = length; q-- > 0;) {
    const int v = IndexIn(l.vowels, letters[q]);
    if (v != static_cast<int>(kA) && v != static_cast<int>(kO) && v != static_cast<int>(kU)) {
      continue;
    }
    // The u of "au" keeps its letter.
    if (v == static_cast<int>(kU) && q > 0 && IndexIn(l.vowels, letters[q - 1]) == 0) continue;
    if (l.accents[kA4][static_cast<std::size_t>(v)] == kNoLetter) return false;
    letters[q] = l.accents[kA4][static_cast<std::size_t>(v)];
    return true;
  }
  return false;
}
