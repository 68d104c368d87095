// Matching a lexicon word against a phonetic key: each consonant class of the key is tried
// with its spellings in order, and a frame {word position, next spelling, key index} is kept
// for every class that has further spellings, so that a path that fails later resumes there.
#include <algorithm>
#include <array>

#include "phonetic_search.h"

namespace {

// The code after a vowel run that keeps a w behind the run for itself.
constexpr std::uint8_t kClassOfW = 0xD9;
// The codes after a vowel run that keep a g-h behind the run for themselves.
constexpr std::uint8_t kClassesOfGH[] = {0xCA, 0xC9};
// 256 bytes of frames of three bytes.
constexpr std::size_t kMaxFrames = 256 / 3;

struct Frame {
  std::size_t position;
  std::size_t spelling;
  std::size_t keyIndex;
};

bool IsClassCode(std::uint8_t code) {
  return code >= phonetic::kFirstClass && code <= phonetic::kLastClass;
}

class KeyMatcher {
 public:
  KeyMatcher(const MorTables& tables, const PhoneticSearchState& search, const std::uint8_t* word)
      : sounds_(tables), alphabet_(AlphabetView::Of(tables)), search_(search), word_(word) {
    while (length_ <= kMaxWordLetters && word_[length_] != 0) ++length_;
  }

  int Match(std::size_t offset) {
    std::size_t from = offset;
    for (;;) {
      if (Step(from)) {
        if (done_) return 0;
        from = 0;
        continue;
      }
      if (depth_ == 0) return -1;
      const Frame frame = stack_[--depth_];
      j_ = frame.position;
      i_ = frame.keyIndex;
      from = frame.spelling;
    }
  }

  std::size_t furthest() const { return furthest_; }

 private:
  // The word's letter at q (0 past its end); every letter looked at counts for `furthest`.
  std::uint8_t Letter(std::size_t q) {
    if (q >= length_) {
      furthest_ = std::max(furthest_, length_);
      return 0;
    }
    furthest_ = std::max(furthest_, q);
    return word_[q];
  }

  bool IsVowelLetter(std::uint8_t code) const {
    return code != 0 && sounds_.IsVowel(alphabet_.CharacterOf(code));
  }

  std::uint8_t Key(std::size_t i) const {
    return i < search_.target.length ? search_.target.codes[i] : 0;
  }

  // One key code at word position j: true when the path goes on (or the match is done).
  bool Step(std::size_t from) {
    const std::uint8_t code = Key(i_);
    const bool wordEnded = Letter(j_) == 0;
    if (code == 0 && wordEnded) return done_ = true;
    if (wordEnded) {
      done_ = (code == phonetic::kWordEnd || code == phonetic::kFinalVowelRun) && Key(i_ + 1) == 0;
      return done_;
    }
    if (code == 0) return false;
    if (IsClassCode(code)) return MatchClass(code, from);
    if (code == phonetic::kWordEnd) return MatchWordEnd();
    if (code == phonetic::kVowelRun || code == phonetic::kVowelRunInA ||
        code == phonetic::kFinalVowelRun) {
      return MatchVowelRun(code);
    }
    return false;
  }

  const SpellingBlock* BlockOf(std::uint8_t code) const {
    const bool first = i_ == 0;
    const std::uint8_t base = first ? phonetic::kFirstClass : phonetic::kLaterClass;
    const auto& run = first ? search_.firstSpellings : search_.laterSpellings;
    if (code < base || std::size_t(code - base) >= run.size()) return nullptr;
    return &run[code - base];
  }

  // The class's spellings from `from` on, compared with the word from j.
  bool MatchClass(std::uint8_t code, std::size_t from) {
    const SpellingBlock* block = BlockOf(code);
    if (block == nullptr) return false;
    const std::uint8_t apostrophe = search_.letters.apostrophe;
    for (std::size_t s = from; s < block->size(); ++s) {
      const std::vector<std::uint8_t>& spelling = (*block)[s];
      std::size_t q = j_;
      std::size_t p = 0;
      while (p < spelling.size()) {
        const std::uint8_t letter = Letter(q);
        if (apostrophe != kNoLetter && letter == apostrophe) {
          // The apostrophe and the letter behind it are passed over.
          q += Letter(q + 1) != 0 ? 2 : 1;
          continue;
        }
        if (letter != spelling[p]) break;
        ++p;
        ++q;
      }
      if (p == spelling.size()) {
        if (s + 1 < block->size() && depth_ < kMaxFrames) stack_[depth_++] = {j_, s + 1, i_};
        j_ = q;
        // A vowel that ends a spelling is left for the vowel run that follows.
        if (j_ > 0 && IsVowelLetter(word_[j_ - 1])) --j_;
        ++i_;
        return true;
      }
      // The spellings are sorted: once one sorts behind the word, none later fits.
      if (spelling[p] >= Letter(q)) return false;
    }
    return false;
  }

  bool MatchWordEnd() {
    const std::uint8_t e = search_.letters.e;
    if (e == kNoLetter || Letter(j_) != e || Letter(j_ + 1) != 0) return false;
    ++j_;
    ++i_;
    return true;
  }

  bool MatchVowelRun(std::uint8_t code) {
    const PhoneticLetters& l = search_.letters;
    const std::size_t start = j_;
    while (IsVowelLetter(Letter(j_))) ++j_;
    const std::size_t vowels = j_ - start;
    if (l.w != kNoLetter && Letter(j_) == l.w) {
      // The class that follows takes the run and its w from the start of the run.
      if (Key(i_ + 1) == kClassOfW) {
        j_ = start;
        ++i_;
        return true;
      }
      ++j_;
    }
    const std::uint8_t next = Key(i_ + 1);
    if (l.g != kNoLetter && l.h != kNoLetter && Letter(j_) == l.g && Letter(j_ + 1) == l.h &&
        next != kClassesOfGH[0] && next != kClassesOfGH[1]) {
      j_ += 2;
    }
    if (code != phonetic::kFinalVowelRun && vowels == 0) return false;
    if (code == phonetic::kVowelRunInA && j_ > start && l.e != kNoLetter && l.t != kNoLetter &&
        word_[j_ - 1] == l.e && Letter(j_) == l.t && Letter(j_ + 1) == 0) {
      ++j_;
    }
    ++i_;
    return true;
  }

  SoundTables sounds_;
  AlphabetView alphabet_;
  const PhoneticSearchState& search_;
  const std::uint8_t* word_;
  std::size_t length_ = 0;
  std::size_t i_ = 0;
  std::size_t j_ = 0;
  std::size_t furthest_ = 0;
  bool done_ = false;
  std::array<Frame, kMaxFrames> stack_{};
  std::size_t depth_ = 0;
};

}  // namespace

int PhoneticMatch(const MorTables& tables, PhoneticSearchState& search, const std::uint8_t* word,
                  std::size_t offset, std::size_t& furthest) {
  KeyMatcher matcher(tables, search, word);
  const int result = matcher.Match(offset);
  furthest = matcher.furthest();
  return result;
}
