// Byte fixtures for the format tests: a document's first bytes, built by position.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "format_chain.h"
#include "platform/types.h"

class Fixture {
 public:
  // `size` bytes of `fill`.
  explicit Fixture(std::size_t size = 0, BYTE fill = 0) : bytes_(size, fill) {}

  Fixture& Put(std::size_t offset, std::initializer_list<BYTE> values) {
    for (BYTE v : values) At(offset++) = v;
    return *this;
  }
  Fixture& Text(std::size_t offset, std::string_view text) {
    for (char c : text) At(offset++) = static_cast<BYTE>(c);
    return *this;
  }

  const std::vector<BYTE>& Bytes() const { return bytes_; }

  // What detection makes of these bytes: at most the first kSniffSize in a zeroed buffer.
  FormatType Classify() const {
    std::vector<BYTE> buffer(kSniffSize, 0);
    const std::size_t n = std::min(bytes_.size(), kSniffSize);
    std::copy_n(bytes_.begin(), n, buffer.begin());
    return ClassifyFirstBytes(SniffBuffer(buffer, n));
  }

 private:
  BYTE& At(std::size_t offset) {
    if (offset >= bytes_.size()) bytes_.resize(offset + 1, 0);
    return bytes_[offset];
  }

  std::vector<BYTE> bytes_;
};
