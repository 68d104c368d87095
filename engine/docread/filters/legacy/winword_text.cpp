/*
 * Turns the text offsets and lengths in the document's header into at most two stretches to read,
 * with one gap between them. ReadTextStretches works them out once, moving the reader as it does,
 * so the caller must seek to the first text byte afterwards. AdvanceStretches then compares the
 * reader's position with the current end and makes the single jump over the gap.
 */
#include "winword_text.h"

#include <algorithm>
#include <tuple>

#include "common/buffered_stream.h"
#include "filter_runtime.h"

namespace {

constexpr std::uint32_t kFirstTextOffset = 24;
constexpr std::uint32_t kMainLengthOffset = 52;
constexpr int kFurtherTexts = 3;

std::uint32_t ReadU32At(FilterContext* context, std::uint32_t offset) {
  BufferedStreamSeek(context->reader, static_cast<LONG>(offset), STREAM_SEEK_SET, nullptr);
  return ReadU32LE(context);
}

// Lengths from the file are not trusted: sums stop at the largest offset.
std::uint32_t Clamp(std::uint64_t value) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, UINT32_MAX));
}

}  // namespace

TextStretches ReadTextStretches(FilterContext* context, std::uint32_t unitBytes,
                                bool furtherTexts) {
  TextStretches stretches{};
  stretches.first = ReadU32At(context, kFirstTextOffset);
  BufferedStreamSeek(context->reader, kMainLengthOffset, STREAM_SEEK_SET, nullptr);
  std::uint64_t lengths[5 + kFurtherTexts] = {};
  // Widened before multiplying, so that a doubled length cannot wrap around.
  for (std::uint64_t& length : lengths) length = std::uint64_t{ReadU32LE(context)} * unitBytes;
  const auto [main, footnotes, headers, macros, annotations] =
      std::tuple{lengths[0], lengths[1], lengths[2], lengths[3], lengths[4]};
  std::uint64_t end = std::uint64_t{stretches.first} + main;
  // Without sub-documents skip and more stay 0, and reading stops after the main text.
  if ((context->unitFlags & UNIT_SUBDOCUMENTS) != 0) {
    end += footnotes + headers;
    std::uint64_t more = annotations;
    if (furtherTexts) more += lengths[5] + lengths[6] + lengths[7];
    stretches.skip = Clamp(macros);
    stretches.more = Clamp(more);
  }
  stretches.end = Clamp(end);
  return stretches;
}

bool AdvanceStretches(FilterContext* context, TextStretches* stretches) {
  if (BufferedStreamTell(context->reader) < stretches->end) return true;
  if (stretches->more == 0) return false;
  const std::uint64_t resume = std::uint64_t{stretches->end} + stretches->skip;
  stretches->end = Clamp(resume + stretches->more);
  // Marks the second stretch as the last, so reaching its end gives false.
  stretches->more = 0;
  if (resume > BufferedStreamSize(context->reader)) return false;
  BufferedStreamSeek(context->reader, static_cast<LONG>(resume), STREAM_SEEK_SET, nullptr);
  return true;
}
