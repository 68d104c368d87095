// The first bytes of a document, as format detection sees them.
//
// Detection reads at most kSniffSize bytes into a zeroed buffer, so every byte past those read is
// 0, and the signature tests see it so. A read past the buffer itself also gives 0: no test can
// reach outside the bytes it was handed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/types.h"

inline constexpr std::size_t kSniffSize = 512;

class SniffBuffer {
 public:
  // `bytes` is the whole buffer; `readCount` of them came from the stream.
  SniffBuffer(std::span<const BYTE> bytes, std::size_t readCount)
      : bytes_(bytes), readCount_(readCount < bytes.size() ? readCount : bytes.size()) {}

  std::size_t ReadCount() const { return readCount_; }
  std::size_t Size() const { return bytes_.size(); }

  BYTE operator[](std::size_t offset) const {
    return offset < bytes_.size() ? bytes_[offset] : BYTE{0};
  }

  // The bytes at `offset` are exactly these.
  bool Has(std::size_t offset, std::initializer_list<BYTE> expected) const {
    for (BYTE b : expected) {
      if ((*this)[offset++] != b) return false;
    }
    return true;
  }

  // The bytes at `offset` spell this text (compared exactly).
  bool HasText(std::size_t offset, std::string_view text) const {
    for (char c : text) {
      if ((*this)[offset++] != static_cast<BYTE>(c)) return false;
    }
    return true;
  }

  // The byte at `offset` is one of these.
  bool IsOneOf(std::size_t offset, std::initializer_list<BYTE> choices) const {
    for (BYTE b : choices) {
      if ((*this)[offset] == b) return true;
    }
    return false;
  }

  // `count` bytes from `offset` all equal `value`.
  bool AllAre(std::size_t offset, std::size_t count, BYTE value) const {
    for (std::size_t i = 0; i < count; ++i) {
      if ((*this)[offset + i] != value) return false;
    }
    return true;
  }

  std::uint16_t BigEndian16(std::size_t offset) const {
    return static_cast<std::uint16_t>((*this)[offset] << 8 | (*this)[offset + 1]);
  }
  std::uint32_t BigEndian32(std::size_t offset) const {
    return std::uint32_t{BigEndian16(offset)} << 16 | BigEndian16(offset + 2);
  }

 private:
  std::span<const BYTE> bytes_;
  std::size_t readCount_;
};
