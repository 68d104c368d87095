// Plain text: anything short, and otherwise bytes free of the control codes that text never
// holds. Tab, line feed, form feed, carriage return and 14 are layout; 7F and every byte from 80
// up count as text.
#include <array>

#include "text_kinds.h"

namespace {

// Fewer bytes than this are taken as text whatever they hold.
constexpr std::size_t kShortFile = 256;
constexpr BYTE kFirstPrintable = 0x20;

constexpr std::array<BYTE, 5> kLayoutControls = {0x09, 0x0A, 0x0C, 0x0D, 0x14};

bool IsForeignControl(BYTE byte) {
  if (byte >= kFirstPrintable) return false;
  for (BYTE layout : kLayoutControls) {
    if (byte == layout) return false;
  }
  return true;
}

}  // namespace

bool IsPlainText(const SniffBuffer& b) {
  const std::size_t n = b.ReadCount();
  if (n < kShortFile) return true;
  // The last byte read is not examined.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (IsForeignControl(b[i])) return false;
  }
  return true;
}
