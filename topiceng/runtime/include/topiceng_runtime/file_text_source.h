// The engine's own text source: blocks of a file read into an owned buffer, or a caller's
// NUL-terminated text read in place.
#pragma once

#include <cstdint>
#include <memory>

#include "api/topic_engine.h"

class FileTextSource final : public ITextSource {
 public:
  static constexpr std::int32_t kDefaultBufferSize = 4096;

  FileTextSource() = default;
  FileTextSource(const FileTextSource&) = delete;
  FileTextSource& operator=(const FileTextSource&) = delete;
  ~FileTextSource();

  void Destroy() override { delete this; }

  int Open(const char* path) override;
  std::int32_t Read() override;
  std::int32_t Seek(std::int32_t offset, int origin) override;
  std::int32_t Size() override;
  void Close() override;
  char* SetBufferSize(std::int32_t length) override;
  bool AtEnd(const char* position) override;
  bool IsOpen() override;
  int Refill() override;
  int NextChar(char* character, std::int32_t* width) override;
  const char* UseBuffer(const char* text) override;

 private:
  char* AllocateOwnBuffer(std::int32_t length);
  std::int32_t LineEndWidth() const;

  // The caller's text after UseBuffer, else ownBuffer_ (or null before the first read).
  const char* buffer_ = nullptr;
  std::unique_ptr<char[]> ownBuffer_;
  int handle_ = -1;
  std::int32_t bufferSize_ = kDefaultBufferSize;
  char lastChar_ = '\0';
  std::int32_t lastWidth_ = 0;
  std::int32_t position_ = 0;
  int lastRefill_ = 0;
};
