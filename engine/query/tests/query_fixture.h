// Compiles queries with the standard keywords and shows a block's postfix node list as text:
// a term node is its form A, an operator its name; "/n" follows a non-zero distance and "@u" a
// unit other than the document.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/compiled_query.h"
#include "common/global_memory.h"
#include "query/parse_query.h"

std::u16string Wide(const std::string& text);
std::string Narrow(const char16_t* text, std::size_t length);

// Owns a compiled block.
struct CompiledBlock {
  CompiledQuery* block = nullptr;
  HRESULT status = 0;
  std::int32_t errorPosition = -1;
  CompiledBlock() = default;
  CompiledBlock(const CompiledBlock&) = delete;
  CompiledBlock& operator=(const CompiledBlock&) = delete;
  CompiledBlock(CompiledBlock&& other) noexcept
      : block(other.block), status(other.status), errorPosition(other.errorPosition) {
    other.block = nullptr;
  }
  ~CompiledBlock() {
    if (block != nullptr) GlobalFreeBlock(block, block->handle);
  }
  CompiledQuery* operator->() const { return block; }
};

CompiledBlock Compile(const std::u16string& text, std::uint16_t level = 0, std::uint32_t flags = 0);
inline CompiledBlock Compile(const std::string& text, std::uint16_t level = 0,
                             std::uint32_t flags = 0) {
  return Compile(Wide(text), level, flags);
}

std::string Postfix(const CompiledQuery* block);
std::vector<CompiledTerm*> Terms(const CompiledQuery* block);
std::string FormA(const CompiledTerm* term);
