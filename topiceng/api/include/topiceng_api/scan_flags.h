// The shape flags of a token (`scanFlags`): what the scanner and the special-token passes
// recognise in its characters.
#pragma once

#include "topiceng_api/flag_word.h"

struct ScanFlagsTag {};
using ScanFlags = FlagWord<ScanFlagsTag>;

inline constexpr ScanFlags SF_CODE{0x001};       // part or telephone number
inline constexpr ScanFlags SF_TIME{0x002};       // time of day
inline constexpr ScanFlags SF_EMAIL{0x004};      // inner at-sign and inner period
inline constexpr ScanFlags SF_DIGITS{0x008};     // a digit in a word that is no name or address
inline constexpr ScanFlags SF_FILENAME{0x010};   // inner period, 5 to 12 characters
inline constexpr ScanFlags SF_AMPERSAND{0x020};  // the token "&"
inline constexpr ScanFlags SF_BAR{0x040};        // begins or ends with '|'
inline constexpr ScanFlags SF_ROMAN{0x080};      // only the letters i, v and x
inline constexpr ScanFlags SF_INTERNET{0x100};   // internet host or document name
