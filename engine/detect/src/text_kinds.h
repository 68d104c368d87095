// The content tests at the end of the format chain: fonts, markup and the kinds of text.
#pragma once

#include "sniff_buffer.h"

// A TrueType offset table whose directory looks sound as far as it was read.
bool IsTrueTypeFont(const SniffBuffer& b);
// One of a few HTML tags appears among the bytes read.
bool LooksLikeHtml(const SniffBuffer& b);
// 8-bit text that carries the prefix family's bracketed function codes.
bool IsCodedText(const SniffBuffer& b);
// Short, or free of control bytes other than the usual layout ones.
bool IsPlainText(const SniffBuffer& b);
