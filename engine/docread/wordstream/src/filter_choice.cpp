#include "filter_choice.h"

#include <utility>

#include "api/word_stream.h"
#include "filter_factory.h"

namespace {

using FilterMaker = HRESULT (*)(const FilterSetup& setup, FilterPtr& filter);
using CharSourceMaker = CharSourcePtr (*)(CharacterSetCode characterSet,
                                          const WordStreamParams* params, IStream* stream,
                                          ICharacterInfo* info, IDocumentSource* documentSource);

// What OpenCharSourceFilter answers when the adapter around an opened source cannot be had.
constexpr HRESULT kAdapterNotAllocated = 1;

// A character source over the content stream, opened and wrapped in its word builder.
template <CharSourceMaker kMakeSource>
HRESULT MakeStreamCharSource(const FilterSetup& setup, FilterPtr& filter) {
  if (setup.stream == nullptr) return E_INVALIDARG;
  CharSourcePtr source = kMakeSource(setup.characterSet, setup.params, setup.stream,
                                     setup.characterInfo, setup.source);
  const HRESULT result = OpenCharSourceFilter(std::move(source), setup.params, setup.characterInfo,
                                              setup.source, &filter);
  // Memory that ran out is not an encrypted document.
  if (result == kAdapterNotAllocated && !filter) return E_OUTOFMEMORY;
  return result;
}

// A callback filter over the content stream, run by its host.
template <const FilterCallbacks& kCallbacks>
HRESULT MakeCallbackFilter(const FilterSetup& setup, FilterPtr& filter) {
  if (setup.stream == nullptr) return E_INVALIDARG;
  return OpenCallbackFilter(setup.characterSet, setup.params, setup.formatType, setup.stream,
                            setup.characterInfo, setup.source, kCallbacks, &filter);
}

HRESULT MakeNoFilter(const FilterSetup&, FilterPtr&) {
  return E_OUTOFMEMORY;
}

struct FilterChoice {
  FormatType format;
  FilterMaker make;
};

// The filter of each format number; one line each. A format that is not listed, including every
// number above 63, is read as plain text.
constexpr FilterChoice kFilterChoices[] = {
    {FMT_SIG_325E, MakeNoFilter},
    {FMT_UNICODE_TEXT, MakeStreamCharSource<MakeUnicodeTextFilter>},
};

constexpr FilterMaker kPlainText = MakeStreamCharSource<MakeTextFilter>;

FilterMaker ChooseFilter(FormatType format) {
  const FormatType number = format & FMT_NUMBER_MASK;
  for (const FilterChoice& choice : kFilterChoices) {
    if (choice.format == number) return choice.make;
  }
  return kPlainText;
}

}  // namespace

HRESULT CreateFilter(const FilterSetup& setup, FilterPtr& filter) {
  filter.reset();
  if ((setup.formatType & FMT_FLAG_ENCRYPTED) != 0) return WORDSTREAM_S_ENCRYPTED;
  return ChooseFilter(setup.formatType)(setup, filter);
}
