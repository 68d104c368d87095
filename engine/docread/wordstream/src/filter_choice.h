// Which filter reads a document of a given format, and how it is made and opened.
#pragma once

#include "api/character_set.h"
#include "api/format_type.h"
#include "api/word_records.h"
#include "word_filter.h"

class ICharacterInfo;
class IDetect;
class IDocumentSource;
class IStorage;
class IStream;

using FilterPtr = WordFilterPtr;

// What a filter is made with; the word stream holds every interface for the filter's life.
struct FilterSetup {
  CharacterSetCode characterSet;
  const WordStreamParams* params;  // the word stream's masked copy
  FormatType formatType;
  IStream* stream;
  IStorage* storage;
  ICharacterInfo* characterInfo;
  IDocumentSource* source;
  IDetect* detect;
};

// Makes and opens the filter for the setup's format into `filter`: 0 with a filter;
// WORDSTREAM_S_ENCRYPTED without one for an encrypted document; E_OUTOFMEMORY; E_INVALIDARG when
// the format's filter needs the content in a form (stream or storage) that was not given; or the
// filter's opening error.
HRESULT CreateFilter(const FilterSetup& setup, FilterPtr& filter);
