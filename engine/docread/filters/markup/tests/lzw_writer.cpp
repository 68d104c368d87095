#include "lzw_writer.h"

#include <map>

namespace {

constexpr int kClear = 256;
constexpr int kEnd = 257;
constexpr int kFirstEntry = 258;
// A clear goes out before the reader's table, one entry behind this one, would be full.
constexpr int kLastEntry = 4093;

class BitWriter {
 public:
  void Put(int code, int width) {
    bits_ = bits_ << width | static_cast<std::uint32_t>(code);
    held_ += width;
    while (held_ >= 8) {
      held_ -= 8;
      out_.push_back(static_cast<std::uint8_t>(bits_ >> held_));
    }
    bits_ &= (1u << held_) - 1;
  }
  Bytes Finish() {
    if (held_ > 0) out_.push_back(static_cast<std::uint8_t>(bits_ << (8 - held_)));
    return out_;
  }

 private:
  std::uint32_t bits_ = 0;
  int held_ = 0;
  Bytes out_;
};

// The reader's view: its next entry and the width it reads the next code in.
class ReaderWidth {
 public:
  void AfterCode(int code) {
    if (code == kClear) {
      next_ = kFirstEntry;
      width_ = 9;
      hasPrevious_ = false;
      return;
    }
    if (hasPrevious_ && next_ < 4096) {
      ++next_;
      if (width_ < 12 && next_ + 1 >= (1 << width_)) ++width_;
    }
    hasPrevious_ = true;
  }
  int Width() const { return width_; }

 private:
  int next_ = kFirstEntry;
  int width_ = 9;
  bool hasPrevious_ = false;
};

}  // namespace

Bytes LzwEncode(const Bytes& data) {
  BitWriter writer;
  ReaderWidth reader;
  std::map<std::pair<int, int>, int> table;
  int next = kFirstEntry;
  auto put = [&](int code) {
    writer.Put(code, reader.Width());
    reader.AfterCode(code);
  };
  put(kClear);
  int current = -1;
  for (const std::uint8_t byte : data) {
    if (current < 0) {
      current = byte;
      continue;
    }
    const auto found = table.find({current, byte});
    if (found != table.end()) {
      current = found->second;
      continue;
    }
    put(current);
    table[{current, byte}] = next++;
    current = byte;
    if (next >= kLastEntry) {
      put(current);
      put(kClear);
      table.clear();
      next = kFirstEntry;
      current = -1;
    }
  }
  if (current >= 0) put(current);
  put(kEnd);
  return writer.Finish();
}

int CountClears(const Bytes& coded) {
  int clears = 0;
  std::uint32_t bits = 0;
  int held = 0;
  std::size_t at = 0;
  ReaderWidth reader;
  for (;;) {
    while (held < reader.Width() && at < coded.size()) {
      bits = bits << 8 | coded[at++];
      held += 8;
    }
    if (held < reader.Width()) return clears;
    held -= reader.Width();
    const int code = static_cast<int>(bits >> held & ((1u << reader.Width()) - 1));
    bits &= (1u << held) - 1;
    if (code == kEnd) return clears;
    if (code == kClear) ++clears;
    reader.AfterCode(code);
  }
}
