// The character source of HTML: markup is removed, and what it means reaches the characters as
// text attributes, document fields, separators with break levels and the values of meta
// fields. Scripts and comments are skipped; a charset declaration switches the character set.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "api/host.h"
#include "api/word_records.h"
#include "char_source.h"
#include "coded_characters.h"
#include "common/interface_ref.h"
#include "host_answer_cache.h"
#include "iso2022jp.h"
#include "item_reader.h"
#include "paragraph_breaks.h"

struct HtmlTag;
class HtmlFilter final : public CharSource {
 public:
  // Takes a reference to each interface.
  HtmlFilter(CharacterSetCode characterSet, const WordStreamParams* params, IStream* stream,
             ICharacterInfo* info, IDocumentSource* documentSource);
  ~HtmlFilter() = default;

  void Delete(std::uint32_t flags) override { DestroyFilterObject(this, flags); }
  HRESULT Open() override { return reader_.Open(); }
  int NextChar(CharRecord* record) override;
  HRESULT Reset() override { return reader_.Rewind(); }

  // The next character of a meta value; 1 when none is left.
  virtual int NextPendingChar(CharRecord* record);
  // ISO-2022-JP, as plain text reads it.
  virtual int ReadJisByte(std::uint16_t* byte, std::uint32_t* position);
  virtual void FontSize(bool isBaseFont);
  virtual int NextJisChar(CharRecord* record);
  virtual int HandleEscape(std::uint8_t byte);
  // The next character with the markup taken out; 1 at the end of the text.
  virtual int NextMarkupChar(CharRecord* record);
  // The next character of the document's bytes; 1 at the end of the text.
  virtual int ReadCharacter(CharRecord* record);
  // Reads the tag after a '<' and acts on it. A tag that means a character puts it into the
  // record with its class.
  virtual int ReadTag(CharRecord* record);
  virtual void HandleMeta();
  // Reads the entity after a '&' into the record.
  virtual int HandleEntity(CharRecord* record);
  // Skips to the closing tag of `name`.
  virtual int SkipToEndTag(std::string_view name);

  static constexpr std::uint32_t kTagCapacity = 512;

 private:
  // Each pending character is one folded byte of the tag, with its offset and field.
  struct Pending {
    std::uint8_t byte;
    std::uint32_t position;
    std::uint32_t field;
  };

  std::uint8_t Fold(std::uint8_t byte);
  // Folds a capital A to Z through the host, remembering the answer; the host's failure code.
  HRESULT FoldCapital(std::uint8_t* byte);
  // Whether the byte after a '<' can open a tag; the byte is left unread.
  bool OpensTag();
  // Reads a declaration or comment after "<!"; 1 at the end of the stream.
  int SkipDeclaration();
  void ActOnTag(const HtmlTag& tag, bool closing, CharRecord* record);
  void ToggleTag(const HtmlTag& tag, bool closing, CharRecord* record);
  void UseCharacterSet(CharacterSetCode set);
  // The meta value in double quotes after `from`, as pending characters of `field`.
  std::size_t QueueQuoted(std::string_view text, std::size_t from, std::uint32_t field);
  void QueueByte(std::uint8_t byte, std::uint32_t position, std::uint32_t field);
  bool QueueMetaCharset(std::string_view text);
  bool QueueContentLanguage(std::string_view text);
  void QueueNamedMeta(std::string_view text);

  CharacterSetCode characterSet_;
  bool pending_ = false;
  std::uint32_t currentField_ = 0;
  std::uint32_t fontSize_ = 0;
  std::uint32_t baseFontSize_ = 0;
  std::uint32_t unitLevel_;
  std::uint32_t pendingCount_ = 0;
  std::uint32_t pendingIndex_ = 0;
  std::uint32_t tagLength_ = 0;
  std::array<std::uint8_t, kTagCapacity> tag_{};
  std::array<std::uint32_t, kTagCapacity> tagPositions_{};
  std::array<Pending, kTagCapacity> pendingChars_{};
  ParagraphBreaks paragraphs_;
  std::uint32_t attributes_ = 0;
  InterfaceRef<ICharacterInfo> info_;
  InterfaceRef<IDocumentSource> documentSource_;
  ItemReader reader_;
  CharacterClassCache classes_;
  CodedCharacters coded_;
  ConversionCache latin1_;
  std::array<std::int16_t, 256> folded_;
  JisText jis_;
};
