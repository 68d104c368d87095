// The engine's character stream: characters pulled from the current text source, counted in
// bytes, with a push-back stack for the scanner's look-ahead and the text of the current
// sentence, from which token texts are cut.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "api/topic_engine.h"
#include "topiceng_runtime/file_text_source.h"

// CharStream::Get beyond the characters: the end of the input; a push-back overflowed.
inline constexpr int CHAR_END = -1;
inline constexpr int CHAR_OVERFLOW = -9;

class CharStream {
 public:
  static constexpr std::size_t kPushBackDepth = 32;
  static constexpr std::size_t kInitialCapacity = 100;
  static constexpr std::size_t kGrowth = 512;

  CharStream();

  int Get();
  void PushBack(char16_t character);
  void StartSentence();
  std::int32_t CurrentPosition() const;
  std::int32_t LastIndex() const { return lastIndex_; }
  // 0, or -1 when the start is negative or the span runs past the last character.
  int CopyText(char* destination, std::int32_t start, std::int32_t length) const;
  int SetSource(ITextSource* source);  // null: the engine's own source
  ITextSource* Source() const { return source_; }
  FileTextSource& OwnSource() { return ownSource_; }
  void Reset();

  std::int32_t SentenceStart() const { return sentenceStart_; }
  std::int32_t BytePosition() const { return bytePosition_; }
  bool Overflowed() const { return overflow_; }

 private:
  int ReadFromSource();
  bool Append(char character);

  std::vector<char> sentence_;
  std::int32_t lastIndex_ = -1;
  std::int32_t sentenceStart_ = 0;
  std::size_t depth_ = 0;
  std::array<char16_t, kPushBackDepth> stack_{};
  bool overflow_ = false;
  std::int32_t bytePosition_ = 0;
  FileTextSource ownSource_;
  ITextSource* source_ = &ownSource_;
};
