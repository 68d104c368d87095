// A component's version properties, and whether its version information marks
// it as self-registering.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "component_system.h"

// The properties in the order the record keeps them.
enum class PropertyField : std::size_t {
  kFileDescription,
  kOriginalFilename,
  kFileVersion,
  kLegalCopyright,
  kCompanyName,
  kProductName,
  kProductVersion,
};
inline constexpr std::size_t kPropertyCount = 7;
// Each text keeps at most this many characters.
inline constexpr std::size_t kPropertyLimit = 79;

// The version-information names of the properties, in field order.
const char* PropertyName(PropertyField field);

class CComponentInfo {
 public:
  const std::string& Text(PropertyField field) const {
    return texts_[static_cast<std::size_t>(field)];
  }
  void SetText(PropertyField field, const std::string& text);

 private:
  std::array<std::string, kPropertyCount> texts_;
};

// The component's properties when its version information says it is
// self-registering, or none.
std::optional<CComponentInfo> ReadComponentInfo(const VersionBlock* version);

// True when its version information carries "OLEPreSelfRegister".
bool IsPreSelfRegistering(const VersionBlock* version);
