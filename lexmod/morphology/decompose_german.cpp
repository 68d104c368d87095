// German: compounds of known parts with their joints, hyphen-truncated parts, and the
// spellings with ss of the second dialect.
#include <array>
#include <cstring>

#include "decompose_common.h"

namespace {

// Joint and part-check states of the compound split.
constexpr std::uint16_t kJointNone = 0;
// An s was removed between this part and the one behind it. The joint states describe the right
// edge of the part under test, because the split works from the end of the word.
constexpr std::uint16_t kJointS = 1;
// This value goes into partCheckState, where it takes precedence over the joint state while
// PartVariants runs.
constexpr std::uint16_t kPartVariant = 2;
constexpr std::uint16_t kJointF1 = 3;
constexpr std::uint16_t kPrefixExUr = 4;
constexpr std::uint16_t kPrefixUn = 5;

// CompoundSplit refuses longer texts. PartBuffer adds eight bytes, enough for the three letters
// that PartVariants may add and a terminator.
constexpr std::size_t kMaxCompoundLetters = 128;
constexpr std::size_t kPrefixLetters = 2;  // un, ex, ur
// A working copy of a part with room for appended letters and a terminator.
using PartBuffer = std::array<std::uint8_t, kMaxCompoundLetters + 8>;

// Tag bits that the part tests read.
constexpr unsigned kTagReading = 0;
constexpr unsigned kTagNoun = 1;
constexpr unsigned kTagVerb = 2;
constexpr unsigned kTagSkipSet = 22;
constexpr unsigned kTagCompoundForm = 72;

// True when the set has all the listed bits; an empty list would pass.
bool Bits(const LxmTagSet& set, std::initializer_list<unsigned> bits) {
  for (unsigned bit : bits) {
    if (!TagBit(set, bit)) return false;
  }
  return true;
}

// A noun set without bit 80 that has 45 and 32 together, or 43 with either 32 or 33. Bits 1, 43
// and 33 pass, while 1, 45 and 33 do not.
bool NonFinalPrefixCondition(const LxmTagSet& s) {
  return TagBit(s, kTagNoun) && !TagBit(s, 80) &&
         (Bits(s, {45, 32}) || (TagBit(s, 43) && (TagBit(s, 32) || TagBit(s, 33))));
}
bool NonFinalUnCondition(const LxmTagSet& s) {
  return TagBit(s, kTagVerb) && !TagBit(s, 47) && !TagBit(s, 48) && !TagBit(s, 49);
}

// The state of one split. storedParts counts the heads cut off so far, and zero means that the
// part under test is the final one.
struct Compound {
  InstanceState& state;
  DecompositionState& d;
  std::size_t storedParts = 0;
};

// The final part may be a noun, a verb or a compound form, narrowed to noun or verb when a prefix
// was removed. Other parts depend on the joint: behind a removed s bit 80 is required, whereas the
// default case refuses it for nouns. kJointNone and kJointF1 both take the default case.
bool SetAccepted(const Compound& c, const LxmTagSet& s, bool final, std::uint16_t state) {
  if (TagBit(s, kTagSkipSet)) return false;
  if (final) {
    if (state == kPrefixExUr) return TagBit(s, kTagNoun);
    if (state == kPrefixUn) return TagBit(s, kTagVerb);
    return TagBit(s, kTagNoun) || TagBit(s, kTagVerb) || Bits(s, {kTagReading, kTagCompoundForm});
  }
  static_cast<void>(c);
  switch (state) {
    case kJointS:
      return Bits(s, {1, 32, 34, 43, 80});
    case kPartVariant:
      return Bits(s, {kTagReading, kTagCompoundForm});
    case kPrefixExUr:
      return NonFinalPrefixCondition(s);
    case kPrefixUn:
      return NonFinalUnCondition(s);
    default:
      return NonFinalPrefixCondition(s) || NonFinalUnCondition(s);
  }
}

std::uint16_t EffectiveState(const DecompositionState& d) {
  return d.partCheckState != 0 ? d.partCheckState : d.jointState;
}

// A reading from the ending analysis is refused while the joint state is kJointF1. TailAllowed
// clears that state for parts of three or more letters, so the refusal affects two-letter heads,
// which need a lexicon item of their own.
bool PartTagTest(const Compound& c, const DecomposedReading& reading, bool final) {
  if ((reading.item.classWord & mor::record::kClassExcluded) != 0) return false;
  if (reading.candidate && c.d.jointState == kJointF1) return false;
  const std::uint16_t state = final ? c.d.jointState : EffectiveState(c.d);
  return AnySet(c.state.tables, reading,
                [&](const LxmTagSet& s) { return SetAccepted(c, s, final, state); });
}

// 0 when a reading of the word passes the part test, 1 when none does, else a read status.
std::uint16_t AnyReadingPasses(Compound& c, LookupWord word, bool final, bool ownDialect) {
  DecomposedReading reading;
  std::uint16_t status = NextReading(c.state, word, false, reading);
  for (; status == LXM_ST_OK; status = NextReading(c.state, word, true, reading)) {
    // Readings outside the instance's dialect are passed over, not treated as a failure, so a
    // later one can still qualify.
    if (ownDialect && (reading.item.classWord & c.state.tables.dialectMask) == 0) continue;
    if (PartTagTest(c, reading, final)) return LXM_ST_OK;
  }
  // The split reads LXM_ST_BAD_WORD as "try the next cut" and anything else as final, so the end
  // of the readings has to be translated.
  return status == LXM_ST_NO_MORE ? LXM_ST_BAD_WORD : status;
}

// A form that only occurs inside compounds.
std::uint16_t IsCompoundOnlyForm(Compound& c, LookupWord word, bool& found) {
  // The answer is in found; the status reports read failures alone, and an unknown word is
  // LXM_ST_OK with found false. The items looked for carry kClassExcluded, which PartTagTest
  // refuses, so the ordinary part check cannot accept them.
  found = false;
  LexiconContext lexicon = LexiconOf(c.state);
  word.letters[word.length] = 0;  // a working copy of the caller's
  const std::uint16_t status = LexiconFind(lexicon, word.letters, LexiconFindMode::kReadings);
  if (status != LXM_ST_OK && status != LXM_ST_BAD_WORD) return status;
  for (const LexiconItem& item : c.state.lexicon.items) {
    if ((item.classWord & mor::record::kClassExcluded) != 0 &&
        (item.caseWord & mor::record::kCaseAnalysisOnly) != 0 && item.entryValue == 0) {
      found = true;
    }
  }
  return LXM_ST_OK;
}

// The inflected spellings a non-final part may stand for: with n, with en, ß as ssen.
std::uint16_t PartVariants(Compound& c, const std::uint8_t* part, std::size_t length) {
  // A part in e, el or er gets n, another one en: blume becomes blumen, feder federn and frau
  // frauen. If that fails and the part ends in ß, the ending becomes ssen, so fluß is tried as
  // flussen. The part must not be empty, because its last letter is read; TailAllowed lets through
  // no part under two letters.
  const LanguageLetters& l = c.state.tables.letters;
  const std::uint8_t e = l.vowels[letter_at::kE];
  const std::uint8_t n = l.consonants[letter_at::kN];
  const std::uint8_t s = l.consonants[letter_at::kS];
  PartBuffer buffer{};
  std::memcpy(buffer.data(), part, length);
  const bool endsE = IsLetter(part[length - 1], e);
  const bool endsEL = length >= 2 && IsLetter(part[length - 2], e) &&
                      (IsLetter(part[length - 1], l.consonants[letter_at::kL]) ||
                       IsLetter(part[length - 1], l.consonants[letter_at::kR]));
  // With this state set, SetAccepted asks for the reading and compound form bits together, so an
  // ordinary inflected form does not pass. It is cleared again before the return, or it would hide
  // the joint state in later checks.
  c.d.partCheckState = kPartVariant;
  std::uint16_t status = LXM_ST_BAD_WORD;
  if (endsE || endsEL) {
    buffer[length] = n;
    status = AnyReadingPasses(c, {buffer.data(), length + 1}, false, false);
  } else {
    buffer[length] = e;
    buffer[length + 1] = n;
    status = AnyReadingPasses(c, {buffer.data(), length + 2}, false, false);
  }
  if (status == LXM_ST_BAD_WORD && IsLetter(part[length - 1], l.consonants[letter_at::kSharpS])) {
    buffer[length - 1] = s;
    buffer[length] = s;
    buffer[length + 1] = e;
    buffer[length + 2] = n;
    status = AnyReadingPasses(c, {buffer.data(), length + 3}, false, false);
  }
  c.d.partCheckState = 0;
  return status;
}

bool BeginsWith(const std::uint8_t* part, std::uint8_t first, std::uint8_t second) {
  return IsLetter(part[0], first) && IsLetter(part[1], second);
}

// Tests one part in a fixed order: as it stands, then without un, ex or ur, and for a non-final
// part also as a compound-only form and in its inflected spellings. A read failure ends the
// sequence at once.
std::uint16_t CompoundPartCheck(Compound& c, const std::uint8_t* part, std::size_t length) {
  const bool final = c.storedParts == 0;
  PartBuffer buffer{};
  std::memcpy(buffer.data(), part, length);
  std::uint16_t status = AnyReadingPasses(c, {buffer.data(), length}, final, false);
  // The split goes on to change jointState for the parts further left. The state that accepted the
  // final part is kept apart, so that HandOutFinalPart can repeat the same test.
  if (status == LXM_ST_OK && final) {
    c.d.finalJointState = c.d.jointState;
    c.d.finalPrefix = 0;
  }
  if (status != LXM_ST_BAD_WORD) return status;
  const LanguageLetters& l = c.state.tables.letters;
  const std::uint8_t u = l.vowels[letter_at::kU], n = l.consonants[letter_at::kN],
                     e = l.vowels[letter_at::kE];
  const std::uint8_t x = l.consonants[letter_at::kX], r = l.consonants[letter_at::kR];
  std::uint16_t prefixState = 0;
  // More than four letters are required, so at least three remain behind the prefix.
  if (length > 4 && BeginsWith(part, u, n)) prefixState = kPrefixUn;
  if (length > 4 && (BeginsWith(part, e, x) || BeginsWith(part, u, r))) prefixState = kPrefixExUr;
  if (prefixState != 0) {
    // The tag test takes its condition from jointState, so the prefix state stands in for the
    // joint during this lookup and is taken back before the result is judged.
    const std::uint16_t saved = c.d.jointState;
    c.d.jointState = prefixState;
    std::memcpy(buffer.data(), part + 2, length - 2);
    // The word behind a prefix must belong to the instance's dialect. HandOutFinalPart applies the
    // same limit when finalPrefix is set.
    status = AnyReadingPasses(c, {buffer.data(), length - 2}, final, true);
    c.d.jointState = saved;
    // A final part known only without its prefix is handed out as that word.
    if (status == LXM_ST_OK && final) {
      c.d.finalJointState = prefixState;
      c.d.finalPrefix = kPrefixLetters;
    }
    if (status != LXM_ST_BAD_WORD) return status;
  }
  const bool prefixActive = c.d.jointState == kPrefixExUr || c.d.jointState == kPrefixUn;
  if (final || prefixActive) return LXM_ST_BAD_WORD;
  // The prefix attempt left the shortened word in the buffer, so the whole part is copied in
  // again.
  std::memcpy(buffer.data(), part, length);
  bool compoundOnly = false;
  if (const std::uint16_t found = IsCompoundOnlyForm(c, {buffer.data(), length}, compoundOnly)) {
    return found;
  }
  if (compoundOnly) return LXM_ST_OK;
  return PartVariants(c, part, length);
}

// Declared ahead because the split is recursive: it calls TryJoints, which calls it again through
// SplitHead on a shorter or respelled head.
std::uint16_t CompoundSplit(Compound& c, const std::uint8_t* text, std::size_t n);

// Splits the head again with its joint state; the state is restored on failure.
std::uint16_t SplitHead(Compound& c, const std::uint8_t* head, std::size_t length,
                        std::uint16_t joint) {
  const std::uint16_t saved = c.d.jointState;
  c.d.jointState = joint;
  const std::uint16_t status = CompoundSplit(c, head, length);
  if (status != LXM_ST_OK) c.d.jointState = saved;
  return status;
}

// Tries the head of k letters with its joint removed: an s, the f1 letter, or an s in front of f1.
// In arbeitsplatz, cut at k = 7, the head arbeits becomes arbeit with kJointS. The last attempt
// restores a letter dropped where three would meet.
std::uint16_t TryJoints(Compound& c, const std::uint8_t* text, std::size_t k, std::size_t n) {
  const LanguageLetters& l = c.state.tables.letters;
  if (k == 0) return LXM_ST_BAD_WORD;
  const std::uint8_t last = text[k - 1];
  std::uint16_t status = LXM_ST_BAD_WORD;
  if (IsLetter(last, l.consonants[letter_at::kS])) status = SplitHead(c, text, k - 1, kJointS);
  if (status != LXM_ST_BAD_WORD) return status;
  if (IsLetter(last, l.f1)) {
    status = SplitHead(c, text, k - 1, kJointF1);
    if (status != LXM_ST_BAD_WORD) return status;
    if (k >= 2 && IsLetter(text[k - 2], l.consonants[letter_at::kS])) {
      status = SplitHead(c, text, k - 2, kJointS);
      if (status != LXM_ST_BAD_WORD) return status;
    }
  }
  // text[k + 1] is the second letter of the tail, so the tail needs two letters. For a truncated
  // word k equals n, the loop does not run and no letter is restored.
  bool tailVowel = false;
  for (std::size_t v = 0; v < l.vowels.size() && n - k >= 2; ++v) {
    tailVowel = tailVowel || IsLetter(text[k + 1], l.vowels[v]) ||
                IsLetter(text[k + 1], l.accents[letter_at::kA4][v]);
  }
  // In schiffahrt, cut at k = 5, the head is schif and the tail fahrt. Both sides of the cut have
  // f and a vowel follows, so schiff is tried as the head.
  if (last == text[k] && tailVowel && k < kMaxCompoundLetters) {
    PartBuffer head{};
    std::memcpy(head.data(), text, k);
    head[k] = text[k];
    status = SplitHead(c, head.data(), k + 1, c.d.jointState);
  }
  return status;
}

// More than three letters are acceptable anywhere, three only before an f1 joint, and two only if
// they are also the whole remaining head. It may clear the joint state, so the caller saves that
// beforehand and restores it when the cut fails.
bool TailAllowed(Compound& c, std::size_t k, std::size_t tail) {
  if (tail > 3) {
    if (c.d.jointState == kJointF1) c.d.jointState = kJointNone;
    return true;
  }
  if (tail == 3 && c.d.jointState == kJointF1) {
    c.d.jointState = kJointNone;
    return true;
  }
  return tail == 2 && k == 0 && c.d.jointState == kJointF1;
}

// Cuts from the left, so the longest tail is tried first, and a known tail sends the head into the
// recursion. Success means that the remaining text was itself accepted at k = 0. For arbeitsplatz,
// if no longer tail is known, platz is accepted at k = 7 and partLengths[0] is 7; arbeit then
// completes the split.
std::uint16_t CompoundSplit(Compound& c, const std::uint8_t* text, std::size_t n) {
  if (n > kMaxCompoundLetters) return LXM_ST_BAD_WORD;
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint16_t jointBefore = c.d.jointState;
    std::size_t head = k;
    // Storing the whole word as a head makes storedParts nonzero, so what is left of it is tested
    // as a non-final part. The flag is cleared first, or the recursive call would take this branch
    // again.
    if (c.d.hyphen) {
      // The truncated word is a head as a whole: its F1 is a joint.
      c.d.hyphen = false;
      head = n;
    } else {
      if (!TailAllowed(c, k, n - k)) continue;
      std::uint16_t status = CompoundPartCheck(c, text + k, n - k);
      if (status == LXM_ST_BAD_WORD) {
        c.d.jointState = jointBefore;
        continue;
      }
      if (status != LXM_ST_OK) return status;
      if (k == 0) return LXM_ST_OK;
    }
    if (c.storedParts >= kMaxCompoundParts) return LXM_ST_BAD_WORD;
    // partLengths works as a stack of head lengths. Its first element is where the final part
    // starts, and a head has at most 128 letters, which fits the byte.
    c.d.partLengths[c.storedParts++] = static_cast<std::uint8_t>(head);
    std::uint16_t status = head >= 3 ? CompoundSplit(c, text, head) : LXM_ST_BAD_WORD;
    if (status == LXM_ST_BAD_WORD) status = TryJoints(c, text, head, n);
    // On success the stored parts stay in place for CompoundFirst. After a failed cut the count
    // and the joint state go back, so the next k starts from the same position.
    if (status != LXM_ST_BAD_WORD) return status;
    --c.storedParts;
    c.d.jointState = jointBefore;
  }
  return LXM_ST_BAD_WORD;
}

// The final part's readings that pass its test, first or next.
std::uint16_t HandOutFinalPart(InstanceState& state, const RootsCall& call, bool next) {
  // Looks the final part up again instead of keeping its readings from the split, since later
  // lookups for the heads replaced them. d.variant holds its letters, and the length is what
  // remains of the word behind finalPart.
  DecompositionState& d = state.analysis.decomposition;
  Compound c{state, d, 0};
  const std::size_t start = d.finalPart;
  const LookupWord part{d.variant, state.word.length - start};
  DecomposedReading reading;
  const std::uint16_t saved = d.jointState;
  // PartTagTest must see the state under which the split accepted this part, for example a prefix
  // state that admits nouns alone.
  d.jointState = d.finalJointState;
  std::uint16_t status = NextReading(state, part, next, reading);
  for (; status == LXM_ST_OK; status = NextReading(state, part, true, reading)) {
    // The part check took only the instance's dialect for a word without its prefix.
    const bool ownDialect = (reading.item.classWord & state.tables.dialectMask) != 0;
    if ((d.finalPrefix == 0 || ownDialect) && PartTagTest(c, reading, true)) break;
  }
  d.jointState = saved;
  if (status == LXM_ST_NO_MORE) return LXM_ST_BAD_WORD;
  if (status != LXM_ST_OK) return status;
  HandOutWords words;
  words.pseudo = true;
  words.classWord = kClassCompoundFinal;
  words.emptyText = true;
  words.value = true;
  words.resultValue = reading.value;
  return HandOutReading(state, call, reading, words);
}

// found tells DecomposeGerman whether the compound stands; if it does not, the dialect spellings
// are tried. The fields reset here would otherwise carry over from the previous word.
std::uint16_t CompoundFirst(InstanceState& state, const RootsCall& call, bool& found) {
  DecompositionState& d = state.analysis.decomposition;
  found = false;
  d.code = 0;
  d.jointState = kJointNone;
  d.finalJointState = kJointNone;
  d.finalPrefix = 0;
  d.partCheckState = 0;
  const std::size_t n = state.word.length;
  const bool truncated = n > 0 && IsLetter(state.word.internal[n - 1], state.tables.letters.f1);
  d.hyphen = truncated;
  Compound c{state, d, 0};
  const std::uint16_t status = CompoundSplit(c, state.word.internal, n);
  // The count is of heads cut off, not of words: arbeitsplatz gives 1, and a word known without
  // its prefix gives 0.
  d.code = static_cast<std::uint16_t>(c.storedParts);
  // The split cleared the flag. It is set again because a continuing call uses it to end the
  // sequence after the one truncated result.
  d.hyphen = truncated;
  if (status == LXM_ST_BAD_WORD) {
    d.code = 0;
    return LXM_ST_BAD_WORD;
  }
  if (status != LXM_ST_OK) return status;
  found = true;
  if (truncated) {
    d.compound = true;
    return HandOutEmpty(state, call, TagRecord{0, kClassTruncated, 0, 0, 0, kResultDirect});
  }
  // Start of the final part plus the letters of a removed prefix: 7 + 0 for arbeitsplatz, and 0 +
  // 2 for an uncut word known without its ur.
  d.finalPart = (c.storedParts > 0 ? d.partLengths[0] : 0) + d.finalPrefix;
  std::memcpy(d.variant, state.word.internal + d.finalPart, n - d.finalPart);
  const std::uint16_t handed = HandOutFinalPart(state, call, false);
  if (handed == LXM_ST_BAD_WORD) {
    found = false;
    d.code = 0;
  }
  d.compound = found;
  return handed;
}

// The next spelling with one ss of the word (from the variant position on) written as ß;
// false when no pair is left.
bool DialectVariant(InstanceState& state, std::size_t& at) {
  // For strasse the pair is at p = 4: the variant becomes straße with six letters, at is 4 and the
  // search resumes at 5. An alphabet without ß ends the search, since no spelling could be built.
  DecompositionState& d = state.analysis.decomposition;
  const LanguageLetters& l = state.tables.letters;
  const std::uint8_t* w = state.word.internal;
  const std::size_t n = state.word.length;
  for (std::size_t p = d.variantPosition; p + 1 < n; ++p) {
    if (!IsLetter(w[p], l.consonants[letter_at::kS]) ||
        !IsLetter(w[p + 1], l.consonants[letter_at::kS]))
      continue;
    if (l.consonants[letter_at::kSharpS] == kNoLetter) return false;
    std::memcpy(d.variant, w, p);
    d.variant[p] = l.consonants[letter_at::kSharpS];
    std::memcpy(d.variant + p + 1, w + p + 2, n - p - 2);
    d.variantLength = n - 1;
    d.variantPosition = p + 1;
    at = p;
    return true;
  }
  return false;
}

// The second spelling of the same step: also the last ss pair behind the first one.
bool SecondSharpSVariant(InstanceState& state, std::size_t first) {
  // Searches backwards, stopping right behind the ß already written. In schlossstrasse the first
  // step gives schloßstrasse, and the pair at 10 then turns it into schloßstraße with 12 letters.
  // The overlapping shift needs memmove.
  DecompositionState& d = state.analysis.decomposition;
  const LanguageLetters& l = state.tables.letters;
  const std::size_t n = d.variantLength;
  for (std::size_t p = n - 1; p-- > first + 1;) {
    if (IsLetter(d.variant[p], l.consonants[letter_at::kS]) &&
        IsLetter(d.variant[p + 1], l.consonants[letter_at::kS])) {
      d.variant[p] = l.consonants[letter_at::kSharpS];
      std::memmove(d.variant + p + 1, d.variant + p + 2, n - p - 2);
      d.variantLength = n - 1;
      return true;
    }
  }
  return false;
}

// LXM_ST_NO_MORE is returned as it is, so that DialectVariants can move on to another spelling.
std::uint16_t HandOutVariant(InstanceState& state, const RootsCall& call, bool next) {
  DecompositionState& d = state.analysis.decomposition;
  DecomposedReading reading;
  const std::uint16_t status = NextReading(state, {d.variant, d.variantLength}, next, reading);
  if (status != LXM_ST_OK) return status;
  return HandOutReading(state, call, reading, HandOutWords{});
}

// Stops at the first spelling with a reading. That spelling stays in d.variant, and continuing
// calls list its further readings without trying other spellings. The loop ends because
// DialectVariant moves variantPosition forward on each success.
std::uint16_t DialectVariants(InstanceState& state, const RootsCall& call) {
  if (state.tables.dialectMask != mor::kDialectSecond) return LXM_ST_BAD_WORD;
  DecompositionState& d = state.analysis.decomposition;
  d.variantPosition = 0;
  std::size_t at = 0;
  while (DialectVariant(state, at)) {
    std::uint16_t status = HandOutVariant(state, call, false);
    if (status != LXM_ST_NO_MORE) return status;
    if (SecondSharpSVariant(state, at)) {
      status = HandOutVariant(state, call, false);
      if (status != LXM_ST_NO_MORE) return status;
    }
  }
  return LXM_ST_BAD_WORD;
}

}  // namespace

// An analysis request tries compounds first and the ss spellings if none is found; a roots request
// goes straight to the spellings. A continuing call relies on the compound, hyphen and variant
// fields left by the first call, so these must survive in between.
std::uint16_t DecomposeGerman(InstanceState& state, const RootsCall& call) {
  DecompositionState& d = state.analysis.decomposition;
  if (call.next) {
    // A compound of one part is a word known without its prefix.
    if (d.compound && call.analysis) {
      if (d.hyphen) return LXM_ST_NO_MORE;
      return HandOutFinalPart(state, call, true);
    }
    if (d.variantLength == 0) return LXM_ST_BAD_WORD;
    const std::uint16_t status = HandOutVariant(state, call, true);
    return status == LXM_ST_NO_MORE ? LXM_ST_BAD_WORD : status;
  }
  // These resets keep a continuing call from resuming the variant or compound of an earlier word.
  d.code = 0;
  d.compound = false;
  d.variantLength = 0;
  if (call.analysis) {
    bool found = false;
    const std::uint16_t status = CompoundFirst(state, call, found);
    if (found || status != LXM_ST_BAD_WORD) return status;
  }
  return DialectVariants(state, call);
}
