#include "character_set_names.h"

#include <unicode/ucnv.h>

#include "character_sets.h"

namespace {

constexpr const char* kLatin1 = "ISO-8859-1";
constexpr const char* kIso2022Jp = "ISO-2022-JP";

// ICU's own name for the converter that a name or alias stands for, or empty.
std::string ConverterNameOf(const char* name) {
  UErrorCode error = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name, &error);
  if (U_FAILURE(error)) return {};
  const char* internal = ucnv_getName(converter, &error);
  std::string copy = U_FAILURE(error) ? std::string() : std::string(internal);
  ucnv_close(converter);
  return copy;
}

// Sets that a document can be written in; the others are pieces that the filters use.
bool IsDocumentSet(const CharacterSet& set) {
  return set.encoding == SetEncoding::kSingleByte || set.encoding == SetEncoding::kMultiByte ||
         set.encoding == SetEncoding::kUtf8;
}

}  // namespace

std::optional<CharacterSetCode> CharacterSetFromName(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const std::string wanted = ConverterNameOf(name.c_str());
  if (wanted.empty()) return std::nullopt;
  if (wanted == ConverterNameOf(kLatin1)) return kSetWindows1252;
  if (wanted == ConverterNameOf(kIso2022Jp)) return kSetIso2022Jp;
  for (const CharacterSet* set = CharacterSetsBegin(); set != CharacterSetsEnd(); ++set) {
    if (!IsDocumentSet(*set)) continue;
    if (wanted == ConverterNameOf(set->converterName)) return set->code;
  }
  return std::nullopt;
}
