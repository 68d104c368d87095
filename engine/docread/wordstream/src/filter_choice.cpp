/*
 * Turns a format number into an opened filter. CreateFilter turns encrypted documents away, looks
 * the number up in a table of maker functions and calls the maker it finds. The makers come from
 * three templates: a character source over the stream, a character source over the storage, and a
 * set of callbacks over the stream. Each instance has the same plain signature, so one constant
 * table can hold them all, and supporting another format takes one more line in it.
 */
#include "filter_choice.h"

#include <utility>

#include "api/word_stream.h"
#include "filter_factory.h"
#include "legacy_filters.h"
#include "markup_filters.h"
#include "prefix_filters.h"
#include "storage_filters.h"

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
  // A document given only as a storage passes the word stream's own check, since either form is
  // enough there; this is where the missing stream is noticed.
  if (setup.stream == nullptr) return E_INVALIDARG;
  CharSourcePtr source = kMakeSource(setup.characterSet, setup.params, setup.stream,
                                     setup.characterInfo, setup.source);
  // The source is moved into the call, so it cannot be used afterwards. The answer 1 is not
  // negative and would pass for success, so together with an empty filter it is turned into a real
  // error; other results go back unchanged.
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
  // The format goes along with its flags, so callbacks shared by several formats, such as
  // kWinWordFilter for two of them, can still be told which one they read.
  return OpenCallbackFilter(setup.characterSet, setup.params, setup.formatType, setup.stream,
                            setup.characterInfo, setup.source, kCallbacks, &filter);
}

using StorageSourceMaker = CharSourcePtr (*)(CharacterSetCode characterSet,
                                             const WordStreamParams* params, IStorage* storage,
                                             ICharacterInfo* info, IDocumentSource* documentSource,
                                             IDetect* detect);

// A character source over the whole compound storage, which finds its streams itself.
template <StorageSourceMaker kMakeSource>
HRESULT MakeStorageCharSource(const FilterSetup& setup, FilterPtr& filter) {
  // The storage filters need the compound file itself; a stream alone is not enough for them, even
  // when one is given.
  if (setup.storage == nullptr) return E_INVALIDARG;
  CharSourcePtr source = kMakeSource(setup.characterSet, setup.params, setup.storage,
                                     setup.characterInfo, setup.source, setup.detect);
  const HRESULT result = OpenCharSourceFilter(std::move(source), setup.params, setup.characterInfo,
                                              setup.source, &filter);
  if (result == kAdapterNotAllocated && !filter) return E_OUTOFMEMORY;
  return result;
}

// A format listed with this maker is kept from falling through to plain text. It ends with an
// error and no filter, whatever the content is.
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
    {FMT_RTF, MakeCallbackFilter<kRtfFilter>},
    {FMT_HTML, MakeStreamCharSource<MakeHtmlFilter>},
    {FMT_PDF, MakeCallbackFilter<kPdfFilter>},
    {FMT_VER_SECTION, MakeCallbackFilter<kVerSectionFilter>},
    {FMT_PROPERTY_SET, MakeCallbackFilter<kPropertySetFilter>},
    {FMT_WINWORD_97, MakeStorageCharSource<MakeWord97Filter>},
    {FMT_SSMG, MakeStorageCharSource<MakeSsmgFilter>},
    {FMT_SHEET_1001, MakeCallbackFilter<kRecordSheetFilter>},
    {FMT_SHEET_1007, MakeCallbackFilter<kRecordSheetFilter>},
    {FMT_SHEET_1002, MakeCallbackFilter<kRecordSheetFilter>},
    {FMT_WINWORD_2, MakeCallbackFilter<kWinWordFilter>},
    {FMT_WINWORD_6, MakeCallbackFilter<kWinWordFilter>},
    {FMT_WINWORD_6_JAPANESE, MakeCallbackFilter<kFarEastWord6Filter>},
    {FMT_WINWORD_6_SIMPLIFIED_CHINESE, MakeCallbackFilter<kFarEastWord6Filter>},
    {FMT_WINWORD_6_TRADITIONAL_CHINESE, MakeCallbackFilter<kFarEastWord6Filter>},
    {FMT_WINWORD_6_KOREAN, MakeCallbackFilter<kFarEastWord6Filter>},
    {FMT_KVZ_DOC, MakeCallbackFilter<kKvzDocFilter>},
    {FMT_KVZ_DOC_0_1, MakeCallbackFilter<kKvzDocFilter>},
    {FMT_KVZ_DOC_2, MakeCallbackFilter<kKvzDoc2Filter>},
    {FMT_KVZ_GRAPHIC_1, MakeCallbackFilter<kKvzGraphicFilter>},
    {FMT_KVZ_GRAPHIC_2, MakeCallbackFilter<kKvzGraphicFilter>},
    {FMT_KVZ_P15_DOC, MakeCallbackFilter<kKvzP15DocFilter>},
    {FMT_KVZ_P15_TYPE15_1, MakeCallbackFilter<kKvzP15Type15Filter>},
    {FMT_KVZ_P15_TYPE15_2, MakeCallbackFilter<kKvzP15Type15Filter>},
    {FMT_KVZ_DOC_2_TEXT, MakeCallbackFilter<kKvzDoc2TextFilter>},
    {FMT_KVZ_TYPE44, MakeCallbackFilter<kKvz44Filter>},
    {FMT_KVZ_TYPE58, MakeCallbackFilter<kKvz58Filter>},
    {FMT_WORD_CHUNKS, MakeCallbackFilter<kWordChunksFilter>},
    {FMT_EXCEL_BIFF, MakeStreamCharSource<MakeExcelFilter>},
};

// Being a stream maker, the fallback also needs a stream: an unlisted format given only as a
// storage ends with E_INVALIDARG.
constexpr FilterMaker kPlainText = MakeStreamCharSource<MakeTextFilter>;

FilterMaker ChooseFilter(FormatType format) {
  // The table holds bare numbers, so the flags have to go before the comparison; otherwise a
  // flagged format would match no line and be read as plain text.
  const FormatType number = format & FMT_NUMBER_MASK;
  for (const FilterChoice& choice : kFilterChoices) {
    if (choice.format == number) return choice.make;
  }
  return kPlainText;
}

}  // namespace

HRESULT CreateFilter(const FilterSetup& setup, FilterPtr& filter) {
  // The makers test whether the filter is empty to tell a failure, so one left from an earlier
  // document must not remain.
  filter.reset();
  // This comes before the makers check the content, so an encrypted document gets this answer
  // whichever form it was given in. Callers have to look at the filter, not just at the result.
  if ((setup.formatType & FMT_FLAG_ENCRYPTED) != 0) return WORDSTREAM_S_ENCRYPTED;
  return ChooseFilter(setup.formatType)(setup, filter);
}
