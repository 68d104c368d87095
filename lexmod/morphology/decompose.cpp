// The decomposition dispatcher and the steps that every language shares.
#include "decompose.h"

#include <algorithm>
#include <cstring>

#include "decompose_common.h"

namespace {

// Verification with this option never accepts a word by decomposition.
constexpr std::uint16_t kVerifyNoDecomposition = 0x2000;

}  // namespace

// A letter the alphabet lacks has the code kNoLetter, and the first test keeps it from matching a
// word byte of the same value.
bool IsLetter(std::uint8_t letter, std::uint8_t code) {
  return code != kNoLetter && letter == code;
}

// A tail longer than the word fails before word is indexed. A tail with a letter the alphabet
// lacks never matches, because IsLetter refuses kNoLetter.
bool EndsWith(const std::uint8_t* word, std::size_t length, const std::uint8_t* tail,
              std::size_t tailLength) {
  if (tailLength > length) return false;
  for (std::size_t i = 0; i < tailLength; ++i) {
    if (!IsLetter(word[length - tailLength + i], tail[i])) return false;
  }
  return true;
}

// On success reading.text points into the instance, at the lookup copy or at the ending analysis's
// stem. A later call overwrites those buffers, so the text has to be used before the next reading
// is fetched.
std::uint16_t NextReading(InstanceState& state, LookupWord word, bool next,
                          DecomposedReading& reading) {
  LexiconContext lexicon = LexiconOf(state);
  // The rules keep their candidates whole; the lookup works on a terminated copy.
  std::uint8_t* copy = state.analysis.decomposition.lookup;
  // The copy needs one byte for the terminator, so 127 letters is the longest word looked up. A
  // longer one counts as having no readings.
  if (word.length >= kVariantBytes) return LXM_ST_NO_MORE;
  std::memmove(copy, word.letters, word.length);
  copy[word.length] = 0;
  const std::uint16_t status = ReadingsOf(lexicon, copy, next, false, EndingsOf(state));
  // The lookup's "unknown word" becomes "no more readings" here, so callers have one end status to
  // test. Other failures pass through unchanged.
  if (status == LXM_ST_BAD_WORD) return LXM_ST_NO_MORE;
  if (status != LXM_ST_OK) return status;
  const auto index = static_cast<std::size_t>(state.lexicon.currentItem);
  if (index >= state.lexicon.items.size()) return LXM_ST_NO_MORE;
  reading.item = state.lexicon.items[index];
  reading.candidate = state.lexicon.readingsFromEndings;
  reading.value = reading.candidate ? state.analysis.ending.endingValue : kResultDirect;
  reading.text = reading.candidate ? state.analysis.ending.stem : copy;
  return LXM_ST_OK;
}

// The record is written before the buffer check, so a caller that gets LXM_ST_BUFFER_TOO_SMALL
// already has it, along with the needed size of 2 in reply. Up to four bytes of the output are
// cleared: a size of 3 clears 3, a size of 10 clears 4.
std::uint16_t HandOutEmpty(InstanceState& state, const RootsCall& call, const TagRecord& record) {
  // Verification only learns that the word is acceptable.
  if (state.analysis.decomposition.verification) return LXM_ST_OK;
  if (call.record != nullptr) *call.record = record;
  const bool text = (state.analysis.roots.options & ROOTS_OPT_TEXT) != 0;
  if (text && (call.output == nullptr || call.size < 2)) {
    if (call.reply != nullptr) *call.reply = 2;
    return LXM_ST_BUFFER_TOO_SMALL;
  }
  if (call.output != nullptr) {
    std::memset(call.output, 0, std::min<std::size_t>(call.size, 4));
  }
  return LXM_ST_OK;
}

std::uint16_t HandOutReading(InstanceState& state, const RootsCall& call,
                             const DecomposedReading& reading, const HandOutWords& words) {
  if (state.analysis.decomposition.verification) return LXM_ST_OK;
  // The ending value goes out for analysis requests; a roots request gets kResultDirect even when
  // the reading came from an ending candidate.
  const std::uint16_t value = call.analysis ? reading.value : kResultDirect;
  TagRecord record = TagRecordOf(reading.item, value);
  // The overrides go in after TagRecordOf, so they replace the reading's own words, and before
  // either exit, so the record with an empty text carries them too.
  if (words.pseudo) record.classWord = words.classWord;
  if (words.prefix) record.prefixWord = words.prefixWord;
  if (words.value) record.resultValue = words.resultValue;
  if (words.emptyText) return HandOutEmpty(state, call, record);
  if (call.record != nullptr) *call.record = record;
  if ((state.analysis.roots.options & ROOTS_OPT_TEXT) == 0) return LXM_ST_OK;
  return WriteReading(state, reading.text, reading.item, call);
}

std::uint16_t Decompose(InstanceState& state, const RootsCall& call) {
  DecompositionState& d = state.analysis.decomposition;
  if (d.verification && (d.verificationOptions & kVerifyNoDecomposition) != 0) {
    return LXM_ST_BAD_WORD;
  }
  // A first call resets the rule number. A continuing call must leave it alone, because the
  // Italian rules read it to choose the tag test for further readings.
  if (!call.next) d.active = 1;
  const std::uint16_t language = state.language;
  if (language == LxmLetterPair('D', 'E')) return DecomposeGerman(state, call);
  if (language == LxmLetterPair('N', 'L')) return DecomposeDutch(state, call);
  if (language == LxmLetterPair('F', 'R')) return DecomposeFrench(state, call);
  if (language == LxmLetterPair('R', 'U')) return DecomposeRussian(state, call);
  if (language == LxmLetterPair('E', 'S')) return DecomposeSpanish(state, call);
  if (language == LxmLetterPair('I', 'T')) return DecomposeItalian(state, call);
  return LXM_ST_BAD_WORD;
}

// The hand-out functions return LXM_ST_OK before they touch the record or the output while the
// flag is set, so the call needs no buffers. The analysis flag is required, since German tries
// compounds for analysis requests alone. The verification flag is cleared whatever the status, or
// the next ordinary request would hand out nothing.
std::uint16_t DecomposeForVerification(InstanceState& state, std::uint16_t options) {
  DecompositionState& d = state.analysis.decomposition;
  d.verification = true;
  d.verificationOptions = options;
  RootsCall call;
  call.analysis = true;
  const std::uint16_t status = Decompose(state, call);
  d.verification = false;
  return status;
}
