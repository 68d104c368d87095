/*
 * Finds lexicon words that sound like a typed word and hands out one per call. PhoneticSuggest has
 * to run first: it computes the target key and resets the position in state.phonetic, from which
 * PhoneticNext goes on. With no prefix search under way, Continue selects a spelling and positions
 * the lexicon at its first letter; with one under way, it reads words until one is written or they
 * sort behind the spelling.
 */
#include "phonetic_search.h"

#include <cstring>

#include "ending_analysis.h"
#include "topiceng_runtime/case_mapping.h"

namespace {

namespace lc = mor::letter_class;

// A run block: zero-terminated strings of 16-bit characters, ended by 0xFFFF.
SpellingBlock ConvertBlock(const LxmBytes& bytes, const AlphabetView& alphabet) {
  SpellingBlock block;
  std::vector<std::uint8_t> spelling;
  // An odd last byte is ignored, and a string without its closing zero is dropped. For example a,
  // b, 0, 0, c, 0, 0xFFFF gives the two spellings ab and c. Empty strings are not stored, so
  // PassSpelling can read letter 0 of any spelling.
  for (std::size_t at = 0; at + 2 <= bytes.size(); at += 2) {
    char16_t character = mor::Load16(bytes.data() + at);
    if (character == lc::kSpellingEnd) break;
    if (character == 0) {
      if (!spelling.empty()) block.push_back(std::move(spelling));
      spelling.clear();
      continue;
    }
    ConvertChar(character, alphabet);
    spelling.push_back(static_cast<std::uint8_t>(character));
  }
  return block;
}

void ConvertSpellings(InstanceState& state) {
  PhoneticSearchState& search = state.phonetic;
  // A second pass would append the blocks again. Their order is kept because FirstBlock finds a
  // block by its class number.
  if (search.spellingsConverted) return;
  const AlphabetView alphabet = AlphabetView::Of(state.tables);
  for (const LxmBytes& bytes : state.tables.firstSpellings) {
    search.firstSpellings.push_back(ConvertBlock(bytes, alphabet));
  }
  for (const LxmBytes& bytes : state.tables.laterSpellings) {
    search.laterSpellings.push_back(ConvertBlock(bytes, alphabet));
  }
  search.spellingsConverted = true;
}

std::uint8_t InternalCodeOf(const MorTables& tables, char16_t letter) {
  ConvertChar(letter, AlphabetView::Of(tables));
  return static_cast<std::uint8_t>(letter);
}

PhoneticLetters LettersOf(const MorTables& tables) {
  return {InternalCodeOf(tables, u'e'), InternalCodeOf(tables, u'g'),
          InternalCodeOf(tables, u'h'), InternalCodeOf(tables, u't'),
          InternalCodeOf(tables, u'w'), InternalCodeOf(tables, u'\'')};
}

const SpellingBlock* FirstBlock(const PhoneticSearchState& search) {
  // A first code below kFirstClass wraps to a huge unsigned index, so the one comparison below
  // rejects codes on both sides of the range.
  const std::size_t index = search.target.codes[0] - phonetic::kFirstClass;
  return index < search.firstSpellings.size() ? &search.firstSpellings[index] : nullptr;
}

// Chooses the spelling the next prefix search starts from; false when there is none.
bool SelectSpelling(InstanceState& state) {
  PhoneticSearchState& search = state.phonetic;
  // Clearing supplies the terminator: the copy below brings none, and a shorter spelling would
  // otherwise keep the tail of the previous one.
  std::memset(search.spelling, 0, sizeof search.spelling);
  if (search.vowelStart) {
    const AlphabetView alphabet = AlphabetView::Of(state.tables);
    const SoundTables sounds(state.tables);
    // The scan begins at letterIndex itself, so the same vowel would come up again if PassSpelling
    // had not stepped past it.
    for (; search.letterIndex < alphabet.letterCount && search.letterIndex < kNoLetter;
         ++search.letterIndex) {
      if (sounds.IsVowel(alphabet.CharacterOf(static_cast<std::uint8_t>(search.letterIndex)))) {
        search.spelling[0] = static_cast<std::uint8_t>(search.letterIndex);
        return true;
      }
    }
    return false;
  }
  const SpellingBlock* block = FirstBlock(search);
  if (block == nullptr || search.spellingIndex >= block->size()) return false;
  const std::vector<std::uint8_t>& spelling = (*block)[search.spellingIndex];
  std::memcpy(search.spelling, spelling.data(), std::min(spelling.size(), kMaxWordLetters));
  return true;
}

// After a spelling's prefix search: the spellings that begin with the same letter were
// covered by it.
void PassSpelling(PhoneticSearchState& search) {
  if (search.vowelStart) {
    ++search.letterIndex;
    return;
  }
  const SpellingBlock* block = FirstBlock(search);
  const std::uint8_t first = search.spelling[0];
  ++search.spellingIndex;
  while (block != nullptr && search.spellingIndex < block->size() &&
         (*block)[search.spellingIndex][0] == first) {
    ++search.spellingIndex;
  }
}

enum class Order { kBefore, kBegins, kBehind };

// The first differing letter decides. With the spelling 7 8, the word 7 is before it because its
// terminator 0 is less than 8, the word 7 8 3 begins with it, and 7 9 is behind it.
Order PrefixCompare(const std::uint8_t* word, const std::uint8_t* spelling) {
  for (std::size_t k = 0; spelling[k] != 0; ++k) {
    if (word[k] != spelling[k]) return word[k] < spelling[k] ? Order::kBefore : Order::kBehind;
  }
  return Order::kBegins;
}

std::size_t SharedLength(const std::uint8_t* a, const std::uint8_t* b) {
  std::size_t n = 0;
  while (a[n] != 0 && a[n] == b[n]) ++n;
  return n;
}

// Passes over the words that share more than `furthest` letters with the candidate: the match
// never looked behind that point, so they cannot match either. The first word kept is handed
// out again by the next read.
void SkipSharedPrefix(LexiconContext& lexicon, const std::uint8_t* candidate,
                      std::size_t furthest) {
  std::uint8_t next[kMaxWordLetters + 2];
  // With the candidate a b c d and furthest 2, a b c x shares three letters and is passed, while a
  // b x shares two and is kept. Reading into a local buffer leaves the candidate intact, as
  // RunPrefixSearch still has to write it.
  while (LexiconNextWord(lexicon, next) == 1) {
    if (SharedLength(next, candidate) > furthest) continue;
    lexicon.state.matchPending = true;
    return;
  }
}

// Positions the lexicon at the spelling's first letter.
int StartPrefixSearch(InstanceState& state) {
  LexiconContext lexicon = LexiconOf(state);
  const std::uint8_t prefix[2] = {state.phonetic.spelling[0], 0};
  const std::uint16_t status = LexiconFind(lexicon, prefix, LexiconFindMode::kPosition);
  if (status == LXM_ST_READ_ERROR) return kPhoneticReadFailure;
  state.lexicon.filterWord = nullptr;
  state.phonetic.searching = true;
  return kPhoneticWritten;
}

// The record of the word just read, when it is to be suggested.
struct Suggestion {
  // The defaults fit a candidate that did not match: its record is not fetched, so it is neither a
  // read failure nor wanted.
  bool read = true;
  bool wanted = false;
  LexiconItem item;
};

Suggestion SuggestionOf(InstanceState& state, LexiconContext& lexicon) {
  Suggestion suggestion;
  if (LexiconRecordOf(lexicon, state.lexicon.recordIndex, state.lexicon.inlineRecord,
                      suggestion.item) != 1) {
    suggestion.read = false;
    return suggestion;
  }
  const std::uint16_t classWord = suggestion.item.classWord;
  suggestion.wanted =
      (classWord & state.tables.dialectMask) != 0 && (classWord & mor::record::kClassExcluded) == 0;
  return suggestion;
}

// Runs the current prefix search on; `done` when its spelling has no further word.
PhoneticAnswer RunPrefixSearch(InstanceState& state, char16_t* output, std::size_t size,
                               bool& done) {
  PhoneticSearchState& search = state.phonetic;
  LexiconContext lexicon = LexiconOf(state);
  const std::size_t offset = search.vowelStart ? 0 : search.spellingIndex;
  std::uint8_t* word = search.candidate;
  while (LexiconNextWord(lexicon, word) == 1) {
    const Order order = PrefixCompare(word, search.spelling);
    // This relies on the lexicon giving its words in ascending code order: after the first word
    // behind the spelling, no later one can begin with it.
    if (order == Order::kBehind) break;
    if (order == Order::kBefore) continue;
    std::size_t furthest = 0;
    Suggestion suggestion;
    if (PhoneticMatch(state.tables, search, word, offset, furthest) == 0) {
      // The record must be fetched before SkipSharedPrefix reads on, since it is found through the
      // index of the word just read.
      suggestion = SuggestionOf(state, lexicon);
      if (!suggestion.read) return {kPhoneticReadFailure, {}};
    }
    SkipSharedPrefix(lexicon, word, furthest);
    if (!suggestion.wanted) continue;
    ResultCase resultCase;
    if (ResultCaseOf(lexicon, suggestion.item, resultCase) != LXM_ST_OK) {
      return {kPhoneticReadFailure, {}};
    }
    const ResultContext context{state.tables, state.language, state.pending};
    // The outcome is kPhoneticWritten even when the buffer was too small; the WriteAnswer tells
    // the two apart.
    return {kPhoneticWritten, WriteResult(context, word, output, size, resultCase)};
  }
  done = true;
  return {kPhoneticNone, {}};
}

PhoneticAnswer Continue(InstanceState& state, char16_t* output, std::size_t size) {
  PhoneticSearchState& search = state.phonetic;
  while (search.active) {
    if (search.searching) {
      bool done = false;
      const PhoneticAnswer answer = RunPrefixSearch(state, output, size, done);
      // With active off, the next call answers kPhoneticNone instead of reading again. After a
      // written word both flags stay set, and the next call reads on in the same prefix search.
      if (answer.outcome == kPhoneticReadFailure) search.active = false;
      if (!done) return answer;
      search.searching = false;
      PassSpelling(search);
    }
    if (!SelectSpelling(state)) break;
    if (StartPrefixSearch(state) == kPhoneticReadFailure) {
      search.active = false;
      return {kPhoneticReadFailure, {}};
    }
  }
  search.active = false;
  return {kPhoneticNone, {}};
}

}  // namespace

PhoneticAnswer PhoneticSuggest(InstanceState& state, const char16_t* typed, char16_t* output,
                               std::size_t size) {
  PhoneticSearchState& search = state.phonetic;
  ConvertSpellings(state);
  search.active = false;
  search.searching = false;
  char16_t lowered[phonetic::kMaxTextCharacters + 1] = {};
  // Text beyond kMaxTextCharacters is cut; the extra zeroed element keeps the terminator.
  for (std::size_t i = 0; i < phonetic::kMaxTextCharacters && typed[i] != 0; ++i) {
    lowered[i] = CharToLower16(typed[i]);
  }
  search.target = PhoneticCode(state.tables, lowered);
  // The search is not yet active here, so after a key of 4 codes PhoneticNext finds nothing
  // either; a key of 5 goes on.
  if (search.target.length < kMinSuggestionKey) return {kPhoneticNone, {}};
  search.vowelStart = search.target.codes[0] >= phonetic::kVowelRunInA;
  search.spellingIndex = 0;
  search.letterIndex = 0;
  search.letters = LettersOf(state.tables);
  search.active = true;
  return Continue(state, output, size);
}

PhoneticAnswer PhoneticNext(InstanceState& state, char16_t* output, std::size_t size) {
  return Continue(state, output, size);
}
