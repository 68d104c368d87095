// Each filter family over any bytes, through the word stream component as a data item starts
// it, with the host's document source and character information and the detector. An input is
//
//   format number | character set | document
//
// where the format number (below 64; 0 stands for plain text) picks the filter as a host that
// names the format would, and the character set byte picks one of the host's sets, in their
// order. Compound formats need a storage and are read by the compound target.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "api/class_ids.h"
#include "api/detect.h"
#include "api/word_records.h"
#include "api/word_stream.h"
#include "character_sets.h"
#include "file_document_source.h"
#include "fuzz_support.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "platform/stream.h"
#include "status_sink.h"

namespace {

constexpr std::size_t kFormatByte = 0;
constexpr std::size_t kCharacterSetByte = 1;
constexpr std::size_t kDocumentStart = 2;
// Format numbers go up to 63; every number a filter does not claim is read as plain text.
constexpr std::uint8_t kFormatNumbers = 64;

// Every kind of text, units at each break a filter reports, and the index's usual n-grams.
constexpr WordStreamParams kIndexingParams = {UNIT_BODY | UNIT_SUBDOCUMENTS | UNIT_SUMMARY,
                                              kUnitLevelNoBreaks, 4, 0};

struct Components {
  ComPtr<FileDocumentSource> source;
  ComPtr<IDetect> detector;
  ComPtr<IStatusSink> sink;
};

const Components& Started() {
  static const Components* const components = [] {
    HoldComponents();
    CoInitialize(nullptr);  // held for the life of the process
    auto* made = new Components;
    FileDocumentSource::Create({ScratchFolder(), PlainContent::kNone}, made->source.Out());
    CoCreateInstance(CLSID_Detector, nullptr, CLSCTX_INPROC_SERVER, IID_IDetect,
                     made->detector.OutVoid());
    made->sink = ComPtr<IStatusSink>::Attach(StatusSink::Create());
    if (!made->source || !made->detector || !made->sink) abort();
    return made;
  }();
  return *components;
}

FormatType FormatOf(std::uint8_t byte) {
  const FormatType number = byte % kFormatNumbers;
  return number == 0 ? FMT_TEXT : number;
}

CharacterSetCode CharacterSetOf(std::uint8_t byte) {
  const std::ptrdiff_t count = CharacterSetsEnd() - CharacterSetsBegin();
  return CharacterSetsBegin()[byte % count].code;
}

ComPtr<IStream> StreamOver(const std::uint8_t* data, std::size_t size) {
  ComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out()))) abort();
  ULONG written = 0;
  if (size != 0) stream->Write(data, static_cast<ULONG>(size), &written);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  return stream;
}

void ReadEveryWord(IWordStream* words, const TokenBuffer& token) {
  for (;;) {
    const HRESULT result = words->Next();
    if (FAILED(result) || result == WORDSTREAM_S_END || (token.flags & TOKEN_END) != 0) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Started();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kDocumentStart) return 0;
  const Components& components = Started();
  ComPtr<IStream> content = StreamOver(data + kDocumentStart, size - kDocumentStart);
  WordStreamParams params = kIndexingParams;
  auto token = std::make_unique<TokenBuffer>();
  WordStreamInit init{FormatOf(data[kFormatByte]),
                      CharacterSetOf(data[kCharacterSetByte]),
                      &params,
                      token.get(),
                      components.source.Get(),
                      content.Get(),
                      nullptr,
                      components.source->CharacterInformation(),
                      nullptr,
                      components.detector.Get(),
                      components.sink.Get()};
  ComPtr<IWordStream> words;
  if (FAILED(CoCreateInstance(CLSID_WordStream, nullptr, CLSCTX_INPROC_SERVER, IID_IWordStream,
                              words.OutVoid())))
    abort();
  if (words->Init(&init) == S_OK) ReadEveryWord(words.Get(), *token);
  return 0;
}
