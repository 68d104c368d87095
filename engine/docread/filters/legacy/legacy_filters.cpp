#include "legacy_filters.h"

#include <new>

#include "excel_filter.h"

CharSourcePtr MakeExcelFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                              IStream* stream, ICharacterInfo* info,
                              IDocumentSource* documentSource) {
  return CharSourcePtr(new (std::nothrow)
                           ExcelFilter(characterSet, params, stream, info, documentSource));
}
