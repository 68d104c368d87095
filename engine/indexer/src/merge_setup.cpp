// Setting a merge up and taking it down: the clones, the temporaries and the output.
#include "common/index_file_header_reader.h"
#include "common/index_file_results.h"
#include "common/index_sections.h"
#include "merge_indexes.h"
#include "merge_shared.h"

namespace {

// `stream` stays the caller's, while the clone belongs to the input until CloseMergeContext closes
// it. The clone gives the postings a reading position of their own.
HRESULT CloneInput(BufferedStream* stream, MergeInput* input) {
  input->stream = stream;
  BufferedStream* clone = nullptr;
  const HRESULT hr = BufferedStreamClone(stream, kPostingCloneBufferSize, &clone);
  if (FAILED(hr)) return hr;
  input->postings.reset(clone);
  return S_OK;
}

HRESULT ReadInputHeader(MergeInput* input) {
  // Any answer but S_OK, other success codes included, becomes MERGE_E_NO_HEADER.
  return ReadIndexHeader(input->stream, &input->descriptor) == S_OK ? S_OK : MERGE_E_NO_HEADER;
}

HRESULT CreateTemporaries(MergeContext* context, IStorageProvider* provider) {
  HRESULT hr = S_OK;
  // A skipped temporary leaves its pointer null, which CloseTemporaries passes over.
  if ((context->options & MERGE_SKIP_CATALOGUE) == 0) {
    if (FAILED(hr = CreateTemporary(kGroupsTemporary, provider, &context->groups))) return hr;
    if (FAILED(hr = CreateTemporary(kItemsTemporary, provider, &context->items))) return hr;
  }
  if (FAILED(hr = CreateTemporary(kDocumentsTemporary, provider, &context->documents))) return hr;
  if (FAILED(hr = CreateTemporary(kWordsTemporary, provider, &context->words))) return hr;
  if (FAILED(hr = CreateTemporary(kBlocksTemporary, provider, &context->blocks))) return hr;
  if ((context->options & MERGE_SKIP_BITMAPS) == 0) {
    if (FAILED(hr = CreateTemporary(kBitmapsTemporary, provider, &context->bitmaps))) return hr;
  }
  return S_OK;
}

HRESULT CreateOutput(MergeContext* context, IStorageProvider* provider, int createFlag) {
  BufferedStream* output = nullptr;
  const HRESULT hr = BufferedStreamCreate(kMergeOutputName, kMergeOutputExtension, createFlag,
                                          kOutputMode, kOutputBufferSize, provider, &output);
  if (FAILED(hr)) return hr;
  context->output.reset(output);
  return S_OK;
}

// Closes the temporaries of one kind; once anything has failed, their unwritten bytes are
// dropped rather than written only to be deleted.
void CloseTemporaries(std::initializer_list<BufferedStreamPtr*> temporaries, HRESULT* result) {
  for (BufferedStreamPtr* temporary : temporaries) {
    if (!*temporary) continue;
    // Worked out anew for each temporary: if closing one fails, those after it are closed with
    // their unwritten bytes discarded.
    const DWORD flags = BSTREAM_CLOSE_DELETE | (FAILED(*result) ? BSTREAM_CLOSE_DISCARD : 0);
    // release() gives up ownership before the close, so the pointer cannot close the stream a
    // second time.
    const HRESULT hr = BufferedStreamClose(temporary->release(), flags);
    if (FAILED(hr) && SUCCEEDED(*result)) *result = hr;
  }
}

// The sink is told even after a failure, but its answer counts only while the result is still a
// success. A refusal here makes the temporaries closed later drop their unwritten bytes.
void NotifyUnlessFailed(IStatusSink* sink, HRESULT* result) {
  const HRESULT answer = NotifyProgress(sink);
  if (FAILED(answer) && SUCCEEDED(*result)) *result = answer;
}

}  // namespace

// context->options must be set before this call, as it decides which temporaries are made. After a
// failure, the streams already created stay in the context for CloseMergeContext.
HRESULT CreateMergeStreams(MergeContext* context, IStorageProvider* provider, int createFlag) {
  const HRESULT hr = CreateTemporaries(context, provider);
  return FAILED(hr) ? hr : CreateOutput(context, provider, createFlag);
}

HRESULT MergeIndexPair(MergeContext* context, BufferedStream* first, BufferedStream* second,
                       IStorageProvider* provider, IKeyComparer* groupKeys, DWORD options,
                       int createFlag) {
  // Checked before the context is touched or a stream is created.
  if (first == nullptr || second == nullptr) return INDEX_E_NO_STREAM;
  context->groupKeys = groupKeys;
  context->options = options;
  HRESULT hr = CloneInput(first, &context->first);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = CloneInput(second, &context->second))) return hr;
  if (FAILED(hr = CreateMergeStreams(context, provider, createFlag))) return hr;
  // By now the clones, temporaries and output exist, so a bad header leaves them all in the
  // context; CloseMergeContext has to run after a failure too.
  if (FAILED(hr = ReadInputHeader(&context->first))) return hr;
  if (FAILED(hr = ReadInputHeader(&context->second))) return hr;
  // Both shifts come from the first header, so it must have been read. An items section of 1200
  // bytes and a PARAM_ITEMS of 50 give shifts of 1200 and 50.
  context->itemOffsetShift = context->first.descriptor.Role(ROLE_ITEMS).size;
  context->documentShift = context->first.descriptor.Value(PARAM_ITEMS);
  return MERGE_S_OK;
}

// Goes through every stream whatever fails on the way, and returns the first failure.
HRESULT CloseMergeContext(MergeContext* context, IStatusSink* sink) {
  HRESULT result = MERGE_S_OK;
  for (MergeInput* input : {&context->first, &context->second}) {
    // Null when the merge was set up through CreateMergeStreams alone, as RunListMerge does.
    if (!input->postings) continue;
    const HRESULT hr = BufferedStreamClose(input->postings.release(), 0);
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
  }
  CloseTemporaries({&context->groups, &context->items}, &result);
  NotifyUnlessFailed(sink, &result);
  CloseTemporaries({&context->documents, &context->words, &context->blocks, &context->bitmaps},
                   &result);
  NotifyUnlessFailed(sink, &result);
  if (context->output) {
    // The output is detached, not closed, and stays in the context even when the result is a
    // failure; keeping or deleting it is left to the caller, as in WritePair.
    const HRESULT hr = BufferedStreamDetach(context->output.get());
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
  }
  return result;
}
