// The markup word: the engine's running `markupState` and the copy of it that every token
// keeps in `markup`. Attribute markers of the text (0x01 code 0x01 opens, 0x02 code 0x02
// closes) and region codes set and clear its bits.
#pragma once

#include "topiceng_api/flag_word.h"

struct MarkupBitsTag {};
using MarkupBits = FlagWord<MarkupBitsTag>;

inline constexpr MarkupBits MK_LINE_FEED{0x1};   // token: a line feed followed it
inline constexpr MarkupBits MK_PARAGRAPH{0x40};  // first token after a paragraph mark

// Attribute markers, by the marker code that sets them.
inline constexpr MarkupBits MK_MARKER_3{0x200};
inline constexpr MarkupBits MK_MARKER_4{0x400};
inline constexpr MarkupBits MK_MARKED{0x800};  // codes 5 and 6
inline constexpr MarkupBits MK_MARKER_7{0x1000};
inline constexpr MarkupBits MK_HEADING_1{0x2000};    // code 9
inline constexpr MarkupBits MK_HEADING_2{0x4000};    // code 11
inline constexpr MarkupBits MK_HEADING_3{0x8000};    // codes 13 and 27
inline constexpr MarkupBits MK_ITALIC{0x10000};      // code 8
inline constexpr MarkupBits MK_HEADING_4{0x20000};   // code 15
inline constexpr MarkupBits MK_HEADING_5{0x40000};   // code 16
inline constexpr MarkupBits MK_HEADING_6{0x80000};   // code 17
inline constexpr MarkupBits MK_BOLD{0x100000};       // code 12
inline constexpr MarkupBits MK_LIST{0x200000};       // codes 18, 19, 20
inline constexpr MarkupBits MK_UNDERLINE{0x400000};  // code 14
inline constexpr MarkupBits MK_MARKER_28{0x4000000};
// Regions that both markers (codes 25, 34, 37) and region codes of the text open.
inline constexpr MarkupBits MK_REGION_1{0x10000000};
inline constexpr MarkupBits MK_REGION_HEAD{0x20000000};
inline constexpr MarkupBits MK_REGION_2{0x40000000};
inline constexpr MarkupBits MK_HIDDEN{0x80000000};  // tokens are dropped (marker form only)
inline constexpr MarkupBits MK_REGIONS{0xF0000000};
