// The filters of the markup formats: HTML (a character source), RTF and PDF (callback filters).
#pragma once

#include "api/host.h"
#include "api/word_records.h"
#include "char_source.h"
#include "filter_context.h"

// The HTML source, not yet opened; null when out of memory.
CharSourcePtr MakeHtmlFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                             IStream* stream, ICharacterInfo* info,
                             IDocumentSource* documentSource);

extern const FilterCallbacks kRtfFilter;
extern const FilterCallbacks kPdfFilter;
