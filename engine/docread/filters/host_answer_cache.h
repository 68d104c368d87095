// Caches of the host's answers about characters, so that the inner loop of a filter asks
// ICharacterInfo once per distinct character and not once per character read.
//
// A 16-bit key is split into a page (high byte) and an entry (low byte); a page of 256 answers
// is allocated when a key of it is first asked. When a page cannot be allocated the host is
// simply asked every time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "api/host.h"
#include "char_class.h"

class PagedAnswerCache {
 public:
  static constexpr std::uint32_t kUnknown = 0xFFFFFFFF;

  // The answer stored for `key`, or kUnknown.
  std::uint32_t Find(std::uint16_t key) const {
    const Page* page = pages_[key >> 8].get();
    return page == nullptr ? kUnknown : (*page)[key & 0xFF];
  }
  void Store(std::uint16_t key, std::uint32_t answer);

 private:
  using Page = std::array<std::uint32_t, 256>;
  std::array<std::unique_ptr<Page>, 256> pages_;
};

// ICharacterInfo::Classify, the low 16 bits; 0 when the host fails.
class CharacterClassCache {
 public:
  explicit CharacterClassCache(ICharacterInfo* info) : info_(info) {}

  CharClass Classify(char16_t character) {
    const std::uint32_t known = cache_.Find(character);
    return known != PagedAnswerCache::kUnknown ? known : AskAndStore(character);
  }

 private:
  CharClass AskAndStore(char16_t character);

  ICharacterInfo* info_;
  PagedAnswerCache cache_;
};

// The conversions of one character set: single bytes, and two-byte sequences given as lead
// byte times 256 plus trail byte. Longer sequences are not cached.
class ConversionCache {
 public:
  ConversionCache(ICharacterInfo* info, CharacterSetCode set) : info_(info), set_(set) {}

  // ICharacterInfo::ConvertByte.
  char16_t ConvertByte(std::uint8_t byte);
  // ICharacterInfo::Convert of `count` bytes. A single byte, the most common case, is answered
  // inline once known.
  char16_t Convert(const std::uint8_t* bytes, std::uint16_t count) {
    if (count == 1) {
      const std::uint32_t known = singleConverts_[bytes[0]];
      if (known != PagedAnswerCache::kUnknown) return static_cast<char16_t>(known);
    }
    return ConvertAndStore(bytes, count);
  }

 private:
  char16_t ConvertAndStore(const std::uint8_t* bytes, std::uint16_t count);

  ICharacterInfo* info_;
  CharacterSetCode set_;
  std::array<std::uint32_t, 256> singleBytes_ = MakeUnknownBytes();
  std::array<std::uint32_t, 256> singleConverts_ = MakeUnknownBytes();
  PagedAnswerCache pairs_;

  static std::array<std::uint32_t, 256> MakeUnknownBytes() {
    std::array<std::uint32_t, 256> bytes{};
    bytes.fill(PagedAnswerCache::kUnknown);
    return bytes;
  }
};
