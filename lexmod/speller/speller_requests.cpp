// The speller's requests: verification (4, 55) and the lookup pair (5, 6).
#include "decompose.h"
#include "dispatch.h"
#include "lookup_modes.h"
#include "result_protocol.h"
#include "verification.h"
#include "wildcard.h"

namespace {

std::uint16_t Lookup(LxmRequest& request, InstanceBlock& block) {
  InstanceState& state = OpenState(block);
  // A result still waiting from an earlier lookup would otherwise be the first thing LookupNext
  // hands out.
  LxmDropPending(state);
  LxmSpanOutputParameters p = request.spanOutput;
  // Without a buffer nothing is written; results wait for the next request.
  if (p.output == nullptr) p.size = 0;
  LookupState& lookup = state.speller.lookup;
  lookup.mode = p.span.options & kLookupModeMask;
  // The pattern-forms mode asks for forms by itself; other modes need the option bit, which has no
  // effect when the language is EN.
  lookup.forms =
      lookup.mode == LXM_LOOKUP_PATTERN_FORMS ||
      ((p.span.options & LXM_LOOKUP_FORMS) != 0 && state.language != LxmLetterPair('E', 'N'));
  // NextSuggestion reads these flags to learn which source gave the last result, so bits left from
  // an earlier lookup would make it resume the wrong one.
  lookup.flags = 0;
  lookup.formsContinuation = false;
  lookup.wordForms = false;
  Speller speller(state);
  std::uint16_t lengthWord = 0;
  // This stays the answer for a mode that none of the branches below takes.
  std::uint16_t status = LXM_ST_NO_MORE;
  if (IsPatternMode(lookup.mode) || lookup.mode == LXM_LOOKUP_UPPER ||
      lookup.mode == LXM_LOOKUP_RECASE) {
    status = FirstText(speller, p, lengthWord);
  } else if (lookup.mode == LXM_LOOKUP_READINGS) {
    status = FirstReading(speller, p, lengthWord);
  } else if (IsSuggestionMode(lookup.mode)) {
    status = FirstSuggestion(speller, p, lengthWord);
  }
  if (status == LXM_ST_BUFFER_TOO_SMALL) request.reply.first = lengthWord;
  return status;
}

std::uint16_t LookupNext(LxmRequest& request, InstanceBlock& block) {
  InstanceState& state = OpenState(block);
  LxmNextParameters p = request.next;
  if (p.output == nullptr) p.size = 0;
  request.reply.first = 0;
  // The size is in bytes, so more than 1 means room for one 16-bit character. The caller then sees
  // an empty string if nothing further is found.
  if (p.output != nullptr && p.size > 1) p.output[0] = 0;
  // A result that did not fit last time goes out before any search moves on; otherwise it would be
  // lost.
  if (const auto pending = LxmHandOutPending(state, p.output, p.size)) return *pending;
  Speller speller(state);
  LookupState& lookup = state.speller.lookup;
  const OutputBuffer out{p.output, p.size};
  std::uint16_t lengthWord = 0;
  std::uint16_t status = LXM_ST_NO_MORE;
  // Recasing has no branch here, so it gives no further result after its first request.
  if (IsSuggestionMode(lookup.mode)) {
    status = NextSuggestion(speller, out, lengthWord);
  } else if (IsPatternMode(lookup.mode)) {
    status = Answer(WildcardNext(speller, out), lengthWord);
  } else if (lookup.mode == LXM_LOOKUP_UPPER) {
    status = NextCapitalized(speller, out);
  } else if (lookup.mode == LXM_LOOKUP_READINGS && lookup.readingsStarted) {
    status = NextReading(speller, out, true, lengthWord);
  }
  if (status == LXM_ST_BUFFER_TOO_SMALL) request.reply.first = lengthWord;
  return status;
}

std::uint16_t Verify(LxmRequest& request, InstanceBlock& block, bool decompose) {
  InstanceState& state = OpenState(block);
  const LxmVerifyParameters p = request.verify;
  std::uint16_t status = VerifyWord(state, {p.span.text, p.span.start, p.end, p.span.options});
  // LXM_RQ_VERIFY lets the language's decomposition accept what the lexicon does not hold.
  if (decompose && (status == LXM_ST_BAD_WORD || status == LXM_ST_NO_MORE) &&
      state.speller.currentWordVerified) {
    // Decomposition gets no text, only the state that VerifyWord left, so it has to come second.
    // Its status replaces the lexicon's, and success is reported as LXM_ST_FOUND rather than
    // LXM_ST_OK.
    status = DecomposeForVerification(state, p.span.options);
    if (status == LXM_ST_OK) status = LXM_ST_FOUND;
  }
  request.reply.first = p.end;
  return status;
}

std::uint16_t VerifyRequest(LxmRequest& request, InstanceBlock& block) {
  return Verify(request, block, true);
}
// Without decomposition, the caller gets the status of VerifyWord unchanged.
std::uint16_t VerifyOnlyRequest(LxmRequest& request, InstanceBlock& block) {
  return Verify(request, block, false);
}

}  // namespace

void AddSpellerHandlers(LxmDispatchTable& table) {
  table.Add(LXM_RQ_VERIFY, VerifyRequest);
  table.Add(LXM_RQ_VERIFY_ONLY, VerifyOnlyRequest);
  table.Add(LXM_RQ_LOOKUP, Lookup);
  table.Add(LXM_RQ_LOOKUP_NEXT, LookupNext);
}
