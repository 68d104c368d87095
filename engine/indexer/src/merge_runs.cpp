// The runs of a build fold through a tree of pairwise merges; here the tree is one of cursors,
// so that every posting list travels up it in memory and only the index at its top is written.
//
//   rounds of 5 runs:   1 2 3 (4 5)   ->   (1 2) (3 45)   ->   (12 345)
//
// A pair is written as a merge of its two halves: the document records of all its runs in
// order, then the word list with the frequency classes of the whole, then the index file. Every
// run under the pair is read at once, so where that would be more than kMostRunsRead runs, the
// subtrees below are written first, each as the index its merges would write, and read in place
// of their runs.
#include "merge_runs.h"

#include <memory>

#include "common/index_file_results.h"
#include "common/section_records.h"
#include "merge_cursors.h"
#include "merge_shared.h"

namespace {

// Progress ticks before the 1st, 33rd, 65th ... entry.
constexpr ULONG kStepTickPeriod = 32;
constexpr ULONG kStepTickOffset = 1;

// Every run that a merge reads is open at once, with buffers of its own.
constexpr std::size_t kMostRunsRead = 64;

constexpr DWORD kCommitMerge =
    MERGE_SKIP_CATALOGUE | MERGE_KEEP_DOCUMENT_NUMBERS | MERGE_SKIP_BITMAPS;

// The shape of the fold. A leaf is a run, or an index written for a subtree; a pair stands for
// the merge of its two halves.
struct FoldNode {
  BufferedStream* run = nullptr;
  BufferedStreamPtr written;  // the index written for this subtree, deleted with the node
  std::unique_ptr<FoldNode> first;
  std::unique_ptr<FoldNode> second;
  std::size_t runsRead = 1;  // the runs that merging this subtree reads at once

  FoldNode() = default;
  FoldNode(const FoldNode&) = delete;
  FoldNode& operator=(const FoldNode&) = delete;
  ~FoldNode() {
    if (written) BufferedStreamClose(written.release(), BSTREAM_CLOSE_DELETE);
  }
  bool IsLeaf() const { return first == nullptr; }
};

using FoldNodes = std::vector<std::unique_ptr<FoldNode>>;

// The node at `first` and the one after it become one pair in the place of the first.
void Join(FoldNodes* nodes, std::size_t first) {
  auto pair = std::make_unique<FoldNode>();
  pair->first = std::move((*nodes)[first]);
  pair->second = std::move((*nodes)[first + 1]);
  pair->runsRead = pair->first->runsRead + pair->second->runsRead;
  nodes->erase(nodes->begin() + static_cast<std::ptrdiff_t>(first) + 1);
  (*nodes)[first] = std::move(pair);
}

// Rounds until one node is left: an odd last node joins the one before it, then neighbours
// pairwise.
std::unique_ptr<FoldNode> FoldShape(const std::vector<BufferedStream*>& runs) {
  FoldNodes nodes;
  for (BufferedStream* run : runs) {
    nodes.push_back(std::make_unique<FoldNode>());
    nodes.back()->run = run;
  }
  while (nodes.size() > 1) {
    if (nodes.size() % 2 == 1) Join(&nodes, nodes.size() - 2);
    for (std::size_t first = 0; first + 1 < nodes.size(); ++first) Join(&nodes, first);
  }
  return std::move(nodes.front());
}

using Cursors = std::vector<std::unique_ptr<EntryCursor>>;

// Writes the merge of a pair node from its leaves.
class RunListMerge {
 public:
  RunListMerge(IStatusSink* sink, const MergeAttachments& attachments) : sink_(sink) {
    context_.options = kCommitMerge;
    context_.attached = attachments;
  }

  HRESULT Run(const FoldNode& pair, IStorageProvider* provider) {
    HRESULT hr = CreateMergeStreams(&context_, provider, kCreateNewItem);
    if (FAILED(hr)) return hr;
    std::unique_ptr<EntryCursor> top;
    if (FAILED(hr = CursorFor(pair, &top))) return hr;
    top_ = static_cast<PairCursor*>(top.get());
    cursors_.push_back(std::move(top));
    context_.first.descriptor = top_->first().header();
    context_.second.descriptor = top_->second().header();
    if (FAILED(hr = CopyDocumentRecords())) return hr;
    if (FAILED(hr = MergeWords())) return hr;
    return WriteMergedIndex(&context_, sink_);
  }

  // Closes the cursors and the temporaries; the first failure, else MERGE_S_OK.
  HRESULT Close() {
    leaves_.clear();
    cursors_.clear();
    return CloseMergeContext(&context_, sink_);
  }

  BufferedStreamPtr& output() { return context_.output; }

 private:
  // The cursor of a node; the leaves in order go to `leaves_`.
  HRESULT CursorFor(const FoldNode& node, std::unique_ptr<EntryCursor>* out) {
    if (node.IsLeaf()) {
      auto run = std::make_unique<RunCursor>();
      leaves_.push_back(run.get());
      RunCursor* opened = run.get();
      *out = std::move(run);
      return opened->Open(node.run);
    }
    std::unique_ptr<EntryCursor> first;
    std::unique_ptr<EntryCursor> second;
    HRESULT hr = CursorFor(*node.first, &first);
    if (SUCCEEDED(hr)) hr = CursorFor(*node.second, &second);
    auto pair = std::make_unique<PairCursor>(std::move(first), std::move(second));
    if (SUCCEEDED(hr)) hr = pair->Open();
    *out = std::move(pair);
    return hr;
  }

  // Every run's records in order, unchanged: a build numbers its documents as it goes.
  HRESULT CopyDocumentRecords() {
    const ULONG recordSize = leaves_.front()->header().Value(PARAM_DOCUMENT_RECORD_SIZE);
    ULONG& written = context_.totals.recordsWritten;
    for (RunCursor* run : leaves_) {
      const ULONG records = run->header().Value(PARAM_DOCUMENT_RECORDS);
      if (records == 0) continue;
      if (run->header().Value(PARAM_DOCUMENT_RECORD_SIZE) != recordSize) {
        return INDEX_E_INCONSISTENT;
      }
      HRESULT hr = run->CopyDocumentRecords(context_.documents.get());
      if (FAILED(hr)) return hr;
      if (!AddWithin32Bits(&written, records)) return INDEX_E_INCONSISTENT;
      if (FAILED(hr = NotifyProgress(sink_))) return hr;
    }
    ULONG bytes = 0;
    return DocumentSectionSize(written, recordSize, &bytes) ? S_OK : INDEX_E_INCONSISTENT;
  }

  HRESULT MergeWords() {
    const IndexDescriptor& first = context_.first.descriptor;
    const IndexDescriptor& second = context_.second.descriptor;
    thresholds_ = MergeThresholds(first, second);
    OpenWordListWriter(context_.words.get(), context_.blocks.get(), second.version,
                       IsScrambled(second), writer_.get());
    for (ULONG step = 1;; ++step) {
      HRESULT hr = NotifyEvery(sink_, step, kStepTickPeriod, kStepTickOffset);
      if (FAILED(hr)) return hr;
      if (FAILED(hr = top_->Next())) return hr;
      if (top_->ended()) break;
      if (FAILED(hr = AddEntry())) return hr;
    }
    TakeWordListTotals(*writer_, &context_.totals);
    context_.totals.postingsSize = offset_;
    return S_OK;
  }

  // The top entry with its posting list at the end of section 6 and the class of the whole.
  HRESULT AddEntry() {
    const WordEntry& from = top_->entry();
    const std::vector<BYTE>& postings = top_->postings();
    const ULONG length = static_cast<ULONG>(postings.size());
    HRESULT hr = WriteExactly(context_.documents.get(), postings.data(), length);
    if (FAILED(hr)) return hr;
    WordEntry& entry = writer_->entry;
    entry.flags = WithFrequencyClass(from.flags, from.postingCount, thresholds_);
    entry.postingCount = from.postingCount;
    entry.postingOffset = offset_;
    entry.postingLength = length;
    entry.fieldValue = from.fieldValue;
    entry.wordLength = from.wordLength;
    std::copy(from.word.begin(), from.word.begin() + from.wordLength + 1, entry.word.begin());
    if (!AddWithin32Bits(&offset_, length)) return INDEX_E_INCONSISTENT;
    return WordListAddWord(writer_.get());
  }

  IStatusSink* sink_;
  MergeContext context_;
  std::vector<RunCursor*> leaves_;  // owned by the cursors below
  Cursors cursors_;
  PairCursor* top_ = nullptr;
  std::unique_ptr<WordListState> writer_ = std::make_unique<WordListState>();
  FrequencyThresholds thresholds_;
  ULONG offset_ = 0;  // where the next posting list starts in the new section 6
};

// Writes the index of a pair node; it carries `attachments`. A failure deletes the output.
HRESULT WritePair(const FoldNode& pair, IStorageProvider* provider, IStatusSink* sink,
                  const MergeAttachments& attachments, BufferedStreamPtr* output) {
  RunListMerge merge(sink, attachments);
  HRESULT hr = merge.Run(pair, provider);
  const HRESULT closed = merge.Close();
  if (SUCCEEDED(hr) && FAILED(closed)) hr = closed;
  if (FAILED(hr)) {
    if (merge.output()) BufferedStreamClose(merge.output().release(), BSTREAM_CLOSE_DELETE);
    return hr;
  }
  *output = std::move(merge.output());
  return MERGE_S_OK;
}

// A subtree becomes a leaf: its index is written as the merges of its runs would write it, and
// read again in their place.
HRESULT WriteSubtree(FoldNode* node, IStorageProvider* provider, IStatusSink* sink) {
  if (node->IsLeaf()) return S_OK;
  BufferedStreamPtr written;
  HRESULT hr = WritePair(*node, provider, sink, MergeAttachments{}, &written);
  if (FAILED(hr)) return hr;
  node->first.reset();
  node->second.reset();
  node->written = std::move(written);
  node->run = node->written.get();
  node->runsRead = 1;
  return BufferedStreamReopenRead(node->run);
}

// Writes subtrees first wherever a merge would read more runs at once than kMostRunsRead: the
// half that reads more, until the pair fits, so that the fewest runs are written twice.
HRESULT BoundRunsRead(FoldNode* node, IStorageProvider* provider, IStatusSink* sink) {
  if (node->runsRead <= kMostRunsRead) return S_OK;
  HRESULT hr = BoundRunsRead(node->first.get(), provider, sink);
  if (SUCCEEDED(hr)) hr = BoundRunsRead(node->second.get(), provider, sink);
  while (SUCCEEDED(hr) && node->first->runsRead + node->second->runsRead > kMostRunsRead) {
    FoldNode* larger =
        node->first->runsRead >= node->second->runsRead ? node->first.get() : node->second.get();
    hr = WriteSubtree(larger, provider, sink);
  }
  if (FAILED(hr)) return hr;
  node->runsRead = node->first->runsRead + node->second->runsRead;
  return S_OK;
}

}  // namespace

HRESULT MergeRunList(const std::vector<BufferedStream*>& runs, IStorageProvider* provider,
                     IStatusSink* sink, const MergeAttachments& attachments,
                     BufferedStreamPtr* output) {
  if (runs.size() < 2) return INDEX_E_NO_STREAM;
  const std::unique_ptr<FoldNode> top = FoldShape(runs);
  const HRESULT hr = BoundRunsRead(top.get(), provider, sink);
  if (FAILED(hr)) return hr;
  return WritePair(*top, provider, sink, attachments, output);
}
