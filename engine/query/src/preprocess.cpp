// Separators and chunks of punctuation become blanks before a query is parsed.
#include "query/parse_query.h"
#include "query_characters.h"

namespace {

// A chunk is the text between separators. One that holds no letter, digit or character from
// 128 up keeps only its operator characters.
class ChunkBlanker {
 public:
  explicit ChunkBlanker(char16_t* text) : text_(text) {}

  void See(std::size_t at) {
    if (IsQueryWordChar(text_[at])) {
      hasWordChar_ = true;
    } else if (!hasWordChar_ && punctuationStart_ == kNone) {
      punctuationStart_ = at;
    }
  }

  // Ends the chunk before `end`.
  void End(std::size_t end) {
    if (punctuationStart_ != kNone && !hasWordChar_) {
      for (std::size_t i = punctuationStart_; i < end; ++i) {
        if (!IsQueryOperatorChar(text_[i])) text_[i] = u' ';
      }
    }
    punctuationStart_ = kNone;
    hasWordChar_ = false;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  char16_t* text_;
  std::size_t punctuationStart_ = kNone;  // where the chunk's punctuation began
  bool hasWordChar_ = false;
};

}  // namespace

void PreprocessQueryText(char16_t* text, std::size_t length) {
  ChunkBlanker chunk(text);
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] == u'/' && i + 1 < length && text[i + 1] == u'/') {
      text[i] = u' ';
      text[i + 1] = u' ';
    }
    if (IsQuerySeparator(text[i])) {
      text[i] = u' ';
      chunk.End(i);
    } else {
      chunk.See(i);
    }
  }
  chunk.End(length);
}
