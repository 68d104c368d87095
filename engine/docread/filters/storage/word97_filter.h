// The character source of Word 97 documents (format 60). It reads the document's compound
// storage: the main stream and its table stream are found by their detected formats, the
// table stream's piece table says where each run of text lies in the main stream, and the
// pieces are delivered in order, one byte or two per character. Formatting, fields and
// properties are not read.
#pragma once

#include <cstdint>
#include <vector>

#include "api/detect.h"
#include "api/host.h"
#include "api/word_records.h"
#include "char_source.h"
#include "common/interface_ref.h"
#include "host_answer_cache.h"
#include "platform/storage.h"
#include "stream_reader.h"

// One piece of text: where its characters start in the main stream and how wide they are.
struct Word97Piece {
  std::uint16_t flags;
  std::uint32_t filePosition;  // bit 30: single-byte characters at half this offset
  std::uint16_t modifier;
};
class Word97Filter final : public CharSource {
 public:
  // Takes a reference to each interface.
  Word97Filter(CharacterSetCode characterSet, const WordStreamParams* params, IStorage* storage,
               ICharacterInfo* info, IDocumentSource* documentSource, IDetect* detect);
  ~Word97Filter() = default;

  void Delete(std::uint32_t flags) override { DestroyFilterObject(this, flags); }
  HRESULT Open() override;
  int NextChar(CharRecord* record) override;
  // Reads the pieces again from the first.
  HRESULT Reset() override;

  // The next character of the current piece, moving on to the next non-empty piece when it is
  // used up: 0, or 1 at the end of the text.
  virtual int ReadPieceChar(char16_t* character, std::uint32_t* position);
  // Places the reader at the next piece: 0, or 1 when none is left or it lies beyond the main
  // stream.
  virtual int NextPiece();

 private:
  HRESULT FindStreams(StreamReaderPtr* table);
  HRESULT ReadPieceTable(StreamReader* table);
  HRESULT PlaceUnpiecedText();
  int EndPieces();

  InterfaceRef<ICharacterInfo> info_;
  InterfaceRef<IDetect> detect_;
  InterfaceRef<IDocumentSource> documentSource_;
  InterfaceRef<IStorage> storage_;
  CharacterClassCache classes_;
  StreamReaderPtr reader_;  // over the main stream
  bool wide_ = false;
  std::uint32_t readInPiece_ = 0;
  std::uint32_t pieceLength_ = 0;
  std::uint32_t nextPiece_ = 0;
  std::vector<std::uint32_t> positions_;  // one more than there are pieces
  std::vector<Word97Piece> pieces_;
  std::uint32_t mainSize_ = 0;
  bool hasPieceTable_ = false;
};
