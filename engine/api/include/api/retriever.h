// The retriever's interface, and the word-list enumerator that hitfetch serves beside it.
#pragma once

#include <cstdint>

#include "api/host.h"
#include "api/index_info.h"
#include "platform/stream.h"

class IQuery;
class IQueryResultEnum;

// {5B7E2184-6C2B-11D0-A7E4-0040F1C2D3E5}
inline constexpr IID IID_IRetriever = {
    0x5B7E2184, 0x6C2B, 0x11D0, {0xA7, 0xE4, 0x00, 0x40, 0xF1, 0xC2, 0xD3, 0xE5}};
// {5B7E218D-6C2B-11D0-A7E4-0040F1C2D3E5}
inline constexpr IID IID_IWordListEnum = {
    0x5B7E218D, 0x6C2B, 0x11D0, {0xA7, 0xE4, 0x00, 0x40, 0xF1, 0xC2, 0xD3, 0xE5}};

// Option bits of IRetriever::Init.
inline constexpr DWORD RETRIEVER_OPT_SCORE_ORDER = 0x1;  // index hits best first, not by document
class IRetriever : public IUnknown {
 public:
  virtual HRESULT Init(IDocumentSource* source, DWORD options, IStatusSink* sink) = 0;  // slot 3
  virtual HRESULT OpenStoredStream(IStream* mainIndex, IStream* secondIndex,
                                   IStream** stored) = 0;  // slot 4
  virtual HRESULT GetIndexInfo(IStream* mainIndex, IStream* secondIndex,
                               IndexInfo* info) = 0;  // slot 5
  // Without index streams the documents of `items` are scanned.
  virtual HRESULT Search(IStream* mainIndex, IStream* secondIndex, IQuery* query,
                         IDataItemEnum* items, IQueryResultEnum** results) = 0;  // slot 6
  virtual HRESULT Reserved(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c,
                           std::uintptr_t d) = 0;  // slot 7

 protected:
  ~IRetriever() = default;
};

// What IWordListEnum::Next hands out for one entry of an index's word list.
struct WordListEntry {
  std::uint32_t entryNumber;  // from 1, in stored order
  std::uint32_t postingCount;
  std::uint32_t entryTotal;  // word entries of the whole index
};

class IWordListEnum : public IUnknown {
 public:
  virtual HRESULT Init(IStream* index, DWORD reserved, DWORD reserved2,
                       IStatusSink* sink) = 0;                                     // slot 3
  virtual HRESULT Next(ULONG count, WordListEntry** entries, ULONG* fetched) = 0;  // slot 4
  virtual HRESULT Skip(ULONG count) = 0;                                           // slot 5
  virtual HRESULT Reset() = 0;                                                     // slot 6
  virtual HRESULT Clone(IWordListEnum** clone) = 0;                                // slot 7

 protected:
  ~IWordListEnum() = default;
};
