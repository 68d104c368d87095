// The suggestion modes: dialect variants, regenerated forms, typos and sound-alike words, in
// the order each mode asks for, with the capitals of the typed word.
#include <cstring>

#include "dialect_variants.h"
#include "lookup_modes.h"
#include "phonetic_search.h"
#include "tag_generation.h"
#include "typo_suggest.h"

namespace {

// The answer of the suggestion modes: a written result takes the capitals of the typed text.
std::uint16_t AnswerWithCapitals(const Suggestion& s, LookupState& lookup, OutputBuffer out,
                                 std::uint16_t& lengthWord) {
  if (s.kind != Suggestion::Kind::kWritten) return Answer(s, lengthWord);
  return ApplyCapitalization(lookup.model, out.text, out.text, out.size);
}

Suggestion PhoneticSuggestion(const PhoneticAnswer& answer) {
  if (answer.outcome == kPhoneticNone) return Suggestion::Exhausted();
  if (answer.outcome != kPhoneticWritten) return Suggestion::Failed(LXM_ST_SEARCH_FAILED);
  return Suggestion::Of(answer.written);
}

// The phonetic search, started once the typographic suggestions are exhausted. Files whose
// letters are not of character set 0 have no phonetic keys.
Suggestion PhoneticStep(Speller& speller, OutputBuffer out) {
  LookupState& lookup = speller.lookup();
  if (!IsPhoneticMode(lookup.mode)) return Suggestion::Exhausted();
  if (lookup.phase == kPhasePhonetic) {
    return PhoneticSuggestion(PhoneticNext(speller.state(), out.text, out.size));
  }
  if (lookup.phase != kPhaseExhausted || speller.tables().characterSet != 0) {
    return Suggestion::Exhausted();
  }
  lookup.phase = kPhasePhonetic;
  return PhoneticSuggestion(PhoneticSuggest(speller.state(), lookup.typedText, out.text, out.size));
}

// The suggestions after the dialect variants: the typographic engine, then the phonetic
// search.
Suggestion ContinueSuggestions(Speller& speller, OutputBuffer out) {
  LookupState& lookup = speller.lookup();
  if (lookup.mode == LXM_LOOKUP_PHONETIC && lookup.phase < kPhaseExhausted)
    lookup.phase = kPhaseExhausted;
  if (lookup.phase < kPhaseExhausted) {
    if (IsTypoMode(lookup.mode)) {
      const Suggestion typo = TypoSuggest(speller, out);
      if (typo.kind != Suggestion::Kind::kExhausted) return typo;
    }
    lookup.phase = kPhaseExhausted;
  }
  return PhoneticStep(speller, out);
}

// The forms regenerated from the stems of the typed word.
Suggestion Generation(Speller& speller, OutputBuffer out, bool next) {
  LookupState& lookup = speller.lookup();
  std::uint16_t needed = 0;
  const int answer = LookupByGeneration(speller.state(), lookup.typed, lookup.length, out.text,
                                        static_cast<std::uint16_t>(out.size), needed, next);
  if (answer == kNoGeneration) return Suggestion::Exhausted();
  lookup.flags |= kLookupGenerationResults;
  if (answer == LXM_ST_OK) return {Suggestion::Kind::kWritten};
  if (answer == LXM_ST_BUFFER_TOO_SMALL) return {Suggestion::Kind::kWaiting, needed};
  return Suggestion::Failed(static_cast<std::uint16_t>(answer));
}

// The typed word without its F1 letters, for the searches after the dialect variants and the
// generation.
void DropF1Letters(Speller& speller) {
  LookupState& lookup = speller.lookup();
  const std::uint8_t f1 = speller.tables().letters.f1;
  std::size_t n = 0;
  for (std::size_t i = 0; i < lookup.length; ++i) {
    if (f1 == kNoLetter || lookup.typed[i] != f1) lookup.typed[n++] = lookup.typed[i];
  }
  lookup.typed[n] = 0;
  lookup.length = n;
}

}  // namespace

std::uint16_t FirstSuggestion(Speller& speller, const LxmSpanOutputParameters& p,
                              std::uint16_t& lengthWord) {
  LookupState& lookup = speller.lookup();
  std::uint16_t spanBytes = 0;
  if (ExtractSpan(p.span.text, p.span.start, p.end, spanBytes, lookup.typedText) != LXM_ST_OK) {
    return LXM_ST_NO_MORE;
  }
  std::memcpy(lookup.model, lookup.typedText, sizeof lookup.model);
  ConvertTypedText(speller, spanBytes / 2);
  lookup.phase = kPhaseStart;
  const bool typoOnly = lookup.mode == LXM_LOOKUP_TYPO || lookup.mode == LXM_LOOKUP_TYPO_PHONETIC;
  if (typoOnly) DropF1Letters(speller);

  const OutputBuffer out{p.output, p.size};
  if (IsDialectMode(lookup.mode)) {
    const Suggestion variant = DialectVariants(speller, out, false);
    if (variant.kind != Suggestion::Kind::kExhausted) {
      lookup.flags |= kLookupDialectResults;
      return AnswerWithCapitals(variant, lookup, out, lengthWord);
    }
  }
  if (IsGenerationMode(lookup.mode)) {
    const Suggestion generated = Generation(speller, out, false);
    if (generated.kind != Suggestion::Kind::kExhausted) {
      return AnswerWithCapitals(generated, lookup, out, lengthWord);
    }
  }
  if (!typoOnly) DropF1Letters(speller);
  return AnswerWithCapitals(ContinueSuggestions(speller, out), lookup, out, lengthWord);
}

std::uint16_t NextSuggestion(Speller& speller, OutputBuffer out, std::uint16_t& lengthWord) {
  LookupState& lookup = speller.lookup();
  if (lookup.phase < kPhaseExhausted) {
    // A first request answered by a dialect variant has not reached the generation yet.
    const bool fromDialect = (lookup.flags & kLookupDialectResults) != 0;
    if (fromDialect) {
      const Suggestion variant = DialectVariants(speller, out, true);
      if (variant.kind != Suggestion::Kind::kExhausted) {
        return AnswerWithCapitals(variant, lookup, out, lengthWord);
      }
      lookup.flags &= static_cast<std::uint16_t>(~kLookupDialectResults);
    }
    const bool generating = (lookup.flags & kLookupGenerationResults) != 0;
    if (IsGenerationMode(lookup.mode) && (fromDialect || generating)) {
      const Suggestion generated = Generation(speller, out, generating);
      if (generated.kind != Suggestion::Kind::kExhausted) {
        return AnswerWithCapitals(generated, lookup, out, lengthWord);
      }
      lookup.flags &= static_cast<std::uint16_t>(~kLookupGenerationResults);
    }
    if (fromDialect || generating) DropF1Letters(speller);
  }
  return AnswerWithCapitals(ContinueSuggestions(speller, out), lookup, out, lengthWord);
}
