// The indexer's interface, with the key comparer and the catalogue enumerators it hands out, and
// the options record of verification and merging.
#pragma once

#include <cstdint>

#include "api/host.h"
#include "api/index_info.h"
#include "api/word_records.h"
#include "platform/stream.h"

class IDataItem;
class IWordStream;

// {5B7E2185-6C2B-11D0-A7E4-0040F1C2D3E5}
inline constexpr IID IID_IIndexer = {
    0x5B7E2185, 0x6C2B, 0x11D0, {0xA7, 0xE4, 0x00, 0x40, 0xF1, 0xC2, 0xD3, 0xE5}};

// Open flags of IIndexer::Open.
inline constexpr DWORD INDEXER_OPEN_REFRESH = 0x1;      // a refresh: removals are expected
inline constexpr DWORD INDEXER_OPEN_INDEX_WORDS = 0x2;  // documents' words are indexed as added

// Flags of IIndexer::Compact.
inline constexpr DWORD COMPACT_MERGE_WITH_MAIN = 0x4;  // fold the purged incremental index in

// Which indexes and which checks a verification (or the verification before a merge) runs.
//
//   selector | checks | more checks | reserved | progress interval
//
// The selector names the indexes (VERIFY_MAIN, VERIFY_INCREMENTAL or both); the two flag bytes
// name the checks; the progress interval is the number of records between two progress reports.
struct VerifyOptions {
  DWORD selector;
  BYTE checks;
  BYTE moreChecks;
  WORD reserved;
  DWORD progressInterval;
};

inline constexpr DWORD VERIFY_MAIN = 0x10000;
inline constexpr DWORD VERIFY_INCREMENTAL = 0x20000;

// Bits of VerifyOptions::checks. Each check's bit is also its progress phase (checks in the
// low byte, moreChecks in the next); VERIFY_WORD_ORDER runs the word-list check too and has it
// compare each word with the one before.
inline constexpr BYTE VERIFY_WORD_ORDER = 0x01;  // the words stand in collation order
inline constexpr BYTE VERIFY_DOCUMENT_RECORDS = 0x04;
inline constexpr BYTE VERIFY_CHECKSUMS = 0x40;
inline constexpr BYTE VERIFY_WORD_LIST = 0x80;  // every word entry can be read
// Bits of VerifyOptions::moreChecks.
inline constexpr BYTE VERIFY_POSTINGS = 0x01;
inline constexpr BYTE VERIFY_CATALOGUE = 0x04;
inline constexpr BYTE VERIFY_BLOCK_INDEX = 0x08;

// Compares catalogue keys for the catalogue; the indexer forwards to the document source.
class IKeyComparer : public IUnknown {
 public:
  virtual HRESULT CompareGroupKeys(KeyBlob* a, KeyBlob* b) = 0;  // slot 3
  virtual HRESULT CompareItemKeys(KeyBlob* a, KeyBlob* b) = 0;   // slot 4

 protected:
  ~IKeyComparer() = default;
};

// Walks catalogue groups or a group's items. Each element is a key and its data; the pointers
// stay the enumerator's and are good until the next call.
class IKeyDataEnum : public IUnknown {
 public:
  // 0 with one element, 1 at the end.
  virtual HRESULT Next(ULONG count, KeyBlob** key, KeyBlob** data, ULONG* fetched) = 0;  // slot 3
  virtual HRESULT Skip(ULONG count) = 0;                                                 // slot 4
  virtual HRESULT Reset() = 0;                                                           // slot 5
  virtual HRESULT Clone(IKeyDataEnum** clone) = 0;                                       // slot 6

 protected:
  ~IKeyDataEnum() = default;
};

class IIndexer : public IUnknown {
 public:
  virtual HRESULT Open(IStream* mainIndex, IStream* incrementalIndex, IDocumentSource* source,
                       DWORD openFlags, DWORD memoryBudget, IStatusSink* sink,
                       ICharacterInfo* characterInfo) = 0;                      // slot 3
  virtual HRESULT GetStoredStreams(IStream** main, IStream** incremental) = 0;  // slot 4
  virtual HRESULT GetIndexInfo(IndexInfo* info) = 0;                            // slot 5
  virtual HRESULT Commit(IStream* storedStream, IStorageItem** newMain,
                         IStorageItem** newIncremental) = 0;                    // slot 6
  virtual HRESULT Compact(DWORD flags, IStorageItem** result) = 0;              // slot 7
  virtual HRESULT SetIndexInfo(const IndexInfo* info) = 0;                      // slot 8
  virtual HRESULT EnumGroupItems(KeyBlob* groupKey, IKeyDataEnum** items) = 0;  // slot 9
  virtual HRESULT AddDocument(IDataItem* item) = 0;                             // slot 10
  virtual HRESULT RemoveDocument(IDataItem* item) = 0;                          // slot 11
  virtual HRESULT GetDocumentInfo(IDataItem* source, IDataItem* target) = 0;    // slot 12
  virtual HRESULT EnumGroups(IKeyDataEnum** groups) = 0;                        // slot 13
  virtual HRESULT FindGroup(IDataItem* item) = 0;                               // slot 14
  virtual HRESULT Verify(const VerifyOptions* options) = 0;                     // slot 15
  virtual HRESULT VerifyWithStreams(IStream* main, IStream* incremental, IStatusSink* sink,
                                    const VerifyOptions* options) = 0;       // slot 16
  virtual HRESULT Merge(IStream* stream, const VerifyOptions* options) = 0;  // slot 17
  virtual HRESULT MergeWithStreams(IStream* main, IStream* incremental, IStream* stream,
                                   IStatusSink* sink, const VerifyOptions* options) = 0;  // slot 18
  virtual HRESULT MergeAlt(IStream* stream, const VerifyOptions* options) = 0;            // slot 19
  virtual HRESULT MergeAltWithStreams(IStream* main, IStream* incremental, IStream* stream,
                                      IStatusSink* sink,
                                      const VerifyOptions* options) = 0;  // slot 20
  virtual HRESULT Reserved(std::uintptr_t argument) = 0;                  // slot 21
  virtual HRESULT ReservedWithStreams(IStream* stream, IStatusSink* sink,
                                      std::uintptr_t argument) = 0;  // slot 22
  virtual HRESULT GetWordStreams(IDataItem* item, IWordStream** plain,
                                 IWordStream** full) = 0;  // slot 23

 protected:
  ~IIndexer() = default;
};
