// The character source of Excel workbook streams: the label strings of the older workbooks and
// the shared-string table of the newer ones, with headers and footers, sheet after sheet as the
// workbook's sheet records list them. Numbers and formulas give no text; a space closes every
// string, so every cell string ends a word.
//
// A workbook stream is a chain of records:
//
//   u16 type | u16 body length L | L bytes of body
//
// A shared string, inside the table record and the strings after it:
//
//   u16 characters | options | [u16 runs] | [u32 extension size] | characters (1 or 2 bytes)
//   | runs × 4 bytes | extension
//
// with option 0x01 for 16-bit characters, 0x08 for the run count, 0x04 for the extension.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "api/host.h"
#include "api/word_records.h"
#include "char_source.h"
#include "common/interface_ref.h"
#include "host_answer_cache.h"
#include "item_reader.h"
class ExcelFilter final : public CharSource {
 public:
  // `characterSet` is the one the 8-bit strings are read in until a code-page record names
  // another. Takes a reference to each interface.
  ExcelFilter(CharacterSetCode characterSet, const WordStreamParams* params, IStream* stream,
              ICharacterInfo* info, IDocumentSource* documentSource);
  ~ExcelFilter() = default;

  void Delete(std::uint32_t flags) override { DestroyFilterObject(this, flags); }
  // 0, or FILTER_E_OUT_OF_MEMORY when the reader cannot be made.
  HRESULT Open() override;
  // 0 with a character; 1 at the normal end, a failure code for a damaged workbook (the
  // record then holds a space).
  int NextChar(CharRecord* record) override;
  // Back to offset 0 with no sheets, strings or records read.
  HRESULT Reset() override;

  // 0, or FILTER_E_OUT_OF_MEMORY.
  virtual HRESULT GrowSheetTable();
  virtual HRESULT ReadChar8(char16_t* character);
  // The next shared string while the last record read was the table; 1 when none is left.
  virtual HRESULT NextSharedIfInTable();
  // The next character of the current string, the space behind it, or the next string's.
  virtual HRESULT FillChar(CharRecord* record);
  // Reads records until one yields a string: 0 then, 1 at the end of the text, else a failure.
  virtual HRESULT NextRecord();
  // Steps to the next non-empty shared string: 0 with one, 1 when the table is done.
  virtual HRESULT NextSharedString();
  virtual HRESULT ReadChar16(char16_t* character);
  // The character set of a code page, in place; 1 (and set 2) when the code page is unknown.
  virtual HRESULT CodePageToCharset(std::uint16_t* codePage);

 private:
  struct SheetEntry {
    std::uint32_t offset;  // of the sheet's beginning-of-file record
    std::uint16_t values[2];
  };
  struct Record {
    std::uint16_t type;
    std::uint16_t length;
    std::uint32_t end;  // behind the body
  };
  struct String {
    std::uint32_t length;  // characters
    std::uint32_t read;
    bool wide;
    bool open;  // the closing space is still to come
  };
  struct SharedStrings {
    std::uint32_t index;
    std::uint32_t unique;
    std::uint32_t next;  // where the next string starts
    bool inTable;
  };

  HRESULT ReadU8(std::uint8_t* value);
  HRESULT ReadU16(std::uint16_t* value);
  HRESULT ReadU32(std::uint32_t* value);
  HRESULT SeekTo(std::uint32_t offset);
  HRESULT Skip(std::uint32_t count);
  // Acts on the record just read: 0 when it yields a string, kNoString when reading goes on.
  HRESULT ActOnRecord();
  HRESULT NextSheet();
  HRESULT StartString(std::uint32_t length, bool wide);
  HRESULT ReadHeaderString();
  HRESULT ReadLabelString();
  HRESULT ReadSheetEntry();
  HRESULT ReadCodePage();
  HRESULT StartSharedTable();
  void LeaveSharedTable();
  void UseCharacterSet(CharacterSetCode set);
  void DeliverSpace(CharRecord* record);

  CharacterSetCode initialSet_;
  CharacterSetCode codePageSet_;  // the one last named by a code-page record
  CharacterSetCode currentSet_;
  std::uint32_t streamSize_ = 0;
  Record record_{};
  std::uint16_t lastType_ = 0;
  String string_{};
  SharedStrings shared_{};
  std::vector<SheetEntry> sheets_;
  std::size_t nextSheet_ = 0;
  // Sheet records count only in the workbook's globals, before its first end-of-file record,
  // so that a sheet that lists sheets cannot send the reader round in a circle.
  bool globalsDone_ = false;
  InterfaceRef<ICharacterInfo> info_;
  InterfaceRef<IDocumentSource> documentSource_;
  ItemReader reader_;
  CharacterClassCache classes_;
  std::optional<ConversionCache> conversions_;
};
