// The filters of the storage family, as the word stream makes them: the two character sources
// that read a whole compound storage, and the two callback filters over a stream.
#pragma once

#include "api/detect.h"
#include "api/host.h"
#include "api/word_records.h"
#include "char_source.h"
#include "filter_context.h"
#include "platform/storage.h"
#include "property_set_filter.h"

// Word 97 documents (format 60) and structured-text storages (format 63), not yet opened; null
// when out of memory.
CharSourcePtr MakeWord97Filter(CharacterSetCode characterSet, const WordStreamParams* params,
                               IStorage* storage, ICharacterInfo* info,
                               IDocumentSource* documentSource, IDetect* detect);
CharSourcePtr MakeSsmgFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                             IStorage* storage, ICharacterInfo* info,
                             IDocumentSource* documentSource, IDetect* detect);

// Text of bracketed sections (format 11), run by a CallbackFilterHost.
extern const FilterCallbacks kVerSectionFilter;
