// A 32-bit word of named bits whose type says which word of a token it belongs to. The same
// bit value means different things in different words (0x4000 is a mass noun in the class
// word, an ellipsis in the punctuation kind, a clause opening in the phrase bits), so every
// word has its own tag and words of different tags do not mix.
#pragma once

#include <cstdint>

// A tag whose word holds classes names its class mask; the class operations exist only there.
template <class Tag>
concept ClassTag = requires {
  Tag::kClassMask;
};

template <class Tag>
class FlagWord {
 public:
  constexpr FlagWord() = default;
  constexpr explicit FlagWord(std::uint32_t bits) : bits_(bits) {}

  constexpr std::uint32_t Bits() const { return bits_; }
  constexpr bool Empty() const { return bits_ == 0; }

  // Shares at least one bit with `other`.
  constexpr bool Has(FlagWord other) const { return (bits_ & other.bits_) != 0; }
  // Holds every bit of `other`.
  constexpr bool HasAll(FlagWord other) const { return (bits_ & other.bits_) == other.bits_; }
  // Holds no bit outside `other`.
  constexpr bool Within(FlagWord other) const { return (bits_ & ~other.bits_) == 0; }

  constexpr void Add(FlagWord other) { bits_ |= other.bits_; }
  constexpr void Remove(FlagWord other) { bits_ &= ~other.bits_; }
  constexpr void Keep(FlagWord other) { bits_ &= other.bits_; }

  // The class operations of a class word: `CanBe` shares a class with x; `IsOnly` can be x
  // and has no class outside it; `Narrow` drops every class outside x when it can be x;
  // `Force` drops every class and sets x. Flags outside the class mask are kept.
  constexpr bool CanBe(FlagWord x) const requires ClassTag<Tag> { return Has(x); }
  constexpr bool IsOnly(FlagWord x) const requires ClassTag<Tag> {
    return CanBe(x) && (bits_ & Tag::kClassMask & ~x.bits_) == 0;
  }
  constexpr void Narrow(FlagWord x) requires ClassTag<Tag> {
    if (CanBe(x)) bits_ &= ~Tag::kClassMask | x.bits_;
  }
  constexpr void Force(FlagWord x) requires ClassTag<Tag> {
    bits_ = (bits_ & ~Tag::kClassMask) | x.bits_;
  }

  constexpr FlagWord operator|(FlagWord other) const { return FlagWord(bits_ | other.bits_); }
  constexpr FlagWord operator&(FlagWord other) const { return FlagWord(bits_ & other.bits_); }
  constexpr FlagWord operator~() const { return FlagWord(~bits_); }
  constexpr FlagWord& operator|=(FlagWord other) {
    bits_ |= other.bits_;
    return *this;
  }
  constexpr FlagWord& operator&=(FlagWord other) {
    bits_ &= other.bits_;
    return *this;
  }
  constexpr bool operator==(const FlagWord&) const = default;

 private:
  std::uint32_t bits_ = 0;
};
