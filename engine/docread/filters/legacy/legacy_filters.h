// The filters of the older word-processing, spreadsheet and prefix-header formats, as the word
// stream makes them: the callback triples run by a CallbackFilterHost, and the workbook's
// character source.
#pragma once

#include "api/host.h"
#include "api/word_records.h"
#include "char_source.h"
#include "filter_context.h"

// Record spreadsheets (formats 7, 25 and 54).
extern const FilterCallbacks kRecordSheetFilter;
// Word for Windows 1.x, 2.0 and 6.0/95 (formats 8 and 12).
extern const FilterCallbacks kWinWordFilter;
// The Far East editions of Word 6.0/95 (formats 55 to 58).
extern const FilterCallbacks kFarEastWord6Filter;
// Chunked documents (format 29).
extern const FilterCallbacks kWordChunksFilter;
// Prefix-header documents of file types 44 and 58 (formats 15 and 16).
extern const FilterCallbacks kKvz44Filter;
extern const FilterCallbacks kKvz58Filter;

// The workbook stream's character source (format 49), not yet opened; null when out of memory.
CharSourcePtr MakeExcelFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                              IStream* stream, ICharacterInfo* info,
                              IDocumentSource* documentSource);
