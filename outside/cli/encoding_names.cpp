/*
 * Turns a detected Japanese encoding into its printed name, or an empty view.
 */
#include "encoding_names.h"

std::string_view JapaneseEncodingName(JapaneseEncoding encoding) {
  switch (encoding) {
    case JENC_EUC:
      return "EUC-JP";
    case JENC_SHIFT_JIS:
      return "Shift_JIS";
    case JENC_JIS:
      return "ISO-2022-JP";
    default:
      return {};
  }
}
