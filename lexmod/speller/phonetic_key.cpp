/*
 * Turns a text into a phonetic key by reading it from left to right, one letter or letter sequence
 * at a time. SoundTables looks up vowels, consonant values and sequences in the data, and
 * KeyBuilder collects the codes. Two values steer the loop: the base for the next consonant, which
 * changes after the first sound, and a flag that lets a vowel run give only one code. A consonant
 * lookup that answers 0 ends the key at once, without the closing marks.
 */
#include "phonetic_key.h"

#include "topiceng_runtime/case_mapping.h"

namespace {

namespace lc = mor::letter_class;
using mor::Load16;

constexpr char16_t kLowestLetter = u'a';
constexpr char16_t kHyphen = u'-';
constexpr char16_t kLetterW = u'w';
constexpr char16_t kLetterA = u'a';
constexpr std::uint8_t kLetterY = 'y';

// Final consonant classes before which a word's last vowel run is marked.
constexpr std::uint8_t kMarkedFinalClasses[] = {0xC8, 0xCE, 0xD2, 0xD3, 0xD5};

bool InCharacterSet(char16_t character, std::uint8_t set) {
  return CharacterSetOf(character) == set;
}

bool IsMarkedFinalClass(std::uint8_t code) {
  for (std::uint8_t marked : kMarkedFinalClasses) {
    if (marked == code) return true;
  }
  return false;
}

// The key being built, never longer than its buffer.
class KeyBuilder {
 public:
  void Emit(std::uint8_t code) {
    // Codes beyond the limit are dropped silently; the array keeps one more byte for the
    // terminator.
    if (key_.length < phonetic::kMaxKeyCodes) key_.codes[key_.length++] = code;
  }
  // An empty key answers 0, which is neither a vowel mark nor a marked class, so the checks made
  // before ReplaceLast fail on it.
  std::uint8_t Last() const { return key_.length > 0 ? key_.codes[key_.length - 1] : 0; }
  void ReplaceLast(std::uint8_t code) { key_.codes[key_.length - 1] = code; }
  // The word's last vowel run is marked before one of the marked final classes.
  void MarkBeforeLast() {
    // A vowel mark directly before the last code is changed in place: B2 FD D2 becomes B2 FC D2.
    // Otherwise a mark is inserted: B2 D2 becomes B2 FC D2.
    if (key_.length >= 2 && key_.codes[key_.length - 2] == phonetic::kVowelRun) {
      key_.codes[key_.length - 2] = phonetic::kFinalVowelRun;
      return;
    }
    const std::uint8_t last = Last();
    ReplaceLast(phonetic::kFinalVowelRun);
    Emit(last);
  }
  PhoneticKey Finish() {
    key_.codes[key_.length] = 0;
    return key_;
  }

 private:
  PhoneticKey key_;
};

// The word ends in a, or in a and a letter whose low byte is y.
bool EndsInA(const char16_t* text, std::size_t length) {
  if (length == 0) return false;
  const char16_t last = CharToLower16(text[length - 1]);
  if (last == kLetterA) return true;
  return length >= 2 && PlaceInSet(last) == kLetterY && CharToLower16(text[length - 2]) == kLetterA;
}

}  // namespace

bool SoundTables::IsVowel(char16_t character) const {
  // Characters of the data's own set are looked up directly by their place; others are searched
  // for in a list of 16-bit codes.
  if (InCharacterSet(character, tables_.characterSet)) {
    return tables_.vowelFlagMap[PlaceInSet(character)] != 0;
  }
  const LxmBytes& list = tables_.vowelList;
  for (std::size_t at = 0; at + 2 <= list.size(); at += 2) {
    const std::uint16_t code = Load16(list.data() + at);
    if (code == lc::kListEnd) break;
    if (code == character) return true;
  }
  return false;
}

std::uint8_t SoundTables::ConsonantValue(char16_t character, std::uint8_t base) const {
  if (InCharacterSet(character, tables_.characterSet)) {
    // Base 0xC6 and value 12 give 0xD2. A value of 0 gives the base itself, which differs from the
    // 0 of a failed search.
    return static_cast<std::uint8_t>(base + tables_.consonantValueMap[PlaceInSet(character)]);
  }
  const LxmBytes& list = tables_.consonantValues;
  for (std::size_t at = 0; at + lc::kConsonantRecordSize <= list.size();
       at += lc::kConsonantRecordSize) {
    const std::uint16_t code = Load16(list.data() + at);
    if (code == lc::kListEnd) break;
    if (code == character) return static_cast<std::uint8_t>(base + list.data()[at + 2]);
  }
  return 0;
}

SoundTables::Sequence SoundTables::SequenceAt(const char16_t* text) const {
  const LxmBytes& list = tables_.sequences;
  const std::size_t size = list.size();
  std::size_t at = 0;
  while (at + 2 <= size) {
    const std::size_t entry = at;
    if (Load16(list.data() + at) == lc::kListEnd) break;
    // The entry's letters run to a 0, the replacement follows.
    std::size_t letters = 0;
    bool matches = true;
    while (at + 2 <= size && Load16(list.data() + at) != lc::kSequenceEnd) {
      const char16_t letter = Load16(list.data() + at);
      // After a mismatch the loop still runs to the end of the entry, because that is where the
      // next one begins. The text is no longer read then, so the comparison does not pass its
      // terminator.
      if (matches && (text[letters] == 0 || CharToLower16(text[letters]) != letter)) {
        matches = false;
      }
      ++letters;
      at += 2;
    }
    if (at + 4 > size) break;
    const char16_t replacement = Load16(list.data() + at + 2);
    at += 4;
    // The first entry that fits wins, so the order of the list decides between a short and a long
    // sequence.
    if (matches && letters > 0) {
      return {letters, static_cast<char16_t>(Load16(list.data() + entry)), replacement};
    }
  }
  return {};
}

PhoneticKey PhoneticCode(const MorTables& tables, const char16_t* text) {
  const SoundTables sounds(tables);
  std::size_t length = 0;
  while (length < phonetic::kMaxTextCharacters && text[length] != 0) ++length;

  KeyBuilder key;
  std::uint8_t base = phonetic::kFirstClass;
  bool inVowelRun = false;
  for (std::size_t i = 0; i < length;) {
    const char16_t given = CharToLower16(text[i]);
    // Characters below a, such as digits and hyphens, give no code and leave the vowel run open,
    // so vowels on both sides of a hyphen share one mark.
    if (given < kLowestLetter) {
      ++i;
      continue;
    }
    char16_t character = given;
    const SoundTables::Sequence sequence = sounds.SequenceAt(text + i);
    // A sequence that reaches past the counted part of the text is not used.
    if (sequence.letters >= 2 && i + sequence.letters <= length) {
      const std::uint8_t code = sounds.ConsonantValue(sequence.replacement, base);
      if (code == 0) return key.Finish();
      key.Emit(code);
      base = phonetic::kLaterClass;
      inVowelRun = false;
      i += sequence.letters;
      while (i < length && text[i] == kHyphen) ++i;
      // One repeat of the sequence's first letter is taken in as well: for a sequence s h, the
      // text shs is used up whole.
      if (i < length && CharToLower16(text[i]) == sequence.first) ++i;
      continue;
    }
    // Only the character looked up is exchanged; the doubled-letter test below still uses the
    // given one.
    if (sequence.letters == 1) character = sequence.replacement;

    if (sounds.IsVowel(character)) {
      if (!inVowelRun) key.Emit(phonetic::kVowelRun);
      inVowelRun = true;
      base = phonetic::kLaterClass;
    } else if (!(inVowelRun && character == kLetterW)) {
      // A w behind a vowel run does not get here: it gives no code and keeps the run open, so
      // vowel, w, vowel make one mark.
      const std::uint8_t code = sounds.ConsonantValue(character, base);
      if (code == 0) return key.Finish();
      key.Emit(code);
      base = phonetic::kLaterClass;
      inVowelRun = false;
      // A doubled letter sounds once.
      if (i + 1 < length && CharToLower16(text[i + 1]) == given) ++i;
    }
    ++i;
  }

  if (key.Last() == phonetic::kVowelRun) {
    // A final vowel mark is replaced and also closes the key, so no word-end mark follows.
    key.ReplaceLast(EndsInA(text, length) ? phonetic::kVowelRunInA : phonetic::kFinalVowelRun);
    return key.Finish();
  }
  // This has to come before the word-end mark, since it looks at the last code. B2 FD D2 ends up
  // as B2 FC D2 FB.
  if (IsMarkedFinalClass(key.Last())) key.MarkBeforeLast();
  key.Emit(phonetic::kWordEnd);
  return key.Finish();
}
