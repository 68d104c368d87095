// Passing the document's words through: what they add to the summary, author, title and
// analysis texts, and the properties stored in the data item at the end.
#include "format_priority.h"
#include "framework/guarded.h"
#include "linguistic_word_stream.h"

namespace {

// Summary sources, best first. Body text counts only until a better source was seen.
enum SummaryLevel : std::uint16_t {
  kSummaryFromSubject = 1,
  kSummaryFromAbstract = 2,
  kSummaryFromDescriptiveName = 3,
  kSummaryFromKeywords = 4,
  kSummaryFromBody = 5,
};

// A word that would bring the summary to this length ends it with "...".
constexpr std::size_t kSummaryLimit = 248;
// What ends a summary that was cut.
constexpr char16_t kCutMark[] = u"...";
// A word that would bring the author or title to this length fills it.
constexpr std::size_t kNameLimit = 251;
// A word that would bring the detection text to this length fills it.
constexpr std::size_t kDetectLimit = 512;

}  // namespace

HRESULT LinguisticWordStream::Next() {
  return Guarded([&]() -> HRESULT {
    if (!ready_) {
      if (tokenBuffer_ != nullptr) tokenBuffer_->flags = TOKEN_END;
      return E_UNEXPECTED;
    }
    const HRESULT answer = NextRecord();
    if ((tokenBuffer_->flags & TOKEN_END) != 0) StoreProperties();
    tokenBuffer_->language = static_cast<std::uint16_t>(language_);
    return answer;
  });
}

HRESULT LinguisticWordStream::NextRecord() {
  if (mode_ == Mode::kPhraseWords) return NextPhraseWord();
  return NextDocumentWord();
}

HRESULT LinguisticWordStream::NextDocumentWord() {
  const HRESULT answer = inner_->Next();
  GatherProperties();
  if (!Analyses()) return answer;
  AppendAnalysisText();
  if (answer != S_OK || (tokenBuffer_->flags & TOKEN_END) != 0) return FinishDocumentWords();
  return answer;
}

void LinguisticWordStream::GatherProperties() {
  switch (static_cast<DocumentFieldId>(tokenBuffer_->fieldId)) {
    case DocumentFieldId::SUBJECT:
      AppendSummaryWord(kSummaryFromSubject);
      break;
    case DocumentFieldId::ABSTRACT:
      AppendSummaryWord(kSummaryFromAbstract);
      break;
    case DocumentFieldId::DESCRIPTIVE_NAME:
      AppendSummaryWord(kSummaryFromDescriptiveName);
      break;
    case DocumentFieldId::KEYWORDS:
      AppendSummaryWord(kSummaryFromKeywords);
      break;
    case DocumentFieldId::AUTHOR:
      AppendAuthorWord();
      break;
    case DocumentFieldId::FIELD_BODY:
      if (summaryLevel_ >= kSummaryFromBody && !summary_.Full()) {
        AppendSummaryWord(kSummaryFromBody);
      }
      break;
    default:
      break;
  }
  if ((tokenBuffer_->attributes & ATTR_TITLE) != 0) AppendTitleWord();
}

bool LinguisticWordStream::Analyses() const {
  return language_ == LANGUAGE_ENGLISH && analyzer_;
}

// The document's own words are over: the topic phrases follow. A text that gave no topics ends
// the stream like any other document. Any other failure of the engine is the answer, with the
// record marked as the end so that the document's properties are still stored.
HRESULT LinguisticWordStream::FinishDocumentWords() {
  TokenBuffer& token = *tokenBuffer_;
  token.flags &= ~TOKEN_END;
  mode_ = Mode::kPhraseWords;
  const HRESULT analysed = RunAnalyzer();
  if (analysed != S_OK) {
    token.flags |= TOKEN_END;
    return analysed;
  }
  // Without a last word of the document, the first phrase word comes at once.
  if (token.flags == 0) return NextPhraseWord();
  return S_OK;
}

// In a compound document, a stream stores its properties only when its format is a better
// source of them than the one that stored them last.
void LinguisticWordStream::StoreProperties() {
  FormatType itemFormat = 0;
  dataItem_->GetFormatType(&itemFormat);
  const FormatType ownNumber = formatType_ & FMT_NUMBER_MASK;
  if ((itemFormat & FMT_FLAG_COMPOUND) != 0) {
    const bool better =
        PropertyPriority(ownNumber) < PropertyPriority(itemFormat & FMT_NUMBER_MASK);
    if (!better || !AnyPropertyText()) return;
    StoreTexts(true);
    dataItem_->SetFormatType(ownNumber | FMT_FLAG_COMPOUND);
    return;
  }
  StoreTexts(false);
  dataItem_->SetFormatType(ownNumber);
}

bool LinguisticWordStream::AnyPropertyText() const {
  return !summary_.Empty() || !author_.Empty() || !title_.Empty() || !topics_.Empty();
}

void LinguisticWordStream::StoreTexts(bool clearEmpty) {
  if (clearEmpty || !summary_.Empty()) dataItem_->SetSummary(summary_.Text());
  if (clearEmpty || !author_.Empty()) dataItem_->SetAuthor(author_.Text());
  if (clearEmpty || !title_.Empty()) dataItem_->SetTitle(title_.Text());
  if (clearEmpty || !topics_.Empty()) dataItem_->SetTopics(topics_.Text());
}

HRESULT LinguisticWordStream::AppendAnalysisText() {
  if (tokenBuffer_ == nullptr) return E_UNEXPECTED;
  return analysis_.Append(*tokenBuffer_);
}

HRESULT LinguisticWordStream::AppendSummaryWord(std::uint16_t level) {
  if (tokenBuffer_ == nullptr) return E_UNEXPECTED;
  if (level > summaryLevel_) return 1;
  if (level < summaryLevel_) {
    summary_.Clear();
    summaryLevel_ = level;
  }
  if (summary_.Full()) return 1;
  if (tokenBuffer_->length + summary_.Length() >= kSummaryLimit) {
    for (const char16_t* mark = kCutMark; *mark != 0; ++mark) summary_.Append(*mark);
    summary_.MarkFull();
    return 1;
  }
  AppendWordAndTrailing(summary_, *tokenBuffer_);
  return S_OK;
}

HRESULT LinguisticWordStream::AppendAuthorWord() {
  if (tokenBuffer_ == nullptr) return E_UNEXPECTED;
  if (author_.Full()) return 1;
  if (tokenBuffer_->length + author_.Length() >= kNameLimit) {
    author_.MarkFull();
    return 1;
  }
  AppendWordAndTrailing(author_, *tokenBuffer_);
  return S_OK;
}

HRESULT LinguisticWordStream::AppendTitleWord() {
  if (tokenBuffer_ == nullptr) return E_UNEXPECTED;
  if (title_.Full()) return S_OK;
  if (tokenBuffer_->length + title_.Length() >= kNameLimit) {
    title_.MarkFull();
    return S_OK;
  }
  AppendWordAndTrailing(title_, *tokenBuffer_);
  return S_OK;
}

HRESULT LinguisticWordStream::AppendDetectText() {
  if (tokenBuffer_ == nullptr) return E_UNEXPECTED;
  const TokenBuffer& token = *tokenBuffer_;
  if (token.length + phrase_.Length() >= kDetectLimit) {
    phrase_.MarkFull();
    return 1;
  }
  for (int index = 0; index < token.length && index < kTokenMaxLength; ++index) {
    phrase_.Append(token.text[index]);
  }
  if (token.length > 0) phrase_.Append(u' ');
  return S_OK;
}
