#include "component_info.h"

#include <cstdio>

#include "registrar_strings.h"

namespace {

constexpr char kNeutralBlock[] = "00000000";
constexpr char kSelfRegisterValue[] = "OLESelfRegister";
constexpr char kPreSelfRegisterValue[] = "OLEPreSelfRegister";

constexpr std::array<const char*, kPropertyCount> kPropertyNames = {
    "FileDescription", "OriginalFilename", "FileVersion",   "LegalCopyright",
    "CompanyName",     "ProductName",      "ProductVersion"};

// The string block of a language and code page: "%04X%04X".
std::string BlockName(const Translation& translation) {
  char name[sizeof "XXXXXXXX"];
  std::snprintf(name, sizeof name, "%04X%04X", translation.language, translation.codePage);
  return name;
}

// A marker value is looked for in the language-neutral block first, then in
// the block of the first translation.
bool CarriesValue(const VersionBlock& version, const char* value) {
  if (version.String(kNeutralBlock, value)) return true;
  const auto translation = version.FirstTranslation();
  return translation && version.String(BlockName(*translation), value).has_value();
}

}  // namespace

const char* PropertyName(PropertyField field) {
  return kPropertyNames[static_cast<std::size_t>(field)];
}

void CComponentInfo::SetText(PropertyField field, const std::string& text) {
  texts_[static_cast<std::size_t>(field)] = KeepCharacters(text, kPropertyLimit);
}

std::optional<CComponentInfo> ReadComponentInfo(const VersionBlock* version) {
  if (version == nullptr || !CarriesValue(*version, kSelfRegisterValue)) return std::nullopt;
  // The properties come from the first translation's block; without one the
  // component does not count as self-registering.
  const auto translation = version->FirstTranslation();
  if (!translation) return std::nullopt;
  const std::string block = BlockName(*translation);
  CComponentInfo info;
  for (std::size_t i = 0; i < kPropertyCount; ++i) {
    const auto field = static_cast<PropertyField>(i);
    info.SetText(field, version->String(block, PropertyName(field)).value_or(""));
  }
  return info;
}

bool IsPreSelfRegistering(const VersionBlock* version) {
  return version != nullptr && CarriesValue(*version, kPreSelfRegisterValue);
}
