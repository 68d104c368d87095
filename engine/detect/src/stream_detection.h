// The stream side of detection: what IDetect does with a document stream before and after the
// byte tests.
#pragma once

#include "api/detect.h"

// Reads the stream's first bytes from its start and classifies them. A failing seek or read is
// returned with the format 0; a stream that gives no bytes is FMT_EMPTY with DETECT_S_EMPTY.
HRESULT DetectStreamFormat(IStream* stream, FormatType* format);

// One byte from the stream's current position. DETECT_S_END_OF_DATA when none was read, whatever
// the stream answered; otherwise the stream's answer, with the byte stored only on S_OK.
HRESULT ReadStreamByte(IStream* stream, BYTE* byte);
