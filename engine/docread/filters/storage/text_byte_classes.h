// The byte classes that the property-set and version-section filters share: printable ASCII
// as the RTF filter classes it, and the upper half of code page 1252. Each filter sets its own
// control bytes over this base.
#pragma once

#include "filter_runtime.h"

// Bits of these tables besides ByteClassBits.
// Carried by the form feed; no code tests them.
inline constexpr ByteClass BYTE_FORM_FEED_MARK = 0x00008 | 0x00010;
inline constexpr ByteClass BYTE_IGNORED = 0x00800;   // neither joins nor ends a word
inline constexpr ByteClass BYTE_MARKUP = 0x01000;    // '<' and '>' of the version-section text
inline constexpr ByteClass BYTE_WILDCARD = 0x08000;  // '*' and '?': a separator

// Control characters of these tables.
inline constexpr ByteClass kBellClass = BYTE_SEPARATOR | BYTE_LINE_END | BYTE_PARAGRAPH_END;
inline constexpr ByteClass kVerticalTabClass = BYTE_SEPARATOR | BYTE_LINE_END;
inline constexpr ByteClass kFormFeedClass =
    BYTE_SEPARATOR | BYTE_LINE_END | BYTE_PARAGRAPH_END | BYTE_FORM_FEED_MARK;
inline constexpr ByteClass kHardLineClass = BYTE_SEPARATOR | BYTE_LINE_END | BYTE_HARD_LINE_END;

// Separators of either kind end a word.
inline constexpr ByteClass kEndsWord = BYTE_SEPARATOR | BYTE_WILDCARD;

// Every control byte a separator, ASCII as RTF reads it, the letters of code page 1252's upper
// half, 0x92 a joiner and every other byte a separator.
ByteClassTable TextByteClasses();
