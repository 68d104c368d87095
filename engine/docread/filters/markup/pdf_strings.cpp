/*
 * Copies the string operands of a content stream into the text buffer in one forward pass.
 * ExtractPdfText looks for an opening parenthesis or bracket and hands each string to
 * StringReader, which reads on from the same stream position. Both record the bytes they consume
 * in one shared RecentBytes, so the test at a bracket sees an unbroken run of input.
 */
#include "pdf_strings.h"

#include <cstring>

namespace {

// The text before an array that continues the previous line's word.
constexpr char kContinuedArray[] = "0 Td\r0 Tc\r[";
constexpr std::size_t kContinuedLength = sizeof(kContinuedArray) - 1;

bool IsOctal(int byte) {
  return byte >= '0' && byte <= '7';
}

// The last bytes read, to recognise what comes before an array.
class RecentBytes {
 public:
  void Add(int byte) {
    // The window slides by one and the newest byte is last. It starts as zeros, which the pattern
    // does not contain, so fewer than 11 bytes cannot match.
    std::memmove(bytes_, bytes_ + 1, kContinuedLength - 1);
    bytes_[kContinuedLength - 1] = static_cast<char>(byte);
  }
  bool ContinueArray() const { return std::memcmp(bytes_, kContinuedArray, kContinuedLength) == 0; }

 private:
  char bytes_[kContinuedLength] = {};
};

class StringReader {
 public:
  StringReader(BufferedStream* decoded, BufferedStream* text, RecentBytes* recent)
      : decoded_(decoded), text_(text), recent_(recent) {}

  // After the '('. False at the end of the data.
  bool Read(HRESULT* failure) {
    int depth = 0;
    for (;;) {
      const int byte = Next();
      if (byte < 0) return false;
      // In "(a(b)c)" the inner pair takes depth to 1 and back to 0 and is copied as text; the last
      // parenthesis finds 0 and ends the string uncopied.
      if (byte == ')' && depth-- == 0) return true;
      if (byte == '(') ++depth;
      if (byte == '\\') {
        if (!ReadEscape(failure)) return false;
      } else {
        *failure = BufferedStreamWriteByte(text_, static_cast<BYTE>(byte));
      }
      if (FAILED(*failure)) return false;
    }
  }

 private:
  int Next() {
    const int byte = BufferedStreamReadByte(decoded_);
    if (byte >= 0) recent_->Add(byte);
    return byte;
  }
  // A byte after the current one, left unread when `accept` refuses it.
  template <typename Accept>
  void TakeIf(Accept accept) {
    const int byte = BufferedStreamReadByte(decoded_);
    if (byte < 0) return;
    if (accept(byte)) {
      // Recorded only once accepted; a refused byte is read again later and would otherwise enter
      // the window twice.
      recent_->Add(byte);
    } else {
      BufferedStreamSeek(decoded_, -1, STREAM_SEEK_CUR, nullptr);
    }
  }
  static int EscapedByte(int byte) {
    switch (byte) {
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      case 'b':
        return '\b';
      case 'f':
        return '\f';
      default:
        // Escaped parentheses and backslashes come through here, past the depth count in Read.
        return byte;
    }
  }
  bool ReadEscape(HRESULT* failure) {
    const int byte = Next();
    if (byte < 0) return false;
    if (IsOctal(byte)) {
      // Up to two more digits join the first, so "\0538" gives one blank and then the text "8".
      TakeIf(IsOctal);
      TakeIf(IsOctal);
      *failure = BufferedStreamWriteByte(text_, ' ');
      return true;
    }
    if (byte == '\r' || byte == '\n') {
      if (byte == '\r') TakeIf([](int next) { return next == '\n'; });
      return true;
    }
    *failure = BufferedStreamWriteByte(text_, static_cast<BYTE>(EscapedByte(byte)));
    return true;
  }

  BufferedStream* decoded_;
  BufferedStream* text_;
  RecentBytes* recent_;
};

}  // namespace

HRESULT ExtractPdfText(BufferedStream* decoded, BufferedStream* text) {
  RecentBytes recent;
  StringReader strings(decoded, text, &recent);
  for (;;) {
    const int byte = BufferedStreamReadByte(decoded);
    if (byte < 0) return S_OK;
    // The bracket must be in the window before ContinueArray is asked, as the pattern ends with
    // it.
    recent.Add(byte);
    HRESULT failure = S_OK;
    if (byte == '(') {
      // False means the data ended, with failure still S_OK, or that a write failed.
      if (!strings.Read(&failure)) return failure;
    } else if (byte == '[' && !recent.ContinueArray()) {
      failure = BufferedStreamWriteByte(text, '\n');
    }
    if (FAILED(failure)) return failure;
  }
}
