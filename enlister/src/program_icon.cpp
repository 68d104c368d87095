// The icon is drawn here rather than read from a file, so the program needs
// nothing beside itself: a blue tile holding a list of three components, the
// top one ticked.
#include "program_icon.h"

#include <FL/Fl_RGB_Image.H>

#include <array>

namespace {

constexpr std::size_t kSize = 32;
constexpr std::size_t kDepth = 4;

struct Colour {
  unsigned char r, g, b;
};
constexpr Colour kTile = {0x2F, 0x5D, 0xA8};
constexpr Colour kRow = {0xF2, 0xF4, 0xF8};
constexpr Colour kTick = {0x2E, 0xA0, 0x4A};

constexpr unsigned char kOpaque = 0xFF;

// Where the tile and the list's rows stand, in pixels: each row is a tick box
// and a line of text, the rows a fixed pitch apart.
constexpr int kTileBorder = 2;
constexpr int kRowCount = 3;
constexpr int kFirstRowTop = 7;
constexpr int kRowPitch = 7;
constexpr int kRowHeight = 4;
constexpr int kBoxLeft = 6;
constexpr int kBoxRight = 10;
constexpr int kLineLeft = 12;
constexpr int kLineRight = 26;

using Pixels = std::array<unsigned char, kSize * kSize * kDepth>;

void Paint(Pixels& pixels, int x0, int y0, int x1, int y1, Colour colour) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      unsigned char* p = &pixels[(y * kSize + x) * kDepth];
      p[0] = colour.r;
      p[1] = colour.g;
      p[2] = colour.b;
      p[3] = kOpaque;
    }
  }
}

Pixels DrawIcon() {
  Pixels pixels{};
  constexpr int kTileEnd = static_cast<int>(kSize) - kTileBorder;
  Paint(pixels, kTileBorder, kTileBorder, kTileEnd, kTileEnd, kTile);
  for (int row = 0; row < kRowCount; ++row) {
    const int top = kFirstRowTop + row * kRowPitch;
    Paint(pixels, kLineLeft, top, kLineRight, top + kRowHeight, kRow);
    Paint(pixels, kBoxLeft, top, kBoxRight, top + kRowHeight, row == 0 ? kTick : kRow);
  }
  return pixels;
}

}  // namespace

const Fl_RGB_Image* ProgramIcon() {
  static const Pixels pixels = DrawIcon();
  static const Fl_RGB_Image icon(pixels.data(), kSize, kSize, kDepth);
  return &icon;
}
