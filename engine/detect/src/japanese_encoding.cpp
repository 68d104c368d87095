// The detection walks the text one byte at a time. A lead byte that only one encoding uses
// settles the question at once; a byte pair that both Shift-JIS and EUC allow leaves it open,
// and the bytes after it are weighed until one of them is possible in only one encoding.
#include "japanese_encoding.h"

#include <array>

namespace japanese {
namespace {

constexpr BYTE kEscape = 0x1B;
constexpr BYTE kDollar = 0x24;  // "$": a two-byte set follows
constexpr BYTE kAmpersand = 0x26;
constexpr BYTE kParenthesis = 0x28;  // "(": a one-byte set follows
constexpr BYTE kSs2 = 0x8E;          // EUC single shift 2: half-width katakana
constexpr BYTE kSs3 = 0x8F;          // EUC single shift 3: the supplementary set

// The update sequence "ESC & @ ESC $ B" announces the 1990 set; after "ESC &" it reads on.
constexpr std::array<BYTE, 4> kJisUpdateTail = {'@', kEscape, kDollar, 'B'};

constexpr bool In(BYTE b, BYTE low, BYTE high) {
  return b >= low && b <= high;
}

// Bytes outside every encoding's trail range.
constexpr bool IsInvalidTrail(BYTE c) {
  return c < 0x40 || c == 0x7F || In(c, 0xFD, 0xFF);
}

// Shift-JIS trail bytes that EUC never has after a lead byte.
constexpr bool IsSjisOnlyTrail(BYTE c) {
  return In(c, 0x40, 0x7E) || In(c, 0x80, 0xA0);
}

// Lead bytes of Shift-JIS that EUC never uses.
constexpr bool IsSjisOnlyLead(BYTE b) {
  return In(b, 0x81, 0x8D) || In(b, 0x90, 0xA0) || In(b, 0xA9, 0xAF) || In(b, 0xFA, 0xFC);
}

// Lead bytes of EUC that Shift-JIS never uses.
constexpr bool IsEucOnlyLead(BYTE b) {
  return In(b, 0xEB, 0xEC) || In(b, 0xEF, 0xF4);
}

constexpr bool IsInvalidLead(BYTE b) {
  return b == 0x80 || In(b, 0xF5, 0xF9) || In(b, 0xFD, 0xFF);
}

// Lead bytes whose trail byte can still be EUC (A1-FC) and which stay open: detection reads on.
constexpr bool IsOpenLead(BYTE b) {
  return In(b, 0xE0, 0xEA) || In(b, 0xED, 0xEE);
}

// Lead bytes whose open pair is resolved by reading on at once.
constexpr bool IsResolvingLead(BYTE b) {
  return In(b, 0xA1, 0xA8) || In(b, 0xB0, 0xDF);
}

// Second bytes after SS3 that Shift-JIS allows and EUC's supplementary set does not start.
constexpr bool IsSjisAfterSs3(BYTE c) {
  return In(c, 0x40, 0x7E) || In(c, 0x80, 0xA1) || In(c, 0xA3, 0xA4) || c == 0xA8 ||
         In(c, 0xAC, 0xAF) || In(c, 0xEE, 0xFC);
}

// One byte through the detect object; `ended` when there was none (or the stream said so).
struct ByteRead {
  HRESULT failure = S_OK;
  bool ended = false;
  BYTE value = 0;
};

ByteRead ReadOne(IDetect* detect, IStream* stream) {
  ByteRead read;
  const HRESULT hr = detect->ReadByte(stream, &read.value);
  if (FAILED(hr)) {
    read.failure = hr;
    read.ended = true;
  } else if (hr != S_OK) {
    read.ended = true;
  }
  return read;
}

// Where one step of detection left things: the state, and whether reading stops.
struct Step {
  JapaneseEncoding state;
  bool stop = false;
};

Step GoOn(JapaneseEncoding state) {
  return {state, false};
}

class Detection {
 public:
  Detection(IDetect* detect, IStream* stream) : detect_(detect), stream_(stream) {}

  JapaneseEncoding state = JENC_ASCII;
  // S_OK, or the stream failure that ended detection.
  HRESULT result = S_OK;

  // Reads one byte; false at the end of the stream or on a failure.
  bool Next(BYTE* b) {
    const ByteRead read = ReadOne(detect_, stream_);
    result = read.failure;
    *b = read.value;
    return !read.ended;
  }

  // Detection ends with the state reached before the bytes that could not be read.
  Step Stopped() const { return {state, true}; }

  Step Escape();
  Step AfterSs2();
  Step AfterSs3();
  Step ResolvingPair();
  Step OpenPair();
  // A pair that both encodings allow, resolved by reading on.
  Step Resolve();

 private:
  IDetect* detect_;
  IStream* stream_;
};

// ESC $ B, ESC $ @, ESC $ ( D, ESC & @ ESC $ B and ESC ( J/H/B/I designate JIS sets; anything
// else after ESC $, ESC & or ESC ( is passed over, and any other escape is no Japanese text.
Step Detection::Escape() {
  BYTE c = 0;
  if (!Next(&c)) return Stopped();
  if (c == kDollar) {
    BYTE d = 0;
    if (!Next(&d)) return Stopped();
    if (d == 'B' || d == '@') return GoOn(JENC_JIS);
    if (d != kParenthesis) return GoOn(state);
    BYTE e = 0;
    if (!Next(&e)) return Stopped();
    return GoOn(e == 'D' ? JENC_JIS : state);
  }
  if (c == kAmpersand) {
    std::array<BYTE, kJisUpdateTail.size()> tail{};
    ULONG got = 0;
    const HRESULT hr = stream_->Read(tail.data(), static_cast<ULONG>(tail.size()), &got);
    if (FAILED(hr)) result = hr;
    if (FAILED(hr) || got < tail.size()) return Stopped();
    return GoOn(tail == kJisUpdateTail ? JENC_JIS : state);
  }
  if (c == kParenthesis) {
    BYTE d = 0;
    if (!Next(&d)) return Stopped();
    const bool oneByteSet = d == 'J' || d == 'H' || d == 'B' || d == 'I';
    return GoOn(oneByteSet ? JENC_JIS : state);
  }
  return GoOn(JENC_OTHER);
}

// SS2 with a katakana byte (A1-DF) is half-width katakana in EUC and two katakana in
// Shift-JIS, so it stays open.
Step Detection::AfterSs2() {
  BYTE c = 0;
  if (!Next(&c)) return Stopped();
  if (IsSjisOnlyTrail(c) || In(c, 0xE0, 0xFC)) return GoOn(JENC_SHIFT_JIS);
  if (In(c, 0xA1, 0xDF)) return GoOn(JENC_EUC_OR_SJIS);
  return GoOn(JENC_OTHER);
}

Step Detection::AfterSs3() {
  BYTE c = 0;
  if (!Next(&c)) return Stopped();
  if (IsSjisAfterSs3(c)) return GoOn(JENC_SHIFT_JIS);
  if (IsInvalidTrail(c)) return GoOn(JENC_OTHER);
  BYTE d = 0;
  if (!Next(&d)) return Stopped();
  if (d <= 0xA0) return GoOn(JENC_SHIFT_JIS);
  if (d == 0xFD || d == 0xFE) return GoOn(JENC_EUC);
  if (d == 0xFF) return GoOn(JENC_OTHER);
  return Resolve();
}

Step Detection::ResolvingPair() {
  BYTE c = 0;
  if (!Next(&c)) return Stopped();
  if (c <= 0x9F) return GoOn(JENC_SHIFT_JIS);
  if (c == 0xFD || c == 0xFE) return GoOn(JENC_EUC);
  if (c == 0xA0 || c == 0xFF) return GoOn(JENC_OTHER);
  return Resolve();
}

Step Detection::OpenPair() {
  BYTE c = 0;
  if (!Next(&c)) return Stopped();
  if (IsSjisOnlyTrail(c)) return GoOn(JENC_SHIFT_JIS);
  if (c == 0xFD || c == 0xFE) return GoOn(JENC_EUC);
  if (c < 0x40 || c == 0x7F || c == 0xFF) return GoOn(JENC_OTHER);
  return GoOn(JENC_EUC_OR_SJIS);
}

Step Detection::Resolve() {
  state = JENC_EUC_OR_SJIS;
  JapaneseEncoding resolved = JENC_EUC_OR_SJIS;
  result = ResolveEucOrSjis(detect_, stream_, &resolved);
  if (FAILED(result)) return {resolved, true};
  result = S_OK;
  return GoOn(resolved);
}

Step DetectStep(Detection& detection, BYTE b) {
  if (b == kEscape) return detection.Escape();
  if (IsSjisOnlyLead(b)) return GoOn(JENC_SHIFT_JIS);
  if (IsEucOnlyLead(b)) return GoOn(JENC_EUC);
  if (IsInvalidLead(b)) return GoOn(JENC_OTHER);
  if (b == kSs2) return detection.AfterSs2();
  if (b == kSs3) return detection.AfterSs3();
  if (IsResolvingLead(b)) return detection.ResolvingPair();
  if (IsOpenLead(b)) return detection.OpenPair();
  return GoOn(detection.state);
}

bool Undecided(JapaneseEncoding state) {
  return state == JENC_ASCII || state == JENC_EUC_OR_SJIS;
}

// What the byte after an undecided pair says; `decided` false to read on.
struct Verdict {
  bool decided;
  JapaneseEncoding encoding = JENC_EUC_OR_SJIS;
};

constexpr bool IsSjisOnlyPairByte(BYTE c) {
  return In(c, 0xFA, 0xFC);
}

class Resolver {
 public:
  // Weighs one byte against the byte before it.
  Verdict Weigh(BYTE c) {
    if (c < 0x40) return {true};
    if (In(c, 0x40, 0x7E)) {
      if (In(previous_, 0x40, 0x7E)) return {true};
      previous_ = c;
      return {false};
    }
    if (In(c, 0x81, 0x8D) || In(c, 0x90, 0xA0)) return {true, JENC_SHIFT_JIS};
    if ((c == kSs2 || c == kSs3) && (previous_ == kSs2 || previous_ == kSs3)) {
      return {true, JENC_SHIFT_JIS};
    }
    if (IsEucOnlyLead(c) && IsEucOnlyLead(previous_)) return {true, JENC_EUC};
    if (IsSjisOnlyPairByte(c) && IsSjisOnlyPairByte(previous_)) return {true, JENC_SHIFT_JIS};
    if (c == 0xFD || c == 0xFE) return {true, JENC_EUC};
    if (c == 0xFF) return {true, JENC_OTHER};
    previous_ = c;
    return {false};
  }

 private:
  BYTE previous_ = 0;
};

}  // namespace

HRESULT DetectEncoding(IDetect* detect, IStream* stream, JapaneseEncoding* encoding) {
  if (detect == nullptr || stream == nullptr || encoding == nullptr) return E_INVALIDARG;
  *encoding = JENC_ASCII;
  const HRESULT sought = stream->Seek(0, STREAM_SEEK_SET, nullptr);
  if (FAILED(sought)) return sought;
  Detection detection(detect, stream);
  while (Undecided(detection.state)) {
    BYTE b = 0;
    if (!detection.Next(&b)) break;
    const Step step = DetectStep(detection, b);
    detection.state = step.state;
    if (step.stop) break;
  }
  *encoding = detection.state;
  return detection.result;
}

HRESULT ResolveEucOrSjis(IDetect* detect, IStream* stream, JapaneseEncoding* encoding) {
  if (detect == nullptr || stream == nullptr || encoding == nullptr) return E_INVALIDARG;
  *encoding = JENC_EUC_OR_SJIS;
  Resolver resolver;
  for (;;) {
    const ByteRead read = ReadOne(detect, stream);
    if (read.failure != S_OK) return read.failure;
    if (read.ended) return S_FALSE;
    const Verdict verdict = resolver.Weigh(read.value);
    if (verdict.decided) {
      *encoding = verdict.encoding;
      return S_OK;
    }
  }
}

}  // namespace japanese
