// A hit list: the documents (and, in a position-level index, the positions) that a term or a
// part of a query matches, each with a rank word. A list is made from a term's postings or
// empty, combined with others in place (the other operand is consumed and then released by the
// caller), and finally read document by document.
#pragma once

#include "common/buffered_stream.h"
#include "doc_table.h"
#include "platform/types.h"
#include "posting_section.h"
#include "rank_settings.h"

// The ordering of NextResult: by score, best first; any other value is document order.
inline constexpr ULONG kOrderByScore = 1;

struct ResultRecord {
  ULONG itemLocator = 0;
  ULONG documentNumber = 0;
  ULONG score = 0;  // 0 to 100
};

class HitList {
 public:
  HitList() = default;
  HitList(const HitList&) = delete;
  HitList& operator=(const HitList&) = delete;
  virtual ~HitList() = default;

  // The term's posting list: `postingLength` bytes at `postingOffset` within the postings
  // section of `index`, every document of it starting with `initialRankWord`.
  virtual HRESULT InitFromPostings(const PostingSection& section, DocTable* documents,
                                   RankSettings* rank, BufferedStream* index, ULONG postingOffset,
                                   ULONG postingLength, ULONG initialRankWord, ULONG ordering) = 0;
  virtual HRESULT InitEmpty(const PostingSection& section, DocTable* documents, RankSettings* rank,
                            ULONG ordering) = 0;
  virtual HRESULT And(HitList* other) = 0;
  virtual HRESULT Or(HitList* other) = 0;
  virtual void Not() = 0;
  virtual HRESULT AndWithin(HitList* other, ULONG distance) = 0;
  virtual HRESULT OrderedWithin(HitList* other, ULONG distance) = 0;
  // S_OK with the next document, RETR_S_END when none is left, or a failure.
  virtual HRESULT NextResult(ResultRecord* out) = 0;

  virtual IndexKind Kind() const = 0;

  ULONG AddRef() { return ++references_; }
  // The new count; the list is destroyed when it reaches 0.
  ULONG Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ULONG ordering_ = 0;

 private:
  ULONG references_ = 1;
};
