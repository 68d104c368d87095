// The character source of structured-text storages (format 63): up to five named text streams
// of a compound storage, read one after the other, whose characters come in runs of 16-bit
// units. Attributes and fields are not read.
#pragma once

#include <array>
#include <cstdint>

#include "api/detect.h"
#include "api/host.h"
#include "api/word_records.h"
#include "char_source.h"
#include "common/interface_ref.h"
#include "host_answer_cache.h"
#include "platform/storage.h"
#include "stream_reader.h"

// The text streams, in the order they are read; kNone when none is left.
enum class SsmgStreamKind : std::uint32_t {
  kNone = 0,
  kDocumentText = 1,
  kLayoutBoxText = 2,
  kFootnote = 3,
  kNote = 4,
  kHeader = 5,
};
class SsmgFilter final : public CharSource {
 public:
  // Takes a reference to each interface.
  SsmgFilter(CharacterSetCode characterSet, const WordStreamParams* params, IStorage* storage,
             ICharacterInfo* info, IDocumentSource* documentSource, IDetect* detect);
  ~SsmgFilter() = default;

  void Delete(std::uint32_t flags) override { DestroyFilterObject(this, flags); }
  HRESULT Open() override;
  int NextChar(CharRecord* record) override;
  HRESULT Reset() override { return S_OK; }

  // The next character of the text: 0, or non-zero at its end.
  virtual int ReadRunChar(char16_t* character, std::uint32_t* position);
  // The next continuation run of the current stream: 0 found, non-zero none.
  virtual int NextRun();
  // The next "TextV.01" run of a block-structured stream: 0 found, non-zero none.
  virtual int NextTextBlock();
  // Moves on to the next held stream that has a run: 0, or 1 when none is left.
  virtual int NextTextStream();

 private:
  // Reads a block-structured stream's header and finds its first run: 0, 1 when it holds none,
  // or a short read of the header.
  int StartBlockStream();
  int StartNoteStream();
  int StartStream(SsmgStreamKind kind);
  int SkipToTextTag(std::uint32_t* skip);

  static constexpr std::size_t kStreamCount = 5;
  StreamReader* Current() const { return readers_[0].get(); }

  InterfaceRef<ICharacterInfo> info_;
  InterfaceRef<IDetect> detect_;
  InterfaceRef<IDocumentSource> documentSource_;
  InterfaceRef<IStorage> storage_;
  CharacterClassCache classes_;
  std::uint32_t blockCount_ = 0;
  std::uint32_t blockSize_ = 0;
  std::uint32_t usedBlocks_ = 0;
  std::int32_t currentBlock_ = 0;
  std::uint64_t runEnd_ = 0;
  std::uint32_t runLength_ = 0;
  SsmgStreamKind kind_ = SsmgStreamKind::kNone;
  std::uint32_t dataStart_ = 0;
  std::uint64_t dataEnd_ = 0;
  // The text of one stream does not run on into the next: a blank comes between them.
  bool blankBetweenStreams_ = false;
  // Slot 0 is the stream being read; the others hold the side streams, by kind.
  std::array<StreamReaderPtr, kStreamCount> readers_;
};
