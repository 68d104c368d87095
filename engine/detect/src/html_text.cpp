// HTML is recognised by a handful of tags that open almost every page: a heading, rule or the
// HTML and HEAD tags ("<H?>" or "<H???>"), "<TITLE", "<!DOCT" and "<P>", in either case.
#include <string_view>

#include "text_kinds.h"

namespace {

// Each test looks at most this far past the "<".
constexpr std::size_t kTagReach = 5;
constexpr BYTE kAsciiCaseBit = 0x20;

bool IsLetter(BYTE byte, char upper) {
  const BYTE letter = static_cast<BYTE>(upper);
  return byte == letter || byte == (letter | kAsciiCaseBit);
}

bool SpellsIgnoringCase(const SniffBuffer& b, std::size_t offset, std::string_view upper) {
  for (char c : upper) {
    if (!IsLetter(b[offset++], c)) return false;
  }
  return true;
}

bool OpensKnownTag(const SniffBuffer& b, std::size_t i) {
  if (IsLetter(b[i + 1], 'H') && (b[i + 3] == '>' || b[i + 5] == '>')) return true;
  if (SpellsIgnoringCase(b, i + 1, "TITLE")) return true;
  if (b[i + 1] == '!' && SpellsIgnoringCase(b, i + 2, "DOCT")) return true;
  return IsLetter(b[i + 1], 'P') && b[i + 2] == '>';
}

}  // namespace

bool LooksLikeHtml(const SniffBuffer& b) {
  // Written as an addition so that fewer than six bytes read give no position at all.
  for (std::size_t i = 0; i + kTagReach < b.ReadCount(); ++i) {
    if (b[i] == '<' && OpensKnownTag(b, i)) return true;
  }
  return false;
}
