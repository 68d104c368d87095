/*
 * Builds the whole HTML page in memory and only then creates a file for it, so a document that
 * cannot be read leaves no copy behind. WriteHighlightedCopy runs BuildPage, which passes each
 * word of the document's stream through TermMatcher and AppendEscaped, and hands the finished text
 * to WriteNewFile. DocumentPathOf stands apart: it turns a document's name into the kind of path
 * that BuildPage takes.
 */
#include "highlighted_copy.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include "document_words.h"
#include "file_document_source.h"
#include "platform/text.h"
#include "text_encoding.h"

namespace {

constexpr const char* kFileURLPrefix = "file://";
// mkstemps needs the six X right before the suffix, and kCopySuffixLength has to match what
// follows them.
constexpr const char* kCopyTemplate = "hv-XXXXXX.htm";
constexpr int kCopySuffixLength = 4;  // ".htm"
constexpr const char* kPageStart =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body><pre>";
constexpr const char* kPageEnd = "</pre></body></html>\n";

constexpr int kHexBase = 16;

int HexValue(char c) {
  constexpr int kFirstLetterValue = 10;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + kFirstLetterValue;
  if (c >= 'A' && c <= 'F') return c - 'A' + kFirstLetterValue;
  return -1;
}

// %41 becomes 4 * 16 + 1 = 65, the letter A. A percent sign without two hex digits after it stays
// as it is, and decoded text is not decoded again: %2541 gives %41.
std::string Unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * kHexBase + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Works on single UTF-8 bytes, which is enough because the bytes of a multi-byte character never
// equal these three. Quotes are left alone because the text goes between tags, not into an
// attribute.
void AppendEscaped(const std::u16string& text, std::string* page) {
  for (const char c : Utf16ToUtf8(text)) {
    switch (c) {
      case '<':
        *page += "&lt;";
        break;
      case '>':
        *page += "&gt;";
        break;
      case '&':
        *page += "&amp;";
        break;
      default:
        *page += c;
    }
  }
}

// Compares whole words, so the term cat does not mark cats. Terms are folded once, in the
// constructor. `characters` is not owned and must outlive the matcher; BuildPage declares the
// source it comes from first, so that it is released last.
class TermMatcher {
 public:
  TermMatcher(ICharacterInfo* characters, const std::vector<std::string>& terms)
      : characters_(characters) {
    for (const std::string& term : terms) terms_.push_back(Folded(Utf8ToUtf16(term)));
  }
  bool IsTerm(const std::u16string& word) const {
    const std::u16string folded = Folded(word);
    for (const std::u16string& term : terms_) {
      if (term == folded) return true;
    }
    return false;
  }

 private:
  std::u16string Folded(std::u16string text) const {
    for (char16_t& c : text) {
      WORD lower = c;
      // A character that ToLower fails on is compared as it is.
      if (SUCCEEDED(characters_->ToLower(c, &lower))) c = lower;
    }
    return text;
  }

  ICharacterInfo* characters_;
  std::vector<std::u16string> terms_;
};

HRESULT BuildPage(const std::string& path, const std::vector<std::string>& terms,
                  std::string* page) {
  ComPtr<FileDocumentSource> source;
  HRESULT result = FileDocumentSource::Create({{}, PlainContent::kDocument}, source.Out());
  if (FAILED(result)) return result;
  const TermMatcher matcher(source->CharacterInformation(), terms);
  *page = kPageStart;
  const WordReading reading =
      ReadDocumentWords(source.Get(), path, ChooseCharacterSet(std::nullopt, path),
                        WordStreamKind::kPlain, [&](const TokenBuffer& token) {
                          const std::u16string word(token.text, token.length);
                          const bool marked = matcher.IsTerm(word);
                          if (marked) *page += "<mark>";
                          AppendEscaped(word, page);
                          if (marked) *page += "</mark>";
                          // Added after the closing tag, so the characters behind a marked word
                          // stay unmarked.
                          AppendEscaped(std::u16string(token.trailing, token.trailingCount), page);
                          return true;
                        });
  if (FAILED(reading.result)) return reading.result;
  *page += kPageEnd;
  return S_OK;
}

class OpenFile {
 public:
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  ~OpenFile() { ::close(descriptor_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

 private:
  int descriptor_;
};

HRESULT WriteNewFile(const std::string& page, std::string* copy) {
  std::string name = FileDocumentSource::DefaultTemporaryFolder() + "/" + kCopyTemplate;
  const int descriptor = ::mkstemps(name.data(), kCopySuffixLength);
  if (descriptor < 0) return STG_E_ACCESSDENIED;
  const OpenFile file(descriptor);
  std::size_t written = 0;
  // write may take just part of the page, so the loop goes on from `written`. An interrupted call
  // is repeated; any other failure, or no progress, removes the partial file.
  while (written < page.size()) {
    const ssize_t now = ::write(descriptor, page.data() + written, page.size() - written);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) {
      ::unlink(name.c_str());
      return STG_E_WRITEFAULT;
    }
    written += static_cast<std::size_t>(now);
  }
  *copy = std::move(name);
  return S_OK;
}

}  // namespace

// With the prefix removed, /a%20b.htm gives /a b.htm, while host/x has no leading slash and gives
// the empty string. The prefix is matched in lower case only.
std::string DocumentPathOf(const std::string& document) {
  if (document.rfind(kFileURLPrefix, 0) != 0) return document;
  const std::string path = Unescaped(document.substr(std::string(kFileURLPrefix).size()));
  return !path.empty() && path.front() == '/' ? path : std::string();
}

HRESULT WriteHighlightedCopy(const std::string& path, const std::vector<std::string>& terms,
                             std::string* copy) {
  std::string page;
  const HRESULT result = BuildPage(path, terms, &page);
  if (FAILED(result)) return result;
  return WriteNewFile(page, copy);
}
