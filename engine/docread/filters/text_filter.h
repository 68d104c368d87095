// The character source of plain text: 8-bit or multi-byte text in the document's character
// set, converted through the host's character information; ISO-2022-JP is decoded here.
#pragma once

#include <cstdint>

#include "api/host.h"
#include "api/word_records.h"
#include "char_source.h"
#include "coded_characters.h"
#include "common/interface_ref.h"
#include "host_answer_cache.h"
#include "iso2022jp.h"
#include "item_reader.h"
#include "paragraph_breaks.h"

// The set whose bytes are their own characters, Windows-1252 as Latin-1 is read.
inline constexpr CharacterSetCode kLatin1Set = 2;
class TextFilter final : public CharSource {
 public:
  // Takes a reference to each interface; asks the set's kind once.
  TextFilter(CharacterSetCode characterSet, const WordStreamParams* params, IStream* stream,
             ICharacterInfo* info, IDocumentSource* documentSource);
  ~TextFilter() = default;

  void Delete(std::uint32_t flags) override { DestroyFilterObject(this, flags); }
  HRESULT Open() override { return reader_.Open(); }
  int NextChar(CharRecord* record) override;
  // Back to the first byte; the escape state and the break history stay.
  HRESULT Reset() override { return reader_.Rewind(); }

  // ISO-2022-JP: the next byte that is not part of an escape or shift, 1 at the end.
  virtual int ReadJisByte(std::uint16_t* byte, std::uint32_t* position);
  virtual int NextJisChar(CharRecord* record);
  virtual int HandleEscape(std::uint8_t byte);

 private:
  // The character of the next byte or multi-byte sequence of the document's set.
  int NextCodedChar(CharRecord* record);

  CharacterSetCode characterSet_;
  int kind_;
  std::uint32_t unitLevel_;
  ParagraphBreaks paragraphs_;
  InterfaceRef<ICharacterInfo> info_;
  InterfaceRef<IDocumentSource> documentSource_;
  ItemReader reader_;
  CharacterClassCache classes_;
  CodedCharacters coded_;
  JisText jis_;
};
