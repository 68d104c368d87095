// LXM_RQ_PHONETIC_KEY and LXM_RQ_SET_WORD. Neither is bracketed by the table acquire, so each
// checks for itself that the instance is open.
#include <cstring>

#include "dispatch.h"
#include "phonetic_key.h"

namespace {

// The span of a request, copied into the current word's buffer.
std::uint16_t CopySpan(InstanceState& state, const LxmSpan& span, std::uint16_t end,
                       std::uint16_t& length) {
  std::memset(state.word.span, 0, sizeof state.word.span);
  return ExtractSpan(span.text, span.start, end, length, state.word.span);
}

std::uint16_t PhoneticKeyRequest(LxmRequest& request, InstanceBlock& block) {
  InstanceState* state = block.State();
  if (state == nullptr) return LXM_ST_NO_MEMORY;
  const LxmSpanOutputParameters& p = request.spanOutput;
  state->speller.lookup.mode = p.span.options;
  std::uint16_t length = 0;
  if (const std::uint16_t status = CopySpan(*state, p.span, p.end, length)) return status;
  const PhoneticKey key = PhoneticCode(state->tables, state->word.span);
  // The key and its terminator must fit; nothing is written otherwise.
  if (p.output == nullptr || key.length >= p.size) {
    request.reply.first = static_cast<std::uint16_t>(key.length);
    return LXM_ST_BUFFER_TOO_SMALL;
  }
  std::memcpy(p.output, key.codes.data(), key.length + 1);
  return LXM_ST_OK;
}

// The caller's internal word, when it fits the typed-word buffer with its terminator.
bool CopyInternalWord(const unsigned char* word, std::uint8_t (&typed)[kTypedWordBytes]) {
  if (word == nullptr) return false;
  std::size_t length = 0;
  while (length < kTypedWordBytes && word[length] != 0) ++length;
  if (length >= kTypedWordBytes) return false;
  std::memcpy(typed, word, length + 1);
  return true;
}

std::uint16_t SetWordRequest(LxmRequest& request, InstanceBlock& block) {
  InstanceState* state = block.State();
  if (state == nullptr) return LXM_ST_NO_MEMORY;
  const LxmSetWordParameters& p = request.setWord;
  state->speller.lookup.mode = p.options;
  std::uint16_t length = 0;
  const LxmSpan span{p.text, p.start, 0, p.options};
  if (const std::uint16_t status = CopySpan(*state, span, p.end, length)) return status;
  char16_t converted[kSpanBufferBytes / 2] = {};
  std::memcpy(converted, state->word.span, sizeof converted);
  ConvertedWord word;
  if (ConvertWord(converted, length, AlphabetView::Of(state->tables), word) != LXM_ST_OK) {
    return LXM_ST_BAD_WORD;
  }
  state->word.capitals = word.capitals;
  state->word.capitalization = word.capitalization;
  if (!CopyInternalWord(p.word, state->speller.lookup.typed)) return LXM_ST_BAD_WORD;
  return LXM_ST_OK;
}

}  // namespace

void AddPhoneticHandlers(LxmDispatchTable& table) {
  table.Add(LXM_RQ_PHONETIC_KEY, PhoneticKeyRequest);
  table.Add(LXM_RQ_SET_WORD, SetWordRequest);
}
