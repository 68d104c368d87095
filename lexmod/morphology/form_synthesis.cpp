#include "form_synthesis.h"

#include <cstring>
#include <vector>

#include "ending_table.h"
#include "form_builder.h"
#include "instance_state.h"
#include "typo_suggest.h"

namespace {

namespace en = mor::ending;

using namespace form_building;

constexpr std::uint16_t kParadigmContinues = 0x8000;
constexpr std::uint16_t kEntryIndexMask = 0x7FFF;

// Suggestion phases in which the forms are restricted (every phase of the typographic search),
// and the participle-only phase.
constexpr std::uint16_t kFirstRestrictedPhase = kPhaseExceptionsClose;
constexpr std::uint16_t kLastRestrictedPhase = kPhaseExhausted - 1;
constexpr std::uint16_t kParticiplePhase = kPhaseParticipleForms;
constexpr std::size_t kLetterFilterLength = 4;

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
  Letters form;
  bool appended = false;
  if (!BuildForm(tables, *entry, *ending, *baseString, base, length, featureIndex, prefixWord, form,
                 appended) ||
      form.empty() || form.size() > kMaxWordLetters) {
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
