// The names of the Japanese encodings that detection tells apart, as `tessary detect` prints them.
#pragma once

#include <string_view>

#include "api/detect.h"

// "EUC-JP", "Shift_JIS" or "ISO-2022-JP"; an empty view for ASCII, for text that none of them
// allows, and for text still valid as both EUC-JP and Shift_JIS.
std::string_view JapaneseEncodingName(JapaneseEncoding encoding);
