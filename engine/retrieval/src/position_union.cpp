#include "position_union.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "position_cursor.h"
#include "position_rank.h"
#include "rank_arithmetic.h"

namespace {

using Document = PositionUnion::Document;
using Entry = PositionUnion::Entry;

// One operand's place among a document's entries.
struct Side {
  const Document& document;
  std::size_t next = 0;

  bool Has() const { return next < document.entries.size(); }
  const Entry& Current() const { return document.entries[next]; }
  ULONG First() const { return document.positions[Current().begin]; }
  ULONG Last() const { return document.positions[Current().begin + Current().count - 1]; }
};

bool InRange(const Side& side, const RankRecord& record) {
  return side.Has() && side.First() >= record.firstPosition && side.Last() <= record.lastPosition;
}

LONG GapToOther(ULONG last, const Side& other, const RankRecord& record) {
  if (last > record.lastPosition || !InRange(other, record)) return kNoGap;
  return static_cast<LONG>(static_cast<long long>(other.First()) - last);
}

void AppendEntry(const Side& side, ULONG rank, Document* out) {
  const Entry& entry = side.Current();
  const auto from = side.document.positions.begin() + entry.begin;
  out->entries.push_back({static_cast<ULONG>(out->positions.size()), entry.count, rank});
  out->positions.insert(out->positions.end(), from, from + entry.count);
}

// The positions of overlapping entries as one entry: each position once, ascending.
void MergeInto(const Side& side, std::vector<ULONG>* merged) {
  const Entry& entry = side.Current();
  const auto from = side.document.positions.begin() + entry.begin;
  std::vector<ULONG> both;
  both.reserve(merged->size() + entry.count);
  std::merge(merged->begin(), merged->end(), from, from + entry.count, std::back_inserter(both));
  both.erase(std::unique(both.begin(), both.end()), both.end());
  *merged = std::move(both);
}

bool Overlaps(const std::vector<ULONG>& merged, const Side& side) {
  return side.Has() && side.First() <= merged.back();
}

// A lone side's rank after the document's step: a union drops the evidence of a side the
// other lacks, and its entries, met with no gap, add none.
ULONG LoneStep(ULONG rank, std::size_t entries) {
  EntryRankAccumulator accumulator{static_cast<ULONG>(entries), CombineAlternativeScores(rank, 0)};
  return FinishDocumentRank(accumulator);
}

}  // namespace

HRESULT PositionUnion::ReadList(PositionHitList* list, std::map<ULONG, Document>* out,
                                bool* simple) {
  *simple = false;
  HRESULT hr = list->LoadIfNeeded();
  if (FAILED(hr)) return hr;
  if (list->complemented_) return S_OK;
  PositionHitList::Streams& streams = list->streams_;
  PositionCursor entries;
  if (FAILED(hr = entries.Init(streams.positions.get(), streams.entryRanks.get()))) return hr;
  // A list the union does not take is left to be read again from its start.
  const auto rewind = [&] {
    HRESULT rewound = streams.documents->Rewind();
    streams.records->Rewind();
    if (SUCCEEDED(rewound)) rewound = streams.positions->Rewind();
    streams.entryRanks->Rewind();
    return rewound;
  };
  for (;;) {
    const ULONG number = streams.documents->NextPosting();
    if (number == kPostingEnd) break;
    Document document;
    if (FAILED(hr = streams.records->Read(&document.record))) return hr;
    while (entries.Has() && entries.First() <= document.record.lastPosition) {
      if (entries.First() != entries.Last()) return rewind();
      document.entries.push_back({static_cast<ULONG>(document.positions.size()), 1, entries.rank});
      document.positions.push_back(entries.First());
      if (FAILED(hr = entries.Advance())) return hr;
    }
    out->emplace_hint(out->end(), number, std::move(document));
  }
  *simple = !entries.Has();
  return *simple ? S_OK : rewind();
}

void PositionUnion::PayOwedSteps(Document* document, ULONG upTo) const {
  for (; document->step < upTo; ++document->step) {
    const ULONG rank = LoneStep(document->record.rank, document->entries.size());
    if (rank == document->record.rank) {
      document->step = upTo;  // a fixed point: every later lone step leaves it so
      break;
    }
    document->record.rank = rank;
  }
}

// One document through `Or`: the document step of the union, then the merge of its entries.
void PositionUnion::Unite(Document* held, const Document& added) const {
  RankRecord record = added.record;
  if (held->step != 0) {
    record = held->record;
    record.rank = CombineAlternativeScores(held->record.rank, added.record.rank);
    if (added.record.itemLocator != kNoItemLocator) {
      if (record.itemLocator == kNoItemLocator) {
        record.firstPosition = added.record.firstPosition;
        record.lastPosition = added.record.lastPosition;
      } else {
        record.firstPosition = std::min(record.firstPosition, added.record.firstPosition);
        record.lastPosition = std::max(record.lastPosition, added.record.lastPosition);
      }
    }
  } else {
    record.rank = CombineAlternativeScores(0, added.record.rank);
  }
  Document made;
  Side a{*held};
  Side b{added};
  EntryRankAccumulator accumulator{0, record.rank};
  const ULONG mask = rank_->evidenceMask;
  for (;;) {
    const bool hasA = InRange(a, record);
    const bool hasB = InRange(b, record);
    if (!hasA && !hasB) break;
    if (hasA && (!hasB || a.Last() < b.First())) {
      AppendEntry(
          a, RankEntry(&accumulator, a.Current().rank, 0, GapToOther(a.Last(), b, record), mask),
          &made);
      ++a.next;
    } else if (hasB && (!hasA || b.Last() < a.First())) {
      AppendEntry(
          b, RankEntry(&accumulator, 0, b.Current().rank, GapToOther(b.Last(), a, record), mask),
          &made);
      ++b.next;
    } else {
      const ULONG rankA = a.Current().rank;
      const ULONG rankB = b.Current().rank;
      std::vector<ULONG> merged;
      MergeInto(a, &merged);
      ++a.next;
      while (Overlaps(merged, a) || Overlaps(merged, b)) {
        Side& next = Overlaps(merged, a) ? a : b;
        MergeInto(next, &merged);
        ++next.next;
      }
      const ULONG entryRank = RankEntry(&accumulator, rankA, rankB, 0, mask);
      made.entries.push_back({static_cast<ULONG>(made.positions.size()),
                              static_cast<ULONG>(merged.size()), entryRank});
      made.positions.insert(made.positions.end(), merged.begin(), merged.end());
    }
  }
  record.rank = FinishDocumentRank(accumulator);
  made.record = record;
  made.step = held->step;
  *held = std::move(made);
}

HRESULT PositionUnion::Add(PositionHitList* list) {
  std::map<ULONG, Document> added;
  bool simple = false;
  const HRESULT hr = ReadList(list, &added, &simple);
  if (FAILED(hr)) return hr;
  if (!simple) return S_FALSE;
  const ULONG step = steps_ + 1;
  if (steps_ == 0) {
    for (auto& [number, document] : added) document.step = step;
    documents_ = std::move(added);
    steps_ = step;
    return S_OK;
  }
  auto held = documents_.begin();
  for (auto& [number, document] : added) {
    held = documents_.lower_bound(number);
    if (held == documents_.end() || held->first != number) {
      held = documents_.emplace_hint(held, number, Document{});
    } else {
      PayOwedSteps(&held->second, step - 1);
    }
    Unite(&held->second, document);
    held->second.step = step;
  }
  steps_ = step;
  return S_OK;
}

HRESULT PositionUnion::WriteInto(PositionHitList* target) {
  PositionHitList::Streams made;
  HRESULT hr = target->NewDocumentStreams(&made);
  if (SUCCEEDED(hr)) hr = target->NewPositionStreams(&made);
  if (FAILED(hr)) return hr;
  for (auto& [number, document] : documents_) {
    PayOwedSteps(&document, steps_);
    DocumentEntry entry;
    entry.SetValue(number);
    if (FAILED(hr = made.documents->WriteEntry(entry))) return hr;
    if (FAILED(hr = made.records->Write(document.record))) return hr;
    for (const Entry& held : document.entries) {
      hr = made.positions->WritePositions(document.positions.data() + held.begin, held.count);
      if (SUCCEEDED(hr)) hr = made.entryRanks->Write(held.rank);
      if (FAILED(hr)) return hr;
    }
  }
  if (FAILED(hr = made.documents->Rewind())) return hr;
  made.records->Rewind();
  if (FAILED(hr = made.positions->Rewind())) return hr;
  made.entryRanks->Rewind();
  target->streams_ = std::move(made);
  target->loaded_ = true;
  target->complemented_ = false;
  return S_OK;
}
