// The character source of UTF-16 text. A leading FE FF makes it big-endian and is consumed;
// anything else is read little-endian from the first byte, so FF FE arrives as U+FEFF.
#pragma once

#include <cstdint>

#include "api/host.h"
#include "api/word_records.h"
#include "char_source.h"
#include "common/interface_ref.h"
#include "host_answer_cache.h"
#include "item_reader.h"
class UnicodeTextFilter final : public CharSource {
 public:
  // The character set and the parameters are not used. Takes a reference to each interface.
  UnicodeTextFilter(CharacterSetCode characterSet, const WordStreamParams* params, IStream* stream,
                    ICharacterInfo* info, IDocumentSource* documentSource);
  ~UnicodeTextFilter() = default;

  void Delete(std::uint32_t flags) override { DestroyFilterObject(this, flags); }
  HRESULT Open() override;
  int NextChar(CharRecord* record) override;
  HRESULT Reset() override { return reader_.Rewind(); }

 private:
  bool bigEndian_ = false;
  InterfaceRef<ICharacterInfo> info_;
  InterfaceRef<IDocumentSource> documentSource_;
  ItemReader reader_;
  CharacterClassCache classes_;
};
