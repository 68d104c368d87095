// The icon is drawn here rather than read from a file, so the program needs
// nothing beside itself: a blue tile holding a list of three components, the
// top one ticked.
#include "program_icon.h"

#include <FL/Fl_RGB_Image.H>

#include <array>

namespace {

constexpr int kSize = 32;
constexpr int kDepth = 4;

struct Colour {
  unsigned char r, g, b;
};
constexpr Colour kTile = {0x2F, 0x5D, 0xA8};
constexpr Colour kRow = {0xF2, 0xF4, 0xF8};
constexpr Colour kTick = {0x2E, 0xA0, 0x4A};

using Pixels = std::array<unsigned char, kSize * kSize * kDepth>;

void Paint(Pixels& pixels, int x0, int y0, int x1, int y1, Colour colour) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      unsigned char* p = &pixels[(y * kSize + x) * kDepth];
      p[0] = colour.r;
      p[1] = colour.g;
      p[2] = colour.b;
      p[3] = 0xFF;
    }
  }
}

Pixels DrawIcon() {
  Pixels pixels{};
  Paint(pixels, 2, 2, kSize - 2, kSize - 2, kTile);
  for (int row = 0; row < 3; ++row) {
    const int top = 7 + row * 7;
    Paint(pixels, 12, top, 26, top + 4, kRow);
    Paint(pixels, 6, top, 10, top + 4, row == 0 ? kTick : kRow);
  }
  return pixels;
}

}  // namespace

const Fl_RGB_Image* ProgramIcon() {
  static const Pixels pixels = DrawIcon();
  static const Fl_RGB_Image icon(pixels.data(), kSize, kSize, kDepth);
  return &icon;
}
