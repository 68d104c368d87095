#include "document_words.h"

#include <memory>

#include "api/data_item.h"
#include "api/word_stream.h"
#include "platform/com_ptr.h"
#include "status_sink.h"

namespace {

// Every kind of text, no breaks (the words are only shown), and the index's usual n-grams.
constexpr WordStreamParams kShowParams = {UNIT_BODY | UNIT_SUBDOCUMENTS | UNIT_SUMMARY,
                                          kUnitLevelNoBreaks, 4, 0};

WordReading ReadStream(IWordStream* stream, const TokenBuffer& token, const WordVisitor& visit) {
  for (;;) {
    const HRESULT result = stream->Next();
    if (FAILED(result)) return {result, "read the words of"};
    // The last record may still hold the stream's last word.
    if (token.length != 0 && !visit(token)) return {S_OK, nullptr};
    if (result == WORDSTREAM_S_END || (token.flags & TOKEN_END) != 0) return {S_OK, nullptr};
  }
}

}  // namespace

WordReading ReadDocumentWords(FileDocumentSource* source, const std::string& path,
                              CharacterSetCode characterSet, WordStreamKind kind,
                              const WordVisitor& visit) {
  ComPtr<IDataItem> item;
  HRESULT result = source->OpenFileItem(path, item.Out());
  if (FAILED(result)) return {result, "create the data item of"};
  item->SetCharacterSet(characterSet);

  ComPtr<IStatusSink> sink(StatusSink::Create());
  if (!sink) return {E_OUTOFMEMORY, "open"};
  WordStreamParams params = kShowParams;
  auto token = std::make_unique<TokenBuffer>();
  ComPtr<IWordStream> stream;
  result = kind == WordStreamKind::kPlain
               ? item->OpenPlainWordStream(&params, token.get(), sink.Get(), nullptr, stream.Out())
               : item->OpenWordStream(&params, token.get(), sink.Get(), nullptr, stream.Out());
  if (FAILED(result)) return {result, "open"};
  // An encrypted document, or one without content, has no words to give.
  if (result != S_OK || !stream) return {S_OK, nullptr};
  return ReadStream(stream.Get(), *token, visit);
}
