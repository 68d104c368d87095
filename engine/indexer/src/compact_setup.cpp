// Setting a purge pass up and taking it down.
#include <algorithm>
#include <new>

#include "common/index_file_header_reader.h"
#include "common/section_seek.h"
#include "compact_work.h"
#include "compaction.h"
#include "merge_shared.h"

namespace {

// The bitmap is read in pieces of at most this size.
constexpr ULONG kBitmapReadPiece = 32768;

// Each stream goes into the context as soon as it exists, so after a failure halfway
// CloseCompactContext finds those already made.
HRESULT CreateStreams(CompactContext* context, IStorageProvider* provider) {
  BufferedStream* clone = nullptr;
  // Posting lists are read through a clone because the word list is read from the input at the
  // same time, and each needs its own position.
  HRESULT hr = BufferedStreamClone(context->input, kPostingCloneBufferSize, &clone);
  if (FAILED(hr)) return hr;
  context->postings.reset(clone);
  const std::pair<const char*, BufferedStreamPtr*> temporaries[] = {
      {kGroupsTemporary, &context->groups},       {kItemsTemporary, &context->items},
      {kDocumentsTemporary, &context->documents}, {kWordsTemporary, &context->words},
      {kBlocksTemporary, &context->blocks},       {kBitmapsTemporary, &context->bitmaps}};
  for (const auto& [extension, temporary] : temporaries) {
    if (FAILED(hr = CreateTemporary(extension, provider, temporary))) return hr;
  }
  const bool second = (context->passFlags & COMPACT_PASS_SECOND) != 0;
  BufferedStream* output = nullptr;
  hr = BufferedStreamCreate(kCompactOutputName,
                            second ? kCompactSecondExtension : kCompactFirstExtension,
                            kCreateNewItem, kOutputMode, kOutputBufferSize, provider, &output);
  if (FAILED(hr)) return hr;
  context->output.reset(output);
  return S_OK;
}

// Section 21, the bitmap of the index's own documents, when it has one; else section 20.
HRESULT ReadBitmap(CompactContext* context) {
  const IndexDescriptor& descriptor = context->descriptor;
  SectionExtent bitmap = descriptor.Role(ROLE_DELETED_EXTRA);
  if (bitmap.size == 0) bitmap = descriptor.Role(ROLE_DELETED);
  if (bitmap.size == 0) return COMPACT_E_NO_BITMAP;
  // A failed allocation becomes a result code here instead of leaving as an exception.
  try {
    context->deleted.resize(bitmap.size);
  } catch (const std::bad_alloc&) {
    return COMPACT_E_OUT_OF_MEMORY;
  }
  HRESULT hr = SeekToFileOffset(context->input, bitmap.offset);
  if (FAILED(hr)) return hr;
  for (ULONG done = 0; done < bitmap.size;) {
    // A bitmap of 70000 bytes is read as 32768, 32768 and 4464.
    const ULONG piece = std::min(bitmap.size - done, kBitmapReadPiece);
    hr = ReadExactly(context->input, context->deleted.data() + done, piece, BSTREAM_E_END_OF_DATA);
    if (FAILED(hr)) return hr;
    done += piece;
  }
  return S_OK;
}

}  // namespace

CompactContext::CompactContext() : work(std::make_unique<CompactWork>()) {}
// Defined here, where CompactWork is a complete type, as the owning pointer needs in order to
// delete it.
CompactContext::~CompactContext() = default;

// The header is read before the bitmap, whose place comes from the descriptor. The input stays the
// caller's: the context only points to it, and CloseCompactContext does not close it.
HRESULT CompactIndex(CompactContext* context, BufferedStream* input, IStorageProvider* provider,
                     DWORD passFlags) {
  if (input == nullptr) return BSTREAM_E_NO_STREAM;
  context->input = input;
  context->passFlags = passFlags;
  HRESULT hr = CreateStreams(context, provider);
  if (FAILED(hr)) return hr;
  if (ReadIndexHeader(input, &context->descriptor) != S_OK) return COMPACT_E_NO_HEADER;
  if (FAILED(hr = ReadBitmap(context))) return hr;
  return COMPACT_S_OK;
}

// Also works after a setup that stopped early, since streams not created are skipped. Replacing
// the work first drops any tables still open before the streams under them are closed.
HRESULT CloseCompactContext(CompactContext* context) {
  context->work = std::make_unique<CompactWork>();
  if (context->postings) BufferedStreamClose(context->postings.release(), 0);
  for (BufferedStreamPtr* temporary : {&context->groups, &context->items, &context->documents,
                                       &context->words, &context->blocks, &context->bitmaps}) {
    // release() gives up ownership, so the stream is not closed a second time by its smart
    // pointer.
    if (*temporary) BufferedStreamClose(temporary->release(), BSTREAM_CLOSE_DELETE);
  }
  context->deleted = std::vector<BYTE>();
  if (!context->output) return COMPACT_S_OK;
  // The output is detached, not deleted like the temporaries, and only this step's failure is
  // reported.
  const HRESULT hr = BufferedStreamDetach(context->output.get());
  return FAILED(hr) ? hr : COMPACT_S_OK;
}
