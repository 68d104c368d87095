#include "callback_filter_host.h"

#include "common/buffered_stream.h"
#include "filter_results.h"

namespace {

// The filters see the low 16 bits of the format type.
constexpr FormatType kContextFormatBits = 0xFFFF;

constexpr std::uint32_t kEndsSentence =
    FILTER_SENTENCE_BREAK | FILTER_PARAGRAPH_BREAK | FILTER_DOCUMENT_END;

bool WordDone(const FilterWord& word) {
  return (word.flags & (FILTER_WORD_COMPLETE | FILTER_DOCUMENT_END)) != 0;
}

}  // namespace

CallbackFilterHost::CallbackFilterHost(CharacterSetCode, const WordStreamParams* params,
                                       FormatType formatType, IStream* stream, ICharacterInfo* info,
                                       IDocumentSource* documentSource,
                                       const FilterCallbacks& callbacks)
    : callbacks_(callbacks),
      unitFlags_(params->unitFlags),
      unitLevel_(params->unitLevel),
      ngramLength_(params->ngramLength),
      filterFlags_(params->filterFlags),
      formatType_(formatType),
      stream_(stream),
      info_(info),
      documentSource_(documentSource),
      classes_(info),
      text_(info) {
  if (FormatNumber(formatType) == FMT_KVZ_DOC_0_1) filterFlags_ |= FILTER_EARLY_PREFIX_DOCUMENT;
  PrepareContext();
}

void CallbackFilterHost::PrepareContext() {
  BufferedStream* reader = context_.reader;
  context_ = FilterContext{};
  context_.word = &word_;
  context_.unitFlags = unitFlags_;
  context_.unitLevel = unitLevel_;
  context_.ngramLength = static_cast<std::uint8_t>(ngramLength_);
  context_.filterFlags = filterFlags_;
  context_.primed = 1;
  context_.formatType = formatType_ & kContextFormatBits;
  context_.charset = &charset_;
  context_.documentSource = documentSource_.Get();
  context_.reader = reader;
}

CallbackFilterHost::~CallbackFilterHost() {
  if (context_.reader != nullptr) BufferedStreamClose(context_.reader, 0);
  context_.reader = nullptr;
  stream_.Reset();
  info_.Reset();
  context_.documentSource = nullptr;
  documentSource_.Reset();
  if (callbacks_.close != nullptr) callbacks_.close(&context_);
}

HRESULT CallbackFilterHost::Open() {
  if (callbacks_.open == nullptr || callbacks_.close == nullptr || callbacks_.main == nullptr) {
    return E_UNEXPECTED;
  }
  const HRESULT result =
      BufferedStreamOpen(stream_.Get(), kCallbackReaderBufferSize, &context_.reader);
  if (FAILED(result)) return result;
  context_.unitLevel |= kHostUnitLevel;
  return callbacks_.open(&context_) == FILTER_OPENED ? S_OK : E_UNEXPECTED;
}

HRESULT CallbackFilterHost::Reset() {
  if (callbacks_.open == nullptr || callbacks_.close == nullptr || callbacks_.main == nullptr ||
      context_.reader == nullptr) {
    return E_UNEXPECTED;
  }
  callbacks_.close(&context_);
  charset_.Init();
  PrepareContext();
  nextPart_ = 0;
  const HRESULT sought = BufferedStreamSeek(context_.reader, 0, STREAM_SEEK_SET, nullptr);
  if (FAILED(sought)) return sought;
  context_.unitLevel |= kHostUnitLevel;
  return callbacks_.open(&context_) == FILTER_OPENED ? S_OK : E_OUTOFMEMORY;
}

void CallbackFilterHost::ClearWordForCall() {
  word_.flags = 0;
  word_.reportedBreaks = 0;
  word_.doubleByteCount = 0;
  word_.digitCount = 0;
  word_.wordFlags = 0;
  word_.byteLength = 0;
}

void CallbackFilterHost::RunMainUntilWord() {
  while (!WordDone(word_)) callbacks_.main(&context_);
}

int CallbackFilterHost::Fill(TokenBuffer* token) {
  if (nextPart_ == 0) {
    ClearWordForCall();
    RunMainUntilWord();
    if ((word_.flags & FILTER_WORD_COMPLETE) == 0) {
      token->flags = word_.flags;
      return (word_.flags & FILTER_DOCUMENT_END) != 0 ? 1 : 0;
    }
    text_.Convert(word_);
  }
  return DeliverPart(token);
}

int CallbackFilterHost::DeliverPart(TokenBuffer* token) {
  const int part = nextPart_;
  const bool last = part + 1 >= text_.PartCount();
  nextPart_ = last ? 0 : part + 1;
  text_.WritePart(part, token, word_, &classes_);
  token->fieldId = word_.fieldId;
  token->wordFlags = word_.wordFlags;
  token->wordNumber = word_.wordNumber;
  token->position = word_.position;
  // Only the last part of a word cut at blanks carries the word's breaks and the end.
  const std::uint32_t flags = last ? word_.flags : FILTER_WORD_COMPLETE;
  WriteTrailing(token, flags);
  token->flags = flags;
  return (flags & FILTER_DOCUMENT_END) != 0 ? 1 : 0;
}

void CallbackFilterHost::WriteTrailing(TokenBuffer* token, std::uint32_t wordFlags) {
  std::uint16_t count = 0;
  if ((wordFlags & kEndsSentence) != 0) token->trailing[count++] = u'.';
  token->trailing[count++] = kBlank;
  token->trailing[count] = 0;
  token->trailingCount = count;
}
