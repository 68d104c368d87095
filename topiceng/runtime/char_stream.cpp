#include "topiceng_runtime/char_stream.h"

#include <cstring>
#include <new>

CharStream::CharStream() {
  sentence_.resize(kInitialCapacity);
}

bool CharStream::Append(char character) {
  if (static_cast<std::size_t>(lastIndex_) + 1 >= sentence_.size()) {
    try {
      sentence_.resize(sentence_.size() + kGrowth);
    } catch (const std::bad_alloc&) {
      return false;  // the sentence text loses the character; the stream does not
    }
  }
  sentence_[static_cast<std::size_t>(++lastIndex_)] = character;
  return true;
}

int CharStream::ReadFromSource() {
  for (;;) {
    char character = '\0';
    std::int32_t width = 0;
    const int result = source_->NextChar(&character, &width);
    if (result == 1) {
      bytePosition_ += width;
      return static_cast<unsigned char>(character);
    }
    if (result != TEXT_NEW_BLOCK) return CHAR_END;
  }
}

int CharStream::Get() {
  if (overflow_) return CHAR_OVERFLOW;
  int character = 0;
  if (depth_ > 0) {
    character = stack_[--depth_];
  } else {
    character = ReadFromSource();
    if (character == CHAR_END) return CHAR_END;
  }
  Append(static_cast<char>(character & 0xFF));
  return character;
}

void CharStream::PushBack(char16_t character) {
  if (depth_ >= kPushBackDepth) {
    overflow_ = true;
    return;
  }
  stack_[depth_++] = character;
  if (lastIndex_ >= 0) --lastIndex_;
}

void CharStream::StartSentence() {
  lastIndex_ = -1;
  sentenceStart_ = bytePosition_;
}

std::int32_t CharStream::CurrentPosition() const {
  const auto behind = static_cast<std::int32_t>(depth_ + 1);
  return bytePosition_ < behind ? bytePosition_ : bytePosition_ - behind;
}

int CharStream::CopyText(char* destination, std::int32_t start, std::int32_t length) const {
  if (start < 0 || length < 0 || start + length - 1 > lastIndex_) return -1;
  std::memcpy(destination, sentence_.data() + start, static_cast<std::size_t>(length));
  destination[length] = '\0';
  return 0;
}

int CharStream::SetSource(ITextSource* source) {
  source_ = source == nullptr ? &ownSource_ : source;
  return 0;
}

void CharStream::Reset() {
  depth_ = 0;
  overflow_ = false;
  bytePosition_ = 0;  // positions count from the start of each text
}
