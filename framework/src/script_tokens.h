// The tokens of a registry-script text value and their replacements.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "framework/task_memory.h"

struct ScriptToken {
  std::u16string_view name;  // "<@File>", matched without regard to case
  std::u16string_view replacement;
};
using ScriptTokens = std::array<ScriptToken, 3>;

// Writes `text` into `out` with every token replaced, zero-terminated, and
// its length (without the terminator) in `*length`. A "<" that begins no
// token stays; replacement text is not scanned again. Returns TaskRealloc's
// result when the buffer cannot grow.
HRESULT ExpandScriptTokens(std::u16string_view text, const ScriptTokens& tokens, TaskBuffer& out,
                           std::size_t* length);
