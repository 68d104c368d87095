#include "search_query_text.h"

#include <string_view>

#include "retriever_results.h"

namespace {

constexpr std::u16string_view kSummaryClauseStart = u"(/summary=100 ";
constexpr std::u16string_view kSummaryClauseEnd = u") ";
// A text getter's size of an empty text: its terminator alone.
constexpr INT kEmptyTextBytes = 2;
constexpr DWORD kClassMask = 0xFFFF;

using TextGetter = HRESULT (IQuery::*)(INT bufferSize, INT* needed, char16_t* buffer);

// The size in bytes that the getter asks for, the terminator included; 0 for no text. The
// size question is answered with a failure by getters that want a buffer, so only the size
// is read.
INT TextBytes(IQuery* query, TextGetter getter) {
  INT needed = 0;
  (query->*getter)(0, &needed, nullptr);
  return needed < 0 ? 0 : needed;
}

HRESULT ReadText(IQuery* query, TextGetter getter, INT bytes, std::u16string* text) {
  text->clear();
  if (bytes <= kEmptyTextBytes) return S_OK;
  std::u16string buffer(static_cast<std::size_t>(bytes) / 2, u'\0');
  INT needed = 0;
  const HRESULT result = (query->*getter)(bytes, &needed, buffer.data());
  if (FAILED(result)) return result;
  buffer.resize(std::u16string_view(buffer.c_str()).size());
  *text = std::move(buffer);
  return S_OK;
}

// Characters that never get a blank beside them for a change of class.
bool StandsApart(char16_t character, DWORD charClass) {
  return character == u' ' || character == u'*' || character == u'?' ||
         (charClass & CHARCLASS_BREAK) != 0;
}

}  // namespace

HRESULT BuildQueryText(IQuery* query, std::u16string* text) {
  const INT textBytes = TextBytes(query, &IQuery::GetText);
  const INT summaryBytes = TextBytes(query, &IQuery::GetSummaryText);
  if (textBytes <= kEmptyTextBytes && summaryBytes <= kEmptyTextBytes) {
    return RETRIEVER_E_EMPTY_QUERY;
  }
  std::u16string queryText;
  std::u16string summary;
  HRESULT result = ReadText(query, &IQuery::GetText, textBytes, &queryText);
  if (SUCCEEDED(result)) result = ReadText(query, &IQuery::GetSummaryText, summaryBytes, &summary);
  if (FAILED(result)) return result;
  text->clear();
  if (!summary.empty()) {
    text->append(kSummaryClauseStart).append(summary).append(kSummaryClauseEnd);
  }
  text->append(queryText);
  return S_OK;
}

HRESULT PrepareQueryText(ICharacterInfo* characters, ULONG ngramLength, std::u16string* text) {
  std::u16string rebuilt;
  rebuilt.reserve(text->size() * 2);
  std::u16string run;  // the n-gram characters since the run began
  char16_t previous = 0;
  DWORD previousClass = 0;
  bool first = true;
  for (const char16_t character : *text) {
    DWORD charClass = 0;
    const HRESULT result = characters->Classify(character, &charClass);
    if (FAILED(result)) return result;
    charClass &= kClassMask & ~CHARCLASS_DIGIT;
    if (!first && charClass != previousClass && !StandsApart(character, charClass) &&
        !StandsApart(previous, previousClass)) {
      rebuilt += u' ';
      run.clear();
    }
    if ((charClass & CHARCLASS_NGRAM) == 0) {
      run.clear();
    } else {
      if (ngramLength != 0 && run.size() >= ngramLength) {
        rebuilt += u' ';
        rebuilt.append(run, run.size() - (ngramLength - 1), ngramLength - 1);
      }
      run += character;
    }
    rebuilt += character;
    previous = character;
    previousClass = charClass;
    first = false;
  }
  *text = std::move(rebuilt);
  return S_OK;
}
