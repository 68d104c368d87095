/*
 * Returns fixed literals by number, with null for 1 and any unlisted number.
 */
#include "probe_texts.h"

const char* ProbeText(int which) {
  switch (which) {
    case 0:
      return "plain";
    case 2:
      return "caf\xE9";
    case 3:
      return "caf\xC3\xA9";
    default:
      return nullptr;
  }
}
