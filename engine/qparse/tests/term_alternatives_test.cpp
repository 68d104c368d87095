// The chain of terms and their alternatives, built over a text as the parser would build it.
#include <gtest/gtest.h>

#include <string>

#include "platform/com_ptr.h"
#include "qparse/term_chain.h"

namespace {

// Only for a parsed query that has a text: the size request must fail with E_FAIL and report at
// least the terminator, which is cut off again at the end.
std::u16string TextOf(IParsedQuery* parsed) {
  INT needed = 0;
  EXPECT_EQ(parsed->GetText(0, &needed, nullptr), E_FAIL);
  std::u16string text(static_cast<std::size_t>(needed), u'\0');
  EXPECT_EQ(parsed->GetText(needed, &needed, text.data()), S_OK);
  text.resize(static_cast<std::size_t>(needed - 1));
  return text;
}

// A chain over "cat dog" with a node for each word.
struct CatDog {
  // The nodes point into this literal. Members are initialized in the order written, and `dog`
  // needs both this and `head`, so the order must stay.
  const char16_t* text = u"cat dog";
  ComPtr<ITermAlternatives> head =
      ComPtr<ITermAlternatives>::Attach(NewTermAlternatives(text, 3, text));
  // Borrowed: the chain owns this node, and it goes away together with `head`.
  ITermAlternatives* dog = head->Append(text + 4, 3);

  std::u16string Rebuilt() {
    ComPtr<IParsedQuery> parsed;
    EXPECT_EQ(head->BuildQuery(parsed.Out()), S_OK);
    return parsed ? TextOf(parsed.Get()) : u"";
  }
};

TEST(TermAlternatives, ChainHoldsTheTermsInOrder) {
  CatDog chain;
  const char16_t* term = nullptr;
  INT length = 0;
  ASSERT_EQ(chain.head->GetNext(), chain.dog);
  chain.dog->GetTerm(&term, &length);
  EXPECT_EQ(std::u16string(term, static_cast<std::size_t>(length)), u"dog");
  EXPECT_EQ(chain.dog->GetNext(), nullptr);
  const char16_t* first = nullptr;
  INT count = -1;
  // S_OK means that there is nothing to read, and neither output is written, which is why the
  // count stays at -1. Once a node has alternatives the result is S_FALSE.
  EXPECT_EQ(chain.head->GetAlternatives(&first, &count), S_OK) << "no holder yet";
  EXPECT_EQ(count, -1);
  EXPECT_EQ(chain.Rebuilt(), u"cat dog") << "nodes without alternatives leave the text as it is";
}

TEST(TermAlternatives, AlternativesAreAddedUnlessTheyRepeatTheTermOrEachOther) {
  // The expected number is the length of the text as passed in, or 0 when it is refused. "etc."
  // gives 4 although only three characters are stored.
  struct Case {
    const char16_t* text;
    INT added;
  } const cases[] = {
      {u"cat", 0},     // the term itself
      {u"cats", 4},    //
      {u"Cats", 0},    // the same as "cats" when A-Z fold
      {u"CATS", 0},    //
      {u"ca", 2},      // a prefix of the term is no repeat
      {u"kitten", 6},  //
      {u"etc.", 4},    // stored as "etc"
      {u"\u00c9t\u00e9", 3},
      {u"\u00e9t\u00e9", 3},  // only A-Z fold: é is not É
  };
  // One chain serves all the rows, so their order matters: "Cats" is refused only because "cats"
  // came before it.
  CatDog chain;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(chain.head->AddAlternative(cases[i].text), cases[i].added) << "case " << i;
  }
  EXPECT_EQ(chain.head->AddAlternative(nullptr), 0);
  const char16_t* first = nullptr;
  INT count = 0;
  EXPECT_EQ(chain.head->GetAlternatives(&first, &count), S_FALSE);
  // Nine rows less the three refused ones leave six; the null text adds nothing.
  ASSERT_EQ(count, 6);
  std::u16string stored;
  for (INT i = 0; i < count; ++i) {
    stored += first;
    stored += u',';
    // The alternatives lie one after another, each with its terminator, so the next begins one
    // past the length of this one: from "cats" it is 5 characters on.
    first += std::char_traits<char16_t>::length(first) + 1;
  }
  EXPECT_EQ(stored, u"cats,ca,kitten,etc,\u00c9t\u00e9,\u00e9t\u00e9,");
}

TEST(TermAlternatives, RebuiltQueryWritesEachTermWithAlternativesAsAnOr) {
  {
    CatDog chain;
    chain.head->AddAlternative(u"cats");
    EXPECT_EQ(chain.Rebuilt(), u"(cat | cats) dog");
  }
  {
    CatDog chain;
    chain.head->AddAlternative(u"cats");
    chain.head->AddAlternative(u"kitten");
    EXPECT_EQ(chain.Rebuilt(), u"(cat | cats | kitten) dog");
  }
  {
    CatDog chain;
    // Added to the second term first, to show that the rebuilt query follows the order of the text
    // and not that of the calls.
    chain.dog->AddAlternative(u"dogs");
    chain.head->AddAlternative(u"cats");
    EXPECT_EQ(chain.Rebuilt(), u"(cat | cats) (dog | dogs)");
  }
  CatDog chain;
  ComPtr<IParsedQuery> parsed;
  EXPECT_EQ(chain.dog->BuildQuery(parsed.Out()), E_UNEXPECTED) << "only the head has the text";
}

TEST(TermAlternatives, AllocatingTwiceIsUnexpected) {
  CatDog chain;
  // S_FALSE is the result of a first allocation that worked. AddAlternative needs no such call
  // beforehand, as the other tests show.
  EXPECT_EQ(chain.head->AllocAlternatives(), S_FALSE);
  EXPECT_EQ(chain.head->AllocAlternatives(), E_UNEXPECTED);
}

// The buffer starts at 500 bytes; alternatives beyond it are kept whole.
TEST(TermAlternatives, BufferGrowsPastItsFirstSize) {
  CatDog chain;
  std::u16string expected = u"(cat";
  // Each word has 11 letters, 2 digits and a terminator, so sixty of them take 60 * 14 * 2 = 1680
  // bytes, well past the first buffer.
  for (int i = 0; i < 60; ++i) {
    const std::u16string word =
        u"alternative" +
        std::u16string{static_cast<char16_t>(u'0' + i / 10), static_cast<char16_t>(u'0' + i % 10)};
    ASSERT_EQ(chain.head->AddAlternative(word.c_str()), 13);
    expected += u" | " + word;
  }
  expected += u") dog";
  EXPECT_EQ(chain.Rebuilt(), expected);
}

// Releasing the head releases the whole chain, however long it is.
TEST(TermAlternatives, LongChainIsReleasedFromItsHead) {
  const char16_t* text = u"a";
  ITermAlternatives* head = NewTermAlternatives(text, 1, text);
  ITermAlternatives* tail = head;
  // Long enough that a release in which each node released the next by recursion would nest
  // 200,000 calls deep and could exhaust the stack.
  for (int i = 0; i < 200000; ++i) tail = tail->Append(text, 1);
  // An extra reference keeps the last node alive, so that it can be examined after the rest of the
  // chain is gone.
  tail->AddRef();
  EXPECT_EQ(head->Release(), 0u);
  EXPECT_EQ(tail->GetNext(), nullptr) << "a node still held elsewhere stays alive";
  EXPECT_EQ(tail->Release(), 0u);
}

TEST(ParsedQuery, TextProtocolCountsCharacters) {
  ComPtr<IParsedQuery> parsed =
      ComPtr<IParsedQuery>::Attach(AdoptParsedQueryText(nullptr, nullptr));
  // With no text at all the needed size is 0, not 1, and the call still succeeds and ends the
  // buffer at its first character.
  INT needed = -1;
  char16_t buffer[8] = u"xxxxxxx";
  EXPECT_EQ(parsed->GetText(8, &needed, buffer), S_OK);
  EXPECT_EQ(needed, 0);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(parsed->GetText(8, nullptr, buffer), E_INVALIDARG);
  ASSERT_EQ(parsed->SetText(u"a OR b"), S_OK);
  // Six characters would hold the letters of "a OR b" but not its terminator, so 7 is needed. The
  // size is checked before the buffer: only a sufficient size with a null buffer gives
  // E_INVALIDARG.
  EXPECT_EQ(parsed->GetText(6, &needed, buffer), E_FAIL);
  EXPECT_EQ(needed, 7);
  EXPECT_EQ(parsed->GetText(7, &needed, nullptr), E_INVALIDARG);
  EXPECT_EQ(parsed->GetText(7, &needed, buffer), S_OK);
  EXPECT_EQ(std::u16string(buffer), u"a OR b");
  // Starts out non-null so that the clearing by QueryInterface can be seen. Even IUnknown is
  // refused, so further references have to come from AddRef on the pointer already held.
  void* other = &needed;
  EXPECT_EQ(parsed->QueryInterface(IID_IUnknown, &other), E_NOTIMPL);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(parsed->ReservedSlot3(), E_NOTIMPL);
}

}  // namespace
