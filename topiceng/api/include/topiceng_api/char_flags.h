// The character flags of a token (`charFlags`): whether it was scanned as a word or a number,
// and which kinds of character it holds inside.
#pragma once

#include "topiceng_api/flag_word.h"

struct CharFlagsTag {};
using CharFlags = FlagWord<CharFlagsTag>;

inline constexpr CharFlags CF_WORD{0x0001};
inline constexpr CharFlags CF_NUMBER{0x0002};
inline constexpr CharFlags CF_LETTER{0x0004};  // numbers only
inline constexpr CharFlags CF_DIGIT{0x0008};
inline constexpr CharFlags CF_PERIOD{0x0020};
inline constexpr CharFlags CF_AT_SIGN{0x0040};
inline constexpr CharFlags CF_HYPHEN{0x0080};
inline constexpr CharFlags CF_DOLLAR{0x0100};
inline constexpr CharFlags CF_COLON{0x0200};
inline constexpr CharFlags CF_COMMA{0x0400};
inline constexpr CharFlags CF_SLASH{0x0800};
inline constexpr CharFlags CF_DOUBLE_QUOTE{0x1000};
