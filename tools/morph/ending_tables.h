// The ending block's tables: endings, context classes, spelling pairs, class ranges, tag
// pairs, paradigms, the derivation rules, and the string pool they all point into.
#pragma once

#include <array>

#include "data/mor_format.h"
#include "mor_source.h"

namespace morphc {

struct EndingTables {
  std::array<Bytes, mor::ending::kLongCounts> tables;
  std::array<std::uint16_t, mor::ending::kLongCounts> counts{};
};

EndingTables BuildEndingTables(const Source& source);

}  // namespace morphc
