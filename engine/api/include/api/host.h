// The interfaces that the host implements and the components call back.
//
// The host lies outside the system; it needs only the operations named here. Slots that no
// component calls are reserved, so that the named ones stand at their numbers. The system never
// queries for these interfaces, so they carry no identifiers.
#pragma once

#include <cstdint>

#include "api/character_set.h"
#include "api/format_type.h"
#include "platform/stream.h"

class IDataItem;
class IQuery;
class IQueryResultEnum;
class IStorage;
struct KeyBlob;

class ICharacterInfo;
class IStorageItem;

// Flags of IDocumentSource::CreateItem.
inline constexpr DWORD ITEM_CREATE_NEW = 0x001;
// Passed on when the stream's mode has the same bit.
inline constexpr DWORD ITEM_MODE_BIT_8 = 0x100;

// What IDocumentSource::OpenContentStream answers for a document without content.
inline constexpr HRESULT SOURCE_S_NO_CONTENT = 1;
// What IDocumentSource::FilterSubStream answers to skip a stream of a compound document.
inline constexpr HRESULT SOURCE_S_SKIP_STREAM = 1;
class IDocumentSource : public IUnknown {
 public:
  // The storage item of a temporary or scratch stream.
  virtual HRESULT CreateItem(const char16_t* name, const char16_t* extension, DWORD flags,
                             IStorageItem** item) = 0;          // slot 3
  virtual HRESULT ReservedSlot4() = 0;                          // slot 4
  virtual HRESULT GetCharacterInfo(ICharacterInfo** info) = 0;  // slot 5
  // Either out may be filled; a format of FMT_REDETECT leaves the format to detection.
  virtual HRESULT OpenContent(IDataItem* item, FormatType* format, IStorage** storage,
                              IStream** stream) = 0;  // slot 6
  virtual HRESULT OpenContentStream(IDataItem* item, FormatType* format,
                                    IStream** stream) = 0;  // slot 7
  virtual HRESULT OpenDataItem(KeyBlob* groupKey, KeyBlob* groupData, KeyBlob* itemKey,
                               KeyBlob* itemData, IDataItem** item) = 0;  // slot 8
  // Notice of an indexed document; the answer is ignored.
  virtual HRESULT DocumentIndexed(IDataItem* item) = 0;  // slot 9
  // The low 16 bits of the answer are 0 when the keys are equal.
  virtual HRESULT CompareGroupKeys(KeyBlob* a, KeyBlob* b) = 0;  // slot 10
  virtual HRESULT CompareItemKeys(KeyBlob* a, KeyBlob* b) = 0;   // slot 11
  virtual HRESULT ReservedSlot12() = 0;                          // slot 12
  // Chooses whether, and as what, a stream of a compound document is read.
  virtual HRESULT FilterSubStream(IStream* stream, FormatType* format,
                                  IDataItem* item) = 0;  // slot 13

 protected:
  ~IDocumentSource() = default;
};

// The host's code-page conversion, case folding and character classes.
class ICharacterInfo : public IUnknown {
 public:
  virtual HRESULT ReservedSlot3() = 0;  // slot 3
  // One byte of a single-byte set to one UTF-16 unit.
  virtual HRESULT ConvertByte(CharacterSetCode set, BYTE byte, WORD* out) = 0;  // slot 4
  virtual HRESULT ReservedSlot5() = 0;                                          // slot 5
  // A lead byte and its trail bytes to one UTF-16 unit.
  virtual HRESULT Convert(CharacterSetCode set, WORD count, const BYTE* bytes,
                          WORD* out) = 0;                  // slot 6
  virtual HRESULT ReservedSlot7() = 0;                     // slot 7
  virtual HRESULT ReservedSlot8() = 0;                     // slot 8
  virtual HRESULT ReservedSlot9() = 0;                     // slot 9
  virtual HRESULT ReservedSlot10() = 0;                    // slot 10
  virtual HRESULT ToLower(WORD character, WORD* out) = 0;  // slot 11
  virtual HRESULT ReservedSlot12() = 0;                    // slot 12
  virtual HRESULT ReservedSlot13() = 0;                    // slot 13
  virtual HRESULT ReservedSlot14() = 0;                    // slot 14
  // The character's class bits (CHARCLASS_...); callers read the low 16 bits.
  virtual HRESULT Classify(WORD character, DWORD* charClass) = 0;  // slot 15
  // How many bytes follow this lead byte.
  virtual INT TrailByteCount(CharacterSetCode set, BYTE leadByte) = 0;  // slot 16
  // CHARSET_SINGLE_BYTE for a single-byte set.
  virtual INT CharsetKind(CharacterSetCode set) = 0;  // slot 17

 protected:
  ~ICharacterInfo() = default;
};

// Character class bits of ICharacterInfo::Classify.
inline constexpr DWORD CHARCLASS_WORD_MASK = 0x1E;  // 0x02-0x10: word classes
inline constexpr DWORD CHARCLASS_NGRAM = 0x10;      // a script whose words are cut into n-grams
inline constexpr DWORD CHARCLASS_DIGIT = 0x20;
inline constexpr DWORD CHARCLASS_BREAK = 0x80;
// ICharacterInfo::CharsetKind of a single-byte set.
inline constexpr INT CHARSET_SINGLE_BYTE = 1;

// Progress, cancellation and findings.
class IStatusSink : public IUnknown {
 public:
  // A negative answer stops the running operation. The arguments may carry pointers.
  virtual HRESULT Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) = 0;  // slot 3
  // Asked after a failing word stream; 0 ends the document's words normally.
  virtual HRESULT Status(DWORD event, std::intptr_t code, std::intptr_t detail,
                         DWORD level) = 0;  // slot 4

 protected:
  ~IStatusSink() = default;
};

// A named temporary or scratch stream of the host.
class IStorageItem : public IUnknown {
 public:
  // The stream, positioned at 0. The first and third arguments are 0.
  virtual HRESULT OpenStream(const void* reserved, WORD mode, DWORD reserved2,
                             IStream** stream) = 0;  // slot 3
  // Called before the last Release of a temporary stream.
  virtual HRESULT Delete() = 0;  // slot 4

 protected:
  ~IStorageItem() = default;
};

// The data items a search scans, handed to the retriever.
class IDataItemEnum : public IUnknown {
 public:
  // 0 with one item, 1 at the end.
  virtual HRESULT Next(ULONG count, IDataItem** item, ULONG* fetched) = 0;  // slot 3

 protected:
  ~IDataItemEnum() = default;
};

// Where a query's result enumerators come from.
class IQuerySource : public IUnknown {
 public:
  virtual HRESULT ReservedSlot3() = 0;  // slot 3
  // Either out may be left null.
  virtual HRESULT GetResultEnums(IQuery* query, IQueryResultEnum** first,
                                 IQueryResultEnum** second) = 0;  // slot 4

 protected:
  ~IQuerySource() = default;
};
