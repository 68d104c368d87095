// Region codes and attribute markers: characters of the text that change the markup in force
// instead of making tokens.
#include <array>

#include "analysis/sentence_analyzer.h"

namespace {

// Turns region codes and attribute markers into changes of the markup bits in force. Both methods
// take the bits from MarkupState, change a local copy and hand it back through SetMarkupState.
// ApplyCode gets its whole code from the caller, while ApplyMarker reads the rest of its marker
// from the stream.
constexpr int kRegion1 = 0xC5;
constexpr int kRegion1End = 0xC6;
constexpr int kRegion2 = 0xDD;
constexpr int kHidden = 0xFE;
constexpr int kHeadedRegion = 0xFD;
constexpr int kMarkerOpen = 1;
constexpr int kMarkerClose = 2;
constexpr int kLastMarkerCode = 38;
constexpr int kMarkedClose = 5;  // its close also ends marker 7's bit

// The markup bit of each attribute-marker code.
constexpr std::array<std::uint32_t, kLastMarkerCode + 1> kMarkerBits = [] {
  // Codes without an entry here stay 0, so their markers are read but change no bit.
  std::array<std::uint32_t, kLastMarkerCode + 1> bits{};
  bits[3] = MK_MARKER_3.Bits();
  bits[4] = MK_MARKER_4.Bits();
  bits[5] = MK_MARKED.Bits();
  bits[6] = MK_MARKED.Bits();
  bits[7] = MK_MARKER_7.Bits();
  bits[8] = MK_ITALIC.Bits();
  bits[9] = MK_HEADING_1.Bits();
  bits[11] = MK_HEADING_2.Bits();
  bits[12] = MK_BOLD.Bits();
  bits[13] = MK_HEADING_3.Bits();
  bits[14] = MK_UNDERLINE.Bits();
  bits[15] = MK_HEADING_4.Bits();
  bits[16] = MK_HEADING_5.Bits();
  bits[17] = MK_HEADING_6.Bits();
  bits[18] = MK_LIST.Bits();
  bits[19] = MK_LIST.Bits();
  bits[20] = MK_LIST.Bits();
  bits[25] = MK_REGION_1.Bits();
  bits[27] = MK_HEADING_3.Bits();
  bits[28] = MK_MARKER_28.Bits();
  bits[34] = MK_REGION_2.Bits();
  bits[37] = MK_HIDDEN.Bits();
  return bits;
}();

MarkupBits MarkerBit(int code) {
  if (code < 0 || code > kLastMarkerCode) return MarkupBits();
  return MarkupBits(kMarkerBits[static_cast<std::size_t>(code)]);
}

}  // namespace

void SentenceAnalyzer::ApplyCode(int code) {
  MarkupBits state = MarkupState();
  switch (code) {
    case kRegion1:
      // The region bits go first, so that a new region replaces the one in force instead of
      // joining it.
      state.Remove(MK_REGIONS);
      state.Add(MK_REGION_1);
      break;
    case kRegion2:
      state.Remove(MK_REGIONS);
      state.Add(MK_REGION_2);
      break;
    case kHidden:
      state.Remove(MK_REGIONS);
      state.Add(MK_HIDDEN);
      break;
    case kRegion1End:
      state.Remove(MK_REGION_1);
      break;
    case kHeadedRegion:
      state.Remove(MK_REGIONS);
      state.Add(MK_REGION_2 | MK_REGION_HEAD);
      break;
    default:
      return;
  }
  SetMarkupState(state);
}

void SentenceAnalyzer::ApplyMarker(int kind) {
  if (kind != kMarkerOpen && kind != kMarkerClose) return;
  const int code = NextChar();
  if (code < 0) return;
  MarkupBits state = MarkupState();
  if (kind == kMarkerOpen) {
    // Attributes add up: opening 8 and then 12 leaves both italic and bold set.
    state.Add(MarkerBit(code));
  } else {
    if (code == kMarkedClose) state.Remove(MK_MARKER_7);
    // Bits are not counted: after 18 and 19 were opened, closing 19 alone already clears MK_LIST.
    state.Remove(MarkerBit(code));
  }
  SetMarkupState(state);
  // Read even when the code has no bit; otherwise this byte would be scanned as text.
  NextChar();  // the closing byte of the marker
}
