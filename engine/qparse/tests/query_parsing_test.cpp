// The query object's parse, check, rewrite and compile operations over the real parser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/compiled_query.h"
#include "common/global_memory.h"
#include "counting_language.h"
#include "platform/com_ptr.h"
#include "query_object.h"

namespace {

// The first call only asks for the size, which counts characters with the terminator: 7 for "a OR
// b". The string is filled at that size and then cut by one, to 6, so that it compares equal to a
// literal.
std::u16string TextOf(IParsedQuery* parsed) {
  INT needed = 0;
  parsed->GetText(0, &needed, nullptr);
  std::u16string text(static_cast<std::size_t>(needed), u'\0');
  EXPECT_EQ(parsed->GetText(needed, &needed, text.data()), S_OK);
  text.resize(static_cast<std::size_t>(needed - 1));
  return text;
}

// The handle is stored in the block itself, so the block pointer is enough to free both.
// unique_ptr does not call this for null, which lets a failed compile be wrapped as well.
struct BlockFree {
  void operator()(CompiledQuery* block) const { GlobalFreeBlock(block, block->handle); }
};
using CompiledPtr = std::unique_ptr<CompiledQuery, BlockFree>;

class QueryParsingTest : public testing::Test {
 protected:
  void SetUp() override {
    Query* object = NewComObject<Query>(nullptr);
    ASSERT_EQ(object->QueryInterface(IID_IQuery, query.OutVoid()), S_OK);
    ASSERT_EQ(query->QueryInterface(IID_IQueryCompiler, compiler.OutVoid()), S_OK);
    ASSERT_EQ(query->Init(nullptr, 0), S_OK);
    ASSERT_EQ(compiler->CreateLanguageContext(nullptr, &standard), S_OK);
    // The index selects the keyword: as the rewriting tests show, 2 is OR, 4 is AND and 19 is
    // NOCASE.
    french.texts[2] = u"OU";
    french.texts[4] = u"ET";
    french.texts[19] = u"SANSCASSE";
    ASSERT_EQ(compiler->CreateLanguageContext(&french, &frenchContext), S_OK);
  }
  // Both interfaces belong to one object, and a context may be freed through either. The contexts
  // have to go first: the French one holds a reference to its language, and the count must then be
  // back at 0.
  void TearDown() override {
    compiler->FreeLanguageContext(standard);
    query->FreeLanguageContext(frenchContext);
    EXPECT_EQ(french.references, 0u);
  }

  // Rewrites the text; empty on failure, with the result in `result`.
  std::u16string Rewritten(std::u16string text, LanguageContext* context, IQueryLanguage* output,
                           HRESULT* result = nullptr, INT* position = nullptr) {
    // The text is taken by value because Parse wants a writable buffer, so callers can pass
    // literals.
    ComPtr<IParsedQuery> parsed;
    INT ignored = 0;
    const HRESULT parsedResult = compiler->Parse(text.data(), context, output, parsed.Out(),
                                                 position != nullptr ? position : &ignored);
    // Stored before the return, because an empty string alone would not say why the parse failed.
    if (result != nullptr) *result = parsedResult;
    return parsed ? TextOf(parsed.Get()) : u"";
  }

  // This GetText takes bytes, so the whole array size is passed, unlike in TextOf, where the size
  // is in characters.
  std::u16string StoredText() {
    char16_t buffer[200] = {};
    INT needed = 0;
    EXPECT_EQ(query->GetText(sizeof buffer, &needed, buffer), S_OK);
    return buffer;
  }

  // Declared before the interface pointers and so destroyed after them, which keeps the language
  // alive for as long as the query object might refer to it.
  CountingLanguage french;
  ComPtr<IQuery> query;
  ComPtr<IQueryCompiler> compiler;
  LanguageContext* standard = nullptr;
  LanguageContext* frenchContext = nullptr;
};

// The context decides which keywords are recognized and the output language how they are written;
// null for the latter means the standard form. "a ou b" therefore becomes "a OR b" in the French
// context, and "a or b" becomes "a OU b" with French output.
TEST_F(QueryParsingTest, ParseRewritesKeywordsIntoTheOutputLanguage) {
  EXPECT_EQ(Rewritten(u"a or b", standard, nullptr), u"a OR b");
  EXPECT_EQ(Rewritten(u"a and b /nocase", standard, nullptr), u"a AND b /NOCASE");
  EXPECT_EQ(Rewritten(u"a ou b", frenchContext, nullptr), u"a OR b");
  EXPECT_EQ(Rewritten(u"a or b /nocase", standard, &french), u"a OU b /SANSCASSE");
  EXPECT_EQ(Rewritten(u"a or b", frenchContext, nullptr), u"a or b")
      << "the standard keywords no longer apply in a French context: «or» is a term";
}

TEST_F(QueryParsingTest, ParseFailuresKeepOnlyTheCodeUnderTheErrorBit) {
  HRESULT result = S_OK;
  INT position = -1;
  EXPECT_EQ(Rewritten(u"cat /bogus dog", standard, nullptr, &result, &position), u"");
  // Compile reports the same query as QUERY_E_UNKNOWN_KEYWORD, so callers of Parse must not
  // compare with the parser's own codes.
  EXPECT_EQ(result, MakeResult(0x8000F00B));
  // Index 5 is the b of "bogus", the character after the slash.
  EXPECT_EQ(position, 5);
  CountingLanguage silent;
  // Without this text the query is still read, but its OR cannot be written. The failure has the
  // same code as an unknown keyword.
  silent.texts.erase(2);
  EXPECT_EQ(Rewritten(u"a or b", standard, &silent, &result), u"");
  EXPECT_EQ(result, MakeResult(0x8000F00B)) << "the output language has no OR";
  ComPtr<IParsedQuery> parsed;
  char16_t text[] = u"a";
  EXPECT_EQ(compiler->Parse(text, nullptr, nullptr, parsed.Out(), &position), E_INVALIDARG);
}

TEST_F(QueryParsingTest, SetTextNormalizedStoresTheStandardForm) {
  char16_t text[] = u"a and b /nocase";
  // The second argument is the language the text is written in, not the one it is stored in:
  // French input is also stored with the standard keywords.
  ASSERT_EQ(query->SetTextNormalized(text, nullptr), S_OK);
  EXPECT_EQ(StoredText(), u"a AND b /NOCASE");
  char16_t frenchText[] = u"a ou b et c";
  ASSERT_EQ(query->SetTextNormalized(frenchText, &french), S_OK);
  EXPECT_EQ(StoredText(), u"a OR b AND c");
  char16_t broken[] = u"a & )";
  // A syntax error comes back as plain E_INVALIDARG, the same as for a null text, so the result
  // does not tell the two apart.
  EXPECT_EQ(query->SetTextNormalized(broken, nullptr), E_INVALIDARG);
  EXPECT_EQ(StoredText(), u"a OR b AND c") << "a failed parse leaves the text alone";
  EXPECT_EQ(query->SetTextNormalized(nullptr, nullptr), E_INVALIDARG);
}

TEST_F(QueryParsingTest, CheckGivesTheChainOfTermsAndRebuildsTheQuery) {
  char16_t text[] = u"cat dog";
  ComPtr<ITermAlternatives> chain;
  INT position = -1;
  EXPECT_EQ(compiler->Check(text, standard, chain.Out(), &position), QUERY_S_OK);
  ASSERT_TRUE(chain);
  const char16_t* term = nullptr;
  INT length = 0;
  chain->GetTerm(&term, &length);
  // The pointers are compared, not the characters: a node refers to the caller's own buffer and
  // copies nothing. That buffer must outlive the chain, and since the term has no terminator of
  // its own, the length is needed to read it.
  EXPECT_EQ(term, text);
  EXPECT_EQ(length, 3);
  // GetNext hands out a borrowed pointer; the chain keeps the node alive and the caller does not
  // release it.
  ITermAlternatives* dog = chain->GetNext();
  ASSERT_NE(dog, nullptr);
  dog->GetTerm(&term, &length);
  EXPECT_EQ(term, text + 4);
  EXPECT_EQ(dog->GetNext(), nullptr);

  // Gives the length of the text that was added, 4 and then 6.
  EXPECT_EQ(chain->AddAlternative(u"cats"), 4);
  EXPECT_EQ(chain->AddAlternative(u"kitten"), 6);
  ComPtr<IParsedQuery> rebuilt;
  ASSERT_EQ(chain->BuildQuery(rebuilt.Out()), S_OK);
  EXPECT_EQ(TextOf(rebuilt.Get()), u"(cat | cats | kitten) dog");
}

TEST_F(QueryParsingTest, CheckListsPhraseWordsAndReportsFailures) {
  char16_t phrase[] = u"\"big cat\" | dog";
  ComPtr<ITermAlternatives> chain;
  INT position = -1;
  EXPECT_EQ(query->Check(phrase, standard, chain.Out(), &position), QUERY_S_OK);
  int terms = 0;
  for (ITermAlternatives* node = chain.Get(); node != nullptr; node = node->GetNext()) ++terms;
  // Each word of a phrase gets a node of its own: big, cat and dog.
  EXPECT_EQ(terms, 3);

  char16_t broken[] = u"cat & (dog | )";
  EXPECT_EQ(compiler->Check(broken, standard, chain.Out(), &position),
            QUERY_E_OPERATOR_BEFORE_CLOSE);
  // Index 7 is the d of "dog", the first character inside the open group, not the closing
  // parenthesis at 13 where the operand is missing.
  EXPECT_EQ(position, 7);
  EXPECT_TRUE(chain) << "the terms read before the error are handed out";

  char16_t none[] = u"--";
  // Here no term was read before the failure, so the chain comes back empty, unlike after the
  // error above.
  EXPECT_EQ(compiler->Check(none, standard, chain.Out(), &position), QUERY_E_NO_TERM);
  EXPECT_FALSE(chain);
  EXPECT_EQ(compiler->Check(none, nullptr, chain.Out(), &position), E_INVALIDARG);
}

// An OR group cannot stand inside a phrase, so the rebuilt query keeps phrase words as written
// and stays a query the parser reads.
TEST_F(QueryParsingTest, RebuiltQueryLeavesPhraseWordsAsWritten) {
  char16_t text[] = u"\"big cat\" dog \"mouse\"";
  ComPtr<ITermAlternatives> chain;
  INT position = -1;
  ASSERT_EQ(compiler->Check(text, standard, chain.Out(), &position), QUERY_S_OK);
  std::vector<ITermAlternatives*> nodes;
  for (ITermAlternatives* node = chain.Get(); node != nullptr; node = node->GetNext()) {
    nodes.push_back(node);
  }
  ASSERT_EQ(nodes.size(), 4u);
  // Words inside a phrase accept alternatives like any other term; it is BuildQuery that leaves
  // them out. A phrase of one word, such as "mouse", is treated the same way.
  for (ITermAlternatives* node : nodes) EXPECT_GT(node->AddAlternative(u"other"), 0);

  ComPtr<IParsedQuery> rebuilt;
  ASSERT_EQ(chain->BuildQuery(rebuilt.Out()), S_OK);
  std::u16string again = TextOf(rebuilt.Get());
  EXPECT_EQ(again, u"\"big cat\" (dog | other) \"mouse\"");
  CompiledQuery* block = nullptr;
  // Reading the result back shows that it is still valid syntax, which a comparison of texts alone
  // would not prove.
  ASSERT_EQ(compiler->Compile(again.data(), &block, &position, 0, 0, standard, nullptr),
            QUERY_S_OK);
  // Only there to free the block at the end of the test.
  CompiledPtr compiled(block);
}

// Queries compiled for the text scan (level code 0): the parser's result, the error position and
// the size of what was compiled.
TEST_F(QueryParsingTest, CompilesATableOfQueries) {
  // In these rows n terms make 2n - 1 nodes: 1 for one term, 3 for two, 5 for three, whether the
  // terms are in a phrase or not. NOT costs one node more, so "a NOT b" has 4, while the AUTHOR
  // keyword adds none.
  struct Case {
    const char16_t* text;
    HRESULT result;
    // In a failing row, 0 means that the position is not checked. For "()" and "a & )" it is the
    // index just past the closing parenthesis, 2 and 5.
    INT position;  // on failure
    std::uint32_t terms;
    std::uint32_t nodes;
  } const cases[] = {
      {u"cat dog", QUERY_S_OK, 0, 2, 3},
      {u"a | b & c", QUERY_S_OK, 0, 3, 5},
      {u"\"a b c\"", QUERY_S_OK, 0, 3, 5},
      {u"a NOT b", QUERY_S_OK, 0, 2, 4},
      {u"/AUTHOR smith", QUERY_S_OK, 0, 1, 1},
      {u"", QUERY_E_NO_TERM, 0, 0, 0},
      {u"()", QUERY_E_EMPTY_GROUP, 2, 0, 0},
      {u"a & )", QUERY_E_OPERATOR_BEFORE_CLOSE, 5, 0, 0},
      {u"(a /case)", QUERY_E_SWITCH_WITHOUT_TERM, 0, 0, 0},
      {u"cat /bogus dog", QUERY_E_UNKNOWN_KEYWORD, 5, 0, 0},
      {u"a /WITHIN b", QUERY_E_WITHIN_WITHOUT_VALUE, 0, 0, 0},
  };
  for (const Case& row : cases) {
    // A fresh copy for each row, as Compile takes a writable buffer and the table holds literals.
    std::u16string text = row.text;
    SCOPED_TRACE(testing::Message() << "query of " << text.size()
                                    << " characters: " << std::string(text.begin(), text.end()));
    CompiledQuery* block = nullptr;
    INT position = -1;
    const HRESULT result =
        compiler->Compile(text.data(), &block, &position, 0, 0, standard, nullptr);
    EXPECT_EQ(result, row.result);
    // Takes ownership before the checks, so a failed assertion that leaves the test early still
    // frees the block.
    CompiledPtr owned(block);
    if (FAILED(row.result)) {
      EXPECT_EQ(block, nullptr);
      if (row.position != 0) {
        EXPECT_EQ(position, row.position);
      }
      // A failed compile has no block whose counts could be read.
      continue;
    }
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->terms->count, row.terms);
    EXPECT_EQ(block->nodes->count, row.nodes);
  }
}

// Option value 1: every compiled query asks for text-scan verification and scores by hit count.
TEST_F(QueryParsingTest, OptionOneMakesEveryQueryScanAndCountHits) {
  constexpr std::uint32_t kScoreByHits = 0x8000;
  constexpr std::uint32_t kVerifyByScan = 0x80000000;
  // Both values run on the same object, 0 first: the option is applied at each Compile and not
  // fixed when the query is created.
  for (ULONG option : {0u, 1u}) {
    ASSERT_EQ(query->SetOption(option), S_OK);
    char16_t text[] = u"cat";
    CompiledQuery* block = nullptr;
    INT position = 0;
    // A record with no mode flag set still compiles and gives a block, just as a null record does.
    ParseOutput compileMode{};
    ASSERT_EQ(compiler->Compile(text, &block, &position, 0, 0, standard, &compileMode), QUERY_S_OK);
    CompiledPtr owned(block);
    const std::uint32_t expected = option == 1 ? kScoreByHits | kVerifyByScan : 0;
    // Only the two bits in question are compared, so other flags of the node do not matter here.
    EXPECT_EQ(block->nodes->flags & (kScoreByHits | kVerifyByScan), expected) << option;
  }
}

// Compile with a record in rewriting or check mode runs that mode.
TEST_F(QueryParsingTest, CompileRunsTheModeOfItsRecord) {
  char16_t text[] = u"a or b";
  HGLOBAL handle = nullptr;
  char16_t* rewritten = nullptr;
  ParseOutput rewrite{};
  // The flag makes the call write text instead of a compiled block, so null can be passed for the
  // block below.
  rewrite.modeFlags = PARSE_MODE_REWRITE;
  // The record holds the addresses of these two locals, and the call fills them through it; both
  // must live until it returns.
  rewrite.rewrittenHandle = &handle;
  rewrite.rewrittenText = &rewritten;
  INT position = 0;
  ASSERT_EQ(compiler->Compile(text, nullptr, &position, 0, 0, standard, &rewrite), QUERY_S_OK);
  ASSERT_NE(rewritten, nullptr);
  EXPECT_EQ(std::u16string(rewritten), u"a OR b");
  // The caller owns the rewritten text and needs the text pointer as well as the handle to free
  // it.
  GlobalFreeBlock(rewritten, handle);

  ParseOutput check{};
  check.modeFlags = PARSE_MODE_CHECK;
  ASSERT_EQ(compiler->Compile(text, nullptr, &position, 0, 0, standard, &check), QUERY_S_OK);
  // The record already carries a reference that belongs to the caller. Attach takes it over
  // without adding another, which would leak the chain.
  ComPtr<ITermAlternatives> chain = ComPtr<ITermAlternatives>::Attach(check.alternatives);
  ASSERT_TRUE(chain);
  ASSERT_NE(chain->GetNext(), nullptr);
  // The chain has two nodes, a and b: the lowercase "or" was read as an operator and not as a
  // term.
  EXPECT_EQ(chain->GetNext()->GetNext(), nullptr);
}

// Parsing twice with the same context fetches each keyword once and locks it again later.
TEST_F(QueryParsingTest, ContextKeepsItsTextsBetweenParses) {
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Rewritten(u"a ou b /sanscasse", frenchContext, nullptr), u"a OR b /NOCASE");
  }
  // The first parse fetches OR and the second only locks the stored text, which gives one of each.
  // NOCASE may be locked more than once, so its lock count below is checked only as a lower bound.
  EXPECT_EQ(french.fetches[2], 1);
  EXPECT_EQ(french.locks[2], 1);
  EXPECT_EQ(french.fetches[19], 1);
  EXPECT_GE(french.locks[19], 1);
}

}  // namespace
