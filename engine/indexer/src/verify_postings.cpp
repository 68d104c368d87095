// Every posting list of section 6, taken code by code in word-list order: each code's last
// number must lie within the postings the index can hold, and each list must hold as many
// numbers as its word entry says.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "common/index_parameters.h"
#include "common/posting_decoder.h"
#include "common/section_records.h"
#include "common/section_seek.h"
#include "verification.h"
#include "verify_report.h"
#include "verify_word_walk.h"

namespace {

struct PostingBounds {
  ULONG lowest = 0;
  std::uint64_t highest = 0;
};

// From value 2 to value 3 << value 17 (the header reader keeps the shift within 31).
PostingBounds BoundsOf(const IndexDescriptor& descriptor) {
  const ULONG shift = std::min(descriptor.Value(PARAM_UNIT_SHIFT), kMaxUnitShift);
  return {descriptor.Value(PARAM_LOWEST_POSTING),
          std::uint64_t{descriptor.Value(PARAM_DOCUMENT_RECORDS)} << shift};
}

// Section 6 read in entry order, with the bytes taken so far.
struct PostingReader {
  BufferedStream* stream = nullptr;
  ULONG sectionOffset = 0;
  ULONG sectionSize = 0;
  ULONG taken = 0;
};

HRESULT TakeBytes(PostingReader* reader, BYTE* bytes, ULONG count) {
  for (ULONG k = 0; k < count; ++k) {
    const int byte = BufferedStreamReadByte(reader->stream);
    if (byte == kBufferedEnd) return BSTREAM_E_END_OF_DATA;
    if (byte < 0) return byte;
    bytes[k] = static_cast<BYTE>(byte);
  }
  reader->taken += count;
  return S_OK;
}

// Moves past what is left of a list that cannot be decoded further.
HRESULT SkipTo(PostingReader* reader, ULONG end) {
  if (end <= reader->taken) return S_OK;
  reader->taken = end;
  return SeekToFileOffset(reader->stream, reader->sectionOffset + end);
}

struct ListCheck {
  VerificationReporter* report = nullptr;
  PostingBounds bounds;
  bool found = false;  // a finding of this check was made
};

HRESULT Report(ListCheck* check, ULONG location, VERIFY_CODE code) {
  check->found = true;
  return check->report->FindingAt(location, code);
}

// Whether the codes from the reader's place up to `end` decode whole, reporting each code
// whose last number lies outside the bounds.
HRESULT DecodeCodes(PostingReader* reader, ULONG end, ListCheck* check,
                    PostingDecoderState* decoder, bool* whole) {
  *whole = false;
  while (reader->taken < end) {
    HRESULT hr = TakeBytes(reader, decoder->code.data(), 1);
    if (FAILED(hr)) return hr;
    const ULONG following = PostingDecodeStart(decoder);
    if (following > end - reader->taken) return S_OK;
    hr = TakeBytes(reader, decoder->code.data() + 1, following);
    if (FAILED(hr)) return hr;
    ULONG value = 0;
    const PostingStep step = PostingSkipCode(decoder, &value);
    if (step == PostingStep::kDamaged) return S_OK;
    // Step-backs, jumps and the delta that follows a jump only move the current value; they
    // deliver no posting to judge.
    if (step == PostingStep::kNumber &&
        (value < check->bounds.lowest || value > check->bounds.highest)) {
      hr = Report(check, reader->taken, VERIFY_POSTING_RANGE);
      if (hr != S_OK) return hr;
    }
  }
  *whole = true;
  return S_OK;
}

HRESULT CheckList(PostingReader* reader, const WordEntry& entry, ListCheck* check) {
  // A list that runs past the section is read as far as the section goes.
  const ULONG room = reader->sectionSize - std::min(reader->taken, reader->sectionSize);
  const ULONG length = std::min(entry.postingLength, room);
  const ULONG end = reader->taken + length;
  PostingDecoderState decoder{};
  bool whole = false;
  HRESULT hr = DecodeCodes(reader, end, check, &decoder, &whole);
  if (hr != S_OK) return hr;
  hr = SkipTo(reader, end);
  if (FAILED(hr)) return hr;
  if (!whole || length != entry.postingLength || decoder.delivered != entry.postingCount) {
    return Report(check, reader->taken, VERIFY_POSTING_COUNT);
  }
  return S_OK;
}

HRESULT CheckPostings(IndexFileReader* index, IndexFileReader* second, IStatusSink* sink,
                      const VerifyOptions& options) {
  IndexDescriptor descriptor;
  HRESULT hr = ReadCheckedHeader(index, &descriptor);
  if (FAILED(hr)) return hr;
  if (second == nullptr || second->Record() == nullptr) return INDEX_E_NO_STREAM;
  auto walk = std::make_unique<WordListWalk>();
  hr = StartWordListWalk(descriptor, second->Record(), walk.get());
  if (FAILED(hr)) return hr;
  const SectionExtent& postings = descriptor.Role(ROLE_POSTINGS);
  PostingReader reader{index->Record(), postings.offset, postings.size, 0};
  hr = SeekToFileOffset(reader.stream, postings.offset);
  if (FAILED(hr)) return hr;
  VerificationReporter report(sink, VERIFY_PHASE_POSTINGS, kFindingBaseContents,
                              kFindingClassContents, options.progressInterval);
  ListCheck check{&report, BoundsOf(descriptor), false};
  hr = WalkWordEntries(
      walk.get(), descriptor.Value(PARAM_WORD_ENTRIES), &report,
      [&](const WordEntry& entry, ULONG, bool) { return CheckList(&reader, entry, &check); });
  if (hr != S_OK) return hr;
  return check.found ? VERIFY_E_POSTINGS : VERIFY_S_DONE;
}

}  // namespace

HRESULT VerifyPostings(IndexFileReader* index, IndexFileReader* second, IStatusSink* sink,
                       const VerifyOptions& options) {
  return GuardedCheck([&] { return CheckPostings(index, second, sink, options); });
}
