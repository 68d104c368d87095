// Per-document rank data that travels beside a hit list's documents. Either stream starts in
// constant mode, where every read yields the same element without end; the first write leaves
// constant mode, and from then on the stream holds one element per document:
//
//   record stream: rank word | item locator | first position | last position   (4 x u32 LE)
//   value stream:  rank word                                                     (u32 LE)
//
// A constant record carries the item locator kNoItemLocator: no positions are known for it.
#pragma once

#include "platform/types.h"
#include "temp_stream.h"

inline constexpr ULONG kNoItemLocator = 0xFFFFFFFF;
inline constexpr ULONG kRankRecordBytes = 16;
inline constexpr ULONG kRankValueBytes = 4;

struct RankRecord {
  ULONG rank = 0;
  ULONG itemLocator = 0;
  ULONG firstPosition = 0;
  ULONG lastPosition = 0;
};

class RankRecordStream {
 public:
  HRESULT Open(ULONG constant);
  void Reset(ULONG constant);
  // RETR_S_END after the last record; never in constant mode.
  HRESULT Read(RankRecord* record);
  HRESULT Write(const RankRecord& record);
  ULONG Rewind() { return stream_.Rewind(); }
  bool ConstantMode() const { return constantMode_; }

 private:
  TempStream stream_;
  bool constantMode_ = true;
  ULONG constant_ = 0;
};

class RankValueStream {
 public:
  HRESULT Open(ULONG constant);
  void Reset(ULONG constant);
  // RETR_S_END (and 0) after the last value; never in constant mode.
  HRESULT Read(ULONG* rank);
  HRESULT Write(ULONG rank);
  ULONG Rewind() { return stream_.Rewind(); }
  bool ConstantMode() const { return constantMode_; }

 private:
  TempStream stream_;
  bool constantMode_ = true;
  ULONG constant_ = 0;
};
