// The posting lists of a run, one per word in collation order, appended to the data stream
// after the document records.
#include <memory>

#include "common/posting_encoder.h"
#include "run_writer.h"

namespace {

// Each word's list is read back unit by unit, put through the posting encoder and appended to the
// data stream. WriteRunPostings follows the chain from head, so the lists must be built and filled
// before it runs. It leaves each word's offset and byte length in its RunWord, where the word list
// finds them.
HRESULT WriteEncoded(BufferedStream* data, const PostingEncoderState& state, ULONG* bytes) {
  if (state.outputLength == 0) return S_OK;
  ULONG written = 0;
  const HRESULT hr = BufferedStreamWrite(data, state.output.data(), state.outputLength, &written);
  if (FAILED(hr)) return hr;
  if (written != state.outputLength) return RUN_E_SHORT_WRITE;
  *bytes += written;
  return S_OK;
}

HRESULT NextUnit(DocIdList* list, ULONG* unit) {
  HRESULT hr = DocIdListRead(list, unit);
  if (FAILED(hr)) return hr;
  if (list->type != DOCID_BITMAP) hr = DocIdListAdvance(list);
  return hr;
}

HRESULT EncodeWord(RunWord* word, PostingEncoderState* state, BufferedStream* data, ULONG* bytes) {
  *state = PostingEncoderState{};
  HRESULT hr = DocIdListRewind(&word->list);
  if (FAILED(hr)) return hr;
  for (ULONG k = 1; k <= word->unitsAdded; ++k) {
    ULONG unit = 0;
    hr = NextUnit(&word->list, &unit);
    if (FAILED(hr)) return hr;
    // The last unit is announced with the unit itself, so the encoder can complete its output in
    // that call. A word without units writes no bytes.
    state->finish = k == word->unitsAdded;
    hr = PostingEncoder(state, unit);
    if (FAILED(hr)) return hr;
    hr = WriteEncoded(data, *state, bytes);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace

HRESULT WriteRunPostings(Batch* batch, RunLists* lists, BufferedStream* data, IStatusSink* sink) {
  auto state = std::make_unique<PostingEncoderState>();
  ULONG offset = 0;
  ULONG id = lists->head;
  for (ULONG k = 1; k <= lists->words.size(); ++k) {
    // The loop runs once per word, so a chain that ends early fails here and one with a loop
    // cannot run forever.
    if (id == 0 || id > lists->words.size()) return RUN_E_BROKEN_CHAIN;
    RunWord& word = lists->words[id - 1];
    ULONG bytes = 0;
    HRESULT hr = EncodeWord(&word, state.get(), data, &bytes);
    if (FAILED(hr)) return hr;
    word.postingOffset = offset;
    word.postingBytes = bytes;
    // Offsets follow from the lengths: words of 5 and 3 bytes start at 0 and 5, and the total
    // becomes 8.
    offset += bytes;
    batch->run.postingTotal += word.unitsAdded;
    hr = RunProgress(sink, k);
    if (FAILED(hr)) return hr;
    id = word.next;
  }
  batch->run.postingBytes = offset;
  return S_OK;
}
