// Where the text of a Word for Windows document lies, from the File Information Block at the
// start of its stream (little-endian):
//
//   @6 u16 language | @24 u32 first text byte | @52 main | @56 footnotes | @60 headers
//   | @64 macros | @68 annotations | @72, @76, @80 endnotes, text boxes, header text boxes
//
// The texts follow each other from the first text byte in that order. The main text is read,
// and with the sub-documents the footnotes and headers after it; the macro text is skipped and
// the annotations (and, for Word 6 and the Far East editions, the three further texts) follow.
#pragma once

#include <cstdint>

#include "filter_context.h"

struct TextStretches {
  std::uint32_t first;  // the first text byte
  std::uint32_t end;    // where the current stretch ends
  std::uint32_t skip;   // bytes skipped at its end
  std::uint32_t more;   // length of the stretch behind the skip; 0 for none
};

inline constexpr std::uint32_t kLanguageOffset = 6;

// Reads the block. `unitBytes` is 1 when the lengths count bytes, 2 when they count 2-byte
// units; `furtherTexts` adds the three further texts.
TextStretches ReadTextStretches(FilterContext* context, std::uint32_t unitBytes, bool furtherTexts);

// Called after each byte or unit: at the end of a stretch, steps over the skip into the next.
// False when the text is done.
bool AdvanceStretches(FilterContext* context, TextStretches* stretches);
