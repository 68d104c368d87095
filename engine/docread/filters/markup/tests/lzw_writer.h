// An LZW coder for the PDF filter's tests, written as plainly as the format allows: 9 to 12-bit
// codes, most significant bit first, a clear code first and whenever the table fills, the end
// code last, and the width grown one code early as a reader expects.
#pragma once

#include "test_streams.h"

Bytes LzwEncode(const Bytes& data);
// How many clear codes the coded bytes hold.
int CountClears(const Bytes& coded);
