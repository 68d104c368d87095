// Lays out a parsed rule source as a rule file.
#pragma once

#include <cstdint>
#include <vector>

#include "rule_source.h"

namespace rulec {

using Bytes = std::vector<std::uint8_t>;

// Throws SourceError when the source does not fit the format's 16-bit fields.
Bytes WriteRuleFile(const RuleSource& source);

}  // namespace rulec
