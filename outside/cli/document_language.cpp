/*
 * Chooses the form in which a document's text reaches the language identifier, and asks for its
 * language. Plain text is read straight from the start of the file, while other formats go through
 * the word stream of the shared source. Formats without usable text are turned away first.
 * Failures on the way come back as LANGUAGE_NONE, so the caller cannot tell them from an
 * unidentified language.
 */
#include "document_language.h"

#include "character_sets.h"
#include "document_words.h"
#include "platform/text.h"
#include "text_encoding.h"

namespace {

// Far more than the identifier reads: it stops after 60 words.
constexpr std::size_t kTextPrefix = std::size_t{16} * 1024;
constexpr int kWordLimit = 200;

// Takes its own copy of the bytes because it cuts them at the first 0.
LanguageId LanguageOfBytes(IDetect* detector, std::string bytes) {
  // The identifier reads up to a terminating 0.
  bytes.resize(std::char_traits<char>::length(bytes.c_str()));
  LanguageId language = LANGUAGE_NONE;
  const HRESULT result = detector->DetectLanguageA(bytes.c_str(), &language);
  // Only S_OK counts: another success code also means no language.
  return result == S_OK ? language : LANGUAGE_NONE;
}

LanguageId LanguageOfText(IDetect* detector, const std::u16string& text) {
  LanguageId language = LANGUAGE_NONE;
  const HRESULT result = detector->DetectLanguageW(text.c_str(), &language);
  return result == S_OK ? language : LANGUAGE_NONE;
}

// A prefix of a UTF-8 file may end inside a character; that piece is dropped.
std::string WholeCharacters(std::string prefix) {
  while (!IsUtf8(prefix) && IsUtf8(prefix, /*cutOff=*/true)) prefix.pop_back();
  return prefix;
}

LanguageId LanguageOfPlainText(IDetect* detector, const std::string& path,
                               const DocumentText& text) {
  std::optional<std::string> bytes = ReadFileStart(path, kTextPrefix);
  if (!bytes) return LANGUAGE_NONE;
  // Tested before the character set: for this format the set plays no part.
  if (FormatNumber(text.format) == FMT_UNICODE_TEXT) {
    return LanguageOfText(detector, DecodeUtf16(*bytes));
  }
  if (text.characterSet == kSetUtf8) {
    return LanguageOfText(detector, Utf8ToUtf16(WholeCharacters(std::move(*bytes))));
  }
  return LanguageOfBytes(detector, std::move(*bytes));
}

// Joins the words with blanks into one text. The visitor appends before it counts, so the 200th
// word is still kept and then stops the reading.
LanguageId LanguageOfWords(IDetect* detector, FileDocumentSource* source, const std::string& path,
                           const DocumentText& text) {
  std::u16string words;
  int count = 0;
  const WordReading reading = ReadDocumentWords(
      source, path, text.characterSet, WordStreamKind::kFull, [&](const TokenBuffer& token) {
        words.append(token.text, token.length).push_back(u' ');
        return ++count < kWordLimit;
      });
  // A failure part-way discards the words already gathered.
  if (FAILED(reading.result) || words.empty()) return LANGUAGE_NONE;
  return LanguageOfText(detector, words);
}

// The flags are tested on the whole format value, the kinds on its number alone.
bool HasNoText(FormatType format) {
  const FormatType number = FormatNumber(format);
  return (format & (FMT_FLAG_UNSUPPORTED | FMT_FLAG_BINARY)) != 0 || number == FMT_EMPTY ||
         number == FMT_UNKNOWN;
}

}  // namespace

LanguageId DocumentLanguage(IDetect* detector, FileDocumentSource* source, const std::string& path,
                            const DocumentText& text) {
  if (HasNoText(text.format)) return LANGUAGE_NONE;
  const FormatType number = FormatNumber(text.format);
  if (number == FMT_TEXT || number == FMT_UNICODE_TEXT) {
    return LanguageOfPlainText(detector, path, text);
  }
  return LanguageOfWords(detector, source, path, text);
}
