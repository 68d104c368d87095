#include "markup_test_support.h"

#include <fstream>
#include <iterator>

#include "filter_factory.h"
#include "markup_filters.h"

HRESULT MemoryItemSource::CreateItem(const char16_t* name, const char16_t*, DWORD,
                                     IStorageItem** item) {
  std::string narrow;
  for (const char16_t* at = name; at != nullptr && *at != 0; ++at) {
    narrow += static_cast<char>(*at);
  }
  itemNames.push_back(narrow);
  items.push_back(std::make_unique<MemoryItem>());
  *item = items.back().get();
  return S_OK;
}

MarkupRun::MarkupRun(FormatType format, const Bytes& document, std::uint32_t unitFlags,
                     std::uint32_t unitLevel, CharacterSetCode set)
    : params_{unitFlags, unitLevel, 4, 0}, stream_(document) {
  if (format == FMT_HTML) {
    openResult_ = OpenCharSourceFilter(MakeHtmlFilter(set, &params_, &stream_, &info_, &source_),
                                       &params_, &info_, &source_, &filter_);
    return;
  }
  const FilterCallbacks& callbacks = format == FMT_RTF ? kRtfFilter : kPdfFilter;
  openResult_ =
      OpenCallbackFilter(set, &params_, format, &stream_, &info_, &source_, callbacks, &filter_);
}

std::vector<Token> MarkupRun::Tokens(int limit) {
  if (!filter_) return {};
  TokenReader reader;
  return reader.All(*filter_, limit);
}

std::vector<std::string> MarkupRun::Words(int limit) {
  std::vector<std::string> words;
  for (const std::u16string& text : TextsOf(Tokens(limit))) words.push_back(Utf8(text));
  return words;
}

std::ostream& operator<<(std::ostream& out, const FieldWord& word) {
  return out << word.text << "/" << word.field;
}

std::vector<FieldWord> FieldWordsOf(MarkupRun& run) {
  std::vector<FieldWord> words;
  for (const Token& token : run.Tokens()) {
    if (!token.text.empty()) words.push_back({Utf8(token.text), token.fieldId});
  }
  return words;
}

Bytes ReadFixture(const std::string& name) {
  std::ifstream file(std::string(MARKUP_TEST_DATA) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
