/*
 * Cuts the query text into tokens on behalf of the parser. Read and StepBack move by single
 * characters, while ReadToken collects up to the next stop and then skips the blanks behind it.
 * The stop itself stays unread, apart from an '=' asked for as terminator, so the parser's next
 * Read meets a ')' or a quote. Failures are kept in status_ and not returned, so callers take or
 * reset it before relying on it again.
 */
#include "query_reader.h"

namespace {

bool IsTokenStop(char16_t c) {
  switch (c) {
    case u'&':
    case u'|':
    case u'!':
    case u'(':
    case u')':
    case u'"':
    case u';':
    case u':':
    case u' ':
      return true;
    default:
      return false;
  }
}

// Stops that the token reader turns into blanks in the text.
bool BlankedStop(char16_t c) {
  return c == u',' || c == u';' || c == u':' || c == u'@';
}

}  // namespace

char16_t QueryReader::Read() {
  if (pos_ < length_) return text_[pos_++];
  pos_ = length_ + 1;
  status_ = QUERY_E_UNEXPECTED_END;
  return 0;
}

void QueryReader::StepBack() {
  if (pos_ == 0) {
    status_ = QUERY_E_STEP_BEFORE_START;
    return;
  }
  --pos_;
}

void QueryReader::SkipBlanks() {
  while (pos_ < length_ && text_[pos_] == u' ') ++pos_;
}

HRESULT QueryReader::TakeStatus() {
  HRESULT status = status_;
  status_ = QUERY_S_OK;
  return status;
}

bool QueryReader::EndsToken(char16_t c, char16_t terminator) const {
  return IsTokenStop(c) || (terminator != 0 && c == terminator);
}

char16_t QueryReader::ReadToken(char16_t terminator) {
  token_.clear();
  tooLong_ = false;
  SkipBlanks();
  if (AtEnd()) {
    status_ = QUERY_E_UNEXPECTED_END;
    return 0;
  }
  // The newest start goes in front and the oldest of the three drops out.
  tokenStarts_ = {pos_, tokenStarts_[0], tokenStarts_[1]};
  const std::size_t start = pos_;
  while (pos_ < length_ && !EndsToken(text_[pos_], terminator)) {
    const char16_t c = text_[pos_];
    // Two dots are an operator, so "a..b" gives the token a and leaves the cursor on "..", while
    // "a.b" stays whole.
    if (c == u'.' && pos_ + 1 < length_ && text_[pos_ + 1] == u'.') break;
    ++pos_;
  }
  std::size_t end = pos_;
  const char16_t stop = pos_ < length_ ? text_[pos_] : 0;
  if (BlankedStop(stop)) text_[pos_] = u' ';
  // One closing dot is dropped, so "etc." yields "etc" and a lone "." an empty token.
  if (end > start && text_[end - 1] == u'.') --end;
  if (end - start > kMaxTokenLength) {
    status_ = QUERY_E_TOKEN_TOO_LONG;
    tooLong_ = true;
    return 0;
  }
  token_.assign(text_ + start, text_ + end);

  char16_t ended = stop;
  if (terminator == u'=' && stop == u'=') {
    ++pos_;
  } else if (terminator == u'=' && (stop == u' ' || BlankedStop(stop))) {
    SkipBlanks();
    if (Peek() == u'=') {
      ++pos_;
      ended = u'=';
    }
  }
  SkipBlanks();
  return ended;
}
