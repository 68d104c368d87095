// The tokens of the current sentence, and a handle to one of them that is safe at the edges.
// A handle whose index lies outside the stored tokens (0, -1, or at or past the token count)
// reads as a blank record and drops every write, so a rule can look at the neighbour of the
// first or the last token without a bounds test of its own:
//
//   if (word.Prev().IsOnly(WC_DETERMINER) && word.CanBe(WC_NOUN)) ...
#pragma once

#include <cstdint>
#include <memory>

#include "topiceng_api/token_record.h"

// The token array with the counts that bound the sentence in it.
struct SentenceTokens {
  std::unique_ptr<TokenRecords> records;  // null until the analyzer is loaded
  std::uint16_t count = 0;                // the next free index; tokens are 1 to count - 1
  std::uint16_t first = 0;                // the sentence's first token
  std::uint16_t last = 0;                 // the sentence's last word
};

// The field of a record that holds each flag word. The class word has two fields
// (`wordClass`, `chosenClass`) and is reached by name.
template <class Record>
auto& TokenField(Record& r, WordClass2) {
  return r.wordClass2;
}
template <class Record>
auto& TokenField(Record& r, WordClass3) {
  return r.wordClass3;
}
template <class Record>
auto& TokenField(Record& r, PhraseBits) {
  return r.phraseBits;
}
template <class Record>
auto& TokenField(Record& r, WordFlags) {
  return r.wordFlags;
}
template <class Record>
auto& TokenField(Record& r, MarkupBits) {
  return r.markup;
}
template <class Record>
auto& TokenField(Record& r, AdviceFlags) {
  return r.adviceFlags;
}
template <class Record>
auto& TokenField(Record& r, ScanFlags) {
  return r.scanFlags;
}
template <class Record>
auto& TokenField(Record& r, CharFlags) {
  return r.charFlags;
}

class Token {
 public:
  Token() = default;
  Token(SentenceTokens& tokens, int index) : tokens_(&tokens), index_(index) {}

  int Index() const { return index_; }
  // A stored token: 1 to count - 1.
  bool Exists() const;
  // Stored and not after the sentence's last token.
  bool InSentence() const;

  const TokenRecord& Record() const;
  const TokenRecord* operator->() const { return &Record(); }

  // Neighbours that skip hidden tokens (`chosenClass` INSERTED). Next gives the token count
  // when no visible token follows; Prev does not go before the sentence's first token and
  // gives index 0 when no visible token precedes.
  Token Next() const;
  Token Prev() const;
  // The array neighbours, hidden or not.
  Token After() const { return Token(tokens_, index_ + 1); }
  Token Before() const { return Token(tokens_, index_ - 1); }

  // The class operations work on `chosenClass`; `Lexical` reads `wordClass`.
  bool CanBe(WordClass x) const { return Record().chosenClass.CanBe(x); }
  bool IsOnly(WordClass x) const { return Record().chosenClass.IsOnly(x); }
  bool IsHidden() const { return Record().chosenClass.Has(INSERTED); }
  WordClass Lexical() const { return Record().wordClass; }
  void Narrow(WordClass x);
  void Force(WordClass x);
  void AddClass(WordClass x);
  void RemoveClass(WordClass x);

  // The flag words other than the class word, each reached by its type.
  template <class Tag>
  requires(!ClassTag<Tag>) bool Has(FlagWord<Tag> x) const {
    return TokenField(Record(), x).Has(x);
  }
  template <class Tag>
  requires(!ClassTag<Tag>) void Add(FlagWord<Tag> x) {
    Modify([x](TokenRecord& r) { TokenField(r, x).Add(x); });
  }
  template <class Tag>
  requires(!ClassTag<Tag>) void Remove(FlagWord<Tag> x) {
    Modify([x](TokenRecord& r) { TokenField(r, x).Remove(x); });
  }

  // Any other write: `edit` runs on the record only when the token exists.
  template <class Edit>
  void Modify(Edit&& edit) {
    if (Exists()) edit((*tokens_->records)[static_cast<std::size_t>(index_)]);
  }

 private:
  Token(SentenceTokens* tokens, int index) : tokens_(tokens), index_(index) {}

  SentenceTokens* tokens_ = nullptr;
  int index_ = 0;
};

inline bool Token::Exists() const {
  return tokens_ != nullptr && tokens_->records != nullptr && index_ >= 1 &&
         index_ < tokens_->count && index_ < static_cast<int>(kTokenArraySize);
}

inline bool Token::InSentence() const {
  return Exists() && index_ <= tokens_->last;
}

inline const TokenRecord& Token::Record() const {
  static const TokenRecord blank{};
  return Exists() ? (*tokens_->records)[static_cast<std::size_t>(index_)] : blank;
}

inline Token Token::Next() const {
  if (tokens_ == nullptr) return Token();
  int i = index_ + 1;
  if (i < 1) i = 1;
  while (i < tokens_->count && Token(tokens_, i).IsHidden()) ++i;
  return Token(tokens_, i < tokens_->count ? i : tokens_->count);
}

inline Token Token::Prev() const {
  if (tokens_ == nullptr) return Token();
  const int first = tokens_->first < 1 ? 1 : tokens_->first;
  int i = index_ >= tokens_->count ? tokens_->count - 1 : index_ - 1;
  while (i >= first && Token(tokens_, i).IsHidden()) --i;
  return Token(tokens_, i >= first ? i : 0);
}

inline void Token::Narrow(WordClass x) {
  Modify([x](TokenRecord& r) { r.chosenClass.Narrow(x); });
}
inline void Token::Force(WordClass x) {
  Modify([x](TokenRecord& r) { r.chosenClass.Force(x); });
}
inline void Token::AddClass(WordClass x) {
  Modify([x](TokenRecord& r) { r.chosenClass.Add(x); });
}
inline void Token::RemoveClass(WordClass x) {
  Modify([x](TokenRecord& r) { r.chosenClass.Remove(x); });
}
