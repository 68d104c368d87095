#include "host_answer_cache.h"

#include <new>

void PagedAnswerCache::Store(std::uint16_t key, std::uint32_t answer) {
  std::unique_ptr<Page>& page = pages_[key >> 8];
  if (!page) {
    page.reset(new (std::nothrow) Page);
    if (!page) return;
    page->fill(kUnknown);
  }
  (*page)[key & 0xFF] = answer;
}

CharClass CharacterClassCache::AskAndStore(char16_t character) {
  DWORD charClass = 0;
  if (FAILED(info_->Classify(character, &charClass))) charClass = 0;
  charClass &= kClassifyMask;
  cache_.Store(character, charClass);
  return charClass;
}

char16_t ConversionCache::ConvertByte(std::uint8_t byte) {
  std::uint32_t& known = singleBytes_[byte];
  if (known == PagedAnswerCache::kUnknown) {
    WORD out = 0;
    info_->ConvertByte(set_, byte, &out);
    known = out;
  }
  return static_cast<char16_t>(known);
}

char16_t ConversionCache::ConvertAndStore(const std::uint8_t* bytes, std::uint16_t count) {
  if (count == 1) {
    std::uint32_t& known = singleConverts_[bytes[0]];
    if (known == PagedAnswerCache::kUnknown) {
      WORD out = 0;
      info_->Convert(set_, 1, bytes, &out);
      known = out;
    }
    return static_cast<char16_t>(known);
  }
  if (count == 2) {
    const auto key = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
    const std::uint32_t known = pairs_.Find(key);
    if (known != PagedAnswerCache::kUnknown) return static_cast<char16_t>(known);
    WORD out = 0;
    info_->Convert(set_, 2, bytes, &out);
    pairs_.Store(key, out);
    return out;
  }
  WORD out = 0;
  info_->Convert(set_, count, bytes, &out);
  return out;
}
