// How a word stream makes the driver of one document's filter.
//
//   callback filter:   OpenCallbackFilter(set, params, format, stream, info, source,
//                                         {open, close, main}, &filter)
//   character source:  OpenCharSourceFilter(MakeTextFilter(set, params, stream, info, source),
//                                           params, info, source, &filter)
//
// `params` is the word stream's own copy of its WordStreamParams; it must outlive the filter.
#pragma once

#include "api/host.h"
#include "api/word_records.h"
#include "char_source.h"
#include "filter_context.h"
#include "word_filter.h"

// A CallbackFilterHost, opened. E_OUTOFMEMORY when it cannot be allocated; the host's open
// failure otherwise (the host is then destroyed, which closes the filter).
HRESULT OpenCallbackFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                           FormatType formatType, IStream* stream, ICharacterInfo* info,
                           IDocumentSource* documentSource, const FilterCallbacks& callbacks,
                           WordFilterPtr* filter);

// Opens `source` and wraps it in a CharSourceAdapter. E_OUTOFMEMORY for a null source (it
// could not be allocated); the source's Open result when that is not 0 (the source is then
// destroyed); 1 when the adapter cannot be allocated.
HRESULT OpenCharSourceFilter(CharSourcePtr source, const WordStreamParams* params,
                             ICharacterInfo* info, IDocumentSource* documentSource,
                             WordFilterPtr* filter);

// The plain and Unicode text sources, not yet opened; null when out of memory.
CharSourcePtr MakeTextFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                             IStream* stream, ICharacterInfo* info,
                             IDocumentSource* documentSource);
CharSourcePtr MakeUnicodeTextFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                                    IStream* stream, ICharacterInfo* info,
                                    IDocumentSource* documentSource);
