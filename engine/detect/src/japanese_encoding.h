// Telling JIS (ISO-2022-JP escape sequences), Shift-JIS and EUC apart in a text stream.
//
// Both functions read every byte through the detect object's ReadByte slot, so that they
// serve that object's DetectEncoding and ResolveEucOrSjis slots.
#pragma once

#include "api/detect.h"

namespace japanese {

// Reads `stream` from offset 0 until a byte sequence settles the encoding, and stores the
// state reached: JENC_ASCII when nothing but 7-bit text without escapes was seen,
// JENC_EUC_OR_SJIS when every pair so far was valid in both. The end of the stream is no
// failure; a failing seek or read is returned with the state reached so far.
HRESULT DetectEncoding(IDetect* detect, IStream* stream, JapaneseEncoding* encoding);

// Reads on from the current position after a pair valid in both Shift-JIS and EUC, and
// stores JENC_EUC, JENC_SHIFT_JIS, JENC_OTHER or, when nothing decides, JENC_EUC_OR_SJIS.
// S_OK when a byte stopped the reading, S_FALSE when the stream ended, or a read failure.
HRESULT ResolveEucOrSjis(IDetect* detect, IStream* stream, JapaneseEncoding* encoding);

}  // namespace japanese
