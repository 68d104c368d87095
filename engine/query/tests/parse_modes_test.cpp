// Rewriting and check modes, languages other than the standard one, limits and memory faults.
#include "query_fixture.h"
#include "testing/allocation_faults.h"

namespace {

// Runs ParseQuery in the modes that build no block: rewriting, which copies the query with its
// keywords replaced, and checking, which hands each term to a listener. Keyword tables written for
// the tests stand in for another language and for a table that fails to start. The remaining tests
// cover the in-place clean-up of the text, the size limits on terms, blocks and nesting, and a
// failing allocation.
struct Rewritten {
  HRESULT status;
  std::string text;
  std::int32_t position;
};

// The input table recognises keywords in the query and the output writer supplies their
// replacements, so the two may belong to different languages. ParseQuery gets a private copy in a
// writable buffer and no block pointer.
Rewritten Rewrite(const std::string& query, QueryKeywords& input, KeywordWriter& output) {
  std::u16string buffer = Wide(query);
  std::u16string result;
  ParseMode mode;
  mode.flags = PARSE_MODE_REWRITE;
  mode.output = &output;
  mode.rewritten = &result;
  // No error can have the position -1, so a value still at -1 shows that none was reported.
  std::int32_t position = -1;
  HRESULT status = ParseQuery(buffer.data(), nullptr, &position, 0, 0, input, &mode);
  return {status, Narrow(result.data(), result.size()), position};
}

// The standard table is both a reader and a writer of keywords, so one object fills both parts.
Rewritten Rewrite(const std::string& query) {
  StandardQueryKeywords standard;
  return Rewrite(query, standard, standard);
}

TEST(RewritingMode, ReplacesEveryKeywordWithTheOutputText) {
  struct Case {
    const char* query;
    const char* rewritten;
  };
  // Only keywords change. The signs |, & and ! and the words in quotes are copied as they stand,
  // the blanks around = are dropped, and the output ends where parsing does, just after an
  // unmatched parenthesis.
  for (const Case& c : {
           Case{"a and b /nocase", "a AND b /NOCASE"},
           Case{"a or b", "a OR b"},
           Case{"not a", "NOT a"},
           Case{"a | b & !c", "a | b & !c"},
           Case{"/within=5 a /Author b", "/WITHIN=5 a /AUTHOR b"},
           Case{"/summary = author x", "/SUMMARY=AUTHOR x"},
           Case{"(a /prefix b)c", "(a /PREFIX b)c"},
           Case{"\"or and\" x", "\"or and\" x"},
           Case{"a ) or b", "a ) "},
       }) {
    Rewritten result = Rewrite(c.query);
    EXPECT_EQ(result.status, QUERY_S_OK) << c.query;
    EXPECT_EQ(result.text, c.rewritten) << c.query;
  }
}

// A language with its own keyword texts: OU for OR, ET for AND, and nothing for PREFIX.
class FrenchKeywords final : public QueryKeywords, public KeywordWriter {
 public:
  HRESULT BeginParse() override {
    ++parses;
    return S_OK;
  }
  void EndParse() override { ++ends; }
  bool FindOption(std::u16string_view text, std::uint32_t* token) override {
    // Makes /PREFIX an unknown switch when this table is the one being read.
    if (text == u"PREFIX") return false;
    return standard_.FindOption(text, token);
  }
  bool FindField(std::u16string_view text, std::uint32_t* field) override {
    return standard_.FindField(text, field);
  }
  // The texts compared are in capitals, and a query with a small "ou" still matches, so the parser
  // passes upper-case text. OR and AND are replaced, not added to: the English words no longer
  // count as operators.
  bool IsOperator(OperatorKeyword which, std::u16string_view text) override {
    switch (which) {
      case OperatorKeyword::kOr:
        return text == u"OU";
      case OperatorKeyword::kAnd:
        return text == u"ET";
      default:
        return standard_.IsOperator(which, text);
    }
  }
  // Returning false means that the language has no text for the keyword, and the rewrite then
  // fails.
  bool AppendKeywordText(std::uint32_t keywordId, std::u16string& out) override {
    if (keywordId == KEYWORD_OR) {
      out += u"OU";
      return true;
    }
    if (keywordId == 51) return false;  // PREFIX
    return standard_.AppendKeywordText(keywordId, out);
  }
  // The two counters let a test check that every begun parse is also ended.
  int parses = 0;
  int ends = 0;

 private:
  StandardQueryKeywords standard_;
};

TEST(Languages, CallersKeywordsReplaceTheStandardOnes) {
  FrenchKeywords french;
  std::u16string text = u"a ou b et c or d";
  CompiledQuery* block = nullptr;
  ASSERT_EQ(ParseQuery(text.data(), &block, nullptr, 0, 0, french, nullptr), QUERY_S_OK);
  // Here "or" is an ordinary word. ET and the implied ANDs bind tighter than OU, so b, c, or and d
  // are joined first and a is added last.
  EXPECT_EQ(Postfix(block), "a b c AND or AND d AND OR");
  // The caller owns a returned block and has to free it, passing the handle stored inside.
  GlobalFreeBlock(block, block->handle);
  EXPECT_EQ(french.parses, 1);
  EXPECT_EQ(french.ends, 1);
}

TEST(Languages, RewritingIntoAnotherLanguage) {
  FrenchKeywords french;
  StandardQueryKeywords standard;
  EXPECT_EQ(Rewrite("a or b", standard, french).text, "a OU b");
  // The same status has two causes here: in this call the switch is read but has no French text,
  // and in the last one the French table does not know it at all. Position 3 is the p behind the
  // slash.
  Rewritten missing = Rewrite("x /prefix y", standard, french);
  EXPECT_EQ(missing.status, QUERY_E_UNKNOWN_KEYWORD);
  EXPECT_EQ(missing.position, 3);
  EXPECT_EQ(Rewrite("x /prefix y", french, standard).status, QUERY_E_UNKNOWN_KEYWORD);
}

class FailingKeywords final : public QueryKeywords {
 public:
  HRESULT BeginParse() override { return QUERY_E_OUT_OF_MEMORY; }
  // EndParse belongs only to a BeginParse that succeeded; a call after the failure above is
  // reported as a test failure.
  void EndParse() override { ADD_FAILURE() << "ended a parse that never began"; }
  bool FindOption(std::u16string_view, std::uint32_t*) override { return false; }
  bool FindField(std::u16string_view, std::uint32_t*) override { return false; }
  bool IsOperator(OperatorKeyword, std::u16string_view) override { return false; }
};

TEST(Languages, TablesThatCannotBeBuiltEndTheParse) {
  FailingKeywords failing;
  std::u16string text = u"a";
  CompiledQuery* block = nullptr;
  EXPECT_EQ(ParseQuery(text.data(), &block, nullptr, 0, 0, failing, nullptr),
            QUERY_E_OUT_OF_MEMORY);
  EXPECT_EQ(block, nullptr);
}

struct SeenTerm {
  std::size_t offset;
  std::string text;
  bool inPhrase;
};

class TermCollector final : public TermListener {
 public:
  HRESULT AddTerm(const char16_t* textStart, const char16_t* term, std::uint32_t length,
                  bool inPhrase) override {
    // The term pointer lies inside the text, so the difference is its offset in characters. The
    // text is copied because the buffer is gone once CheckTerms returns.
    terms.push_back({static_cast<std::size_t>(term - textStart), Narrow(term, length), inPhrase});
    return S_OK;
  }
  std::vector<SeenTerm> terms;
};

// The status is optional; callers that leave it out look only at the collected terms.
std::vector<SeenTerm> CheckTerms(const std::string& query, HRESULT* status = nullptr) {
  StandardQueryKeywords keywords;
  TermCollector collector;
  std::u16string buffer = Wide(query);
  ParseMode mode;
  mode.flags = PARSE_MODE_CHECK;
  mode.terms = &collector;
  HRESULT result = ParseQuery(buffer.data(), nullptr, nullptr, 0, 0, keywords, &mode);
  if (status != nullptr) *status = result;
  return collector.terms;
}

TEST(CheckMode, ListsEveryTermWhereItStandsInTheText) {
  std::vector<SeenTerm> terms = CheckTerms("cat dog");
  ASSERT_EQ(terms.size(), 2u);
  EXPECT_EQ(terms[0].offset, 0u);
  EXPECT_EQ(terms[0].text, "cat");
  EXPECT_EQ(terms[1].offset, 4u);
  EXPECT_EQ(terms[1].text, "dog");

  // Stripped characters, added stars and phrase quotes are not part of a term in the text.
  terms = CheckTerms("/PREFIX 'comput' \"big deal\" not x");
  ASSERT_EQ(terms.size(), 4u);
  // The switch takes characters 0 to 6, the blank 7 and the quote 8, so the word starts at 9.
  EXPECT_EQ(terms[0].offset, 9u);
  EXPECT_EQ(terms[0].text, "comput");
  EXPECT_EQ(terms[1].text, "big");
  EXPECT_EQ(terms[2].text, "deal");
  EXPECT_EQ(terms[3].text, "x");
  EXPECT_FALSE(terms[0].inPhrase);
  EXPECT_TRUE(terms[1].inPhrase);
  EXPECT_TRUE(terms[2].inPhrase);
  EXPECT_FALSE(terms[3].inPhrase);
}

TEST(CheckMode, TakesAPhraseOfOneWordAsTheWord) {
  // Starts as a failure, so the test cannot pass on a status that was never written.
  HRESULT status = E_FAIL;
  std::vector<SeenTerm> terms = CheckTerms("\"or\" cat", &status);
  EXPECT_TRUE(SUCCEEDED(status));
  ASSERT_EQ(terms.size(), 2u);
  EXPECT_EQ(terms[0].text, "or");
  EXPECT_TRUE(terms[0].inPhrase) << "its quotes keep the keyword a word";
  EXPECT_EQ(terms[1].text, "cat");
}

TEST(CheckMode, ReportsErrors) {
  HRESULT status = 0;
  CheckTerms("a &", &status);
  EXPECT_EQ(status, QUERY_E_UNEXPECTED_END);
  CheckTerms("", &status);
  EXPECT_EQ(status, QUERY_E_NO_TERM);
}

TEST(Preprocessing, BlanksSeparatorsAndPunctuationChunks) {
  struct Case {
    const char* before;
    const char* after;
  };
  // Signs with no word attached become blanks, while "--x" is left for the term parser to strip.
  // Operators, parentheses and wildcards stay.
  for (const Case& c : {
           Case{"a:b#c$d", "a b c d"},
           Case{"-- x", "   x"},
           Case{"(--) a", "(  ) a"},
           Case{"--x", "--x"},
           Case{"a // b", "a    b"},
           Case{"*", "*"},
           Case{"- ~ & ?", "    & ?"},
       }) {
    std::u16string text = Wide(c.before);
    // Each character is overwritten where it stands and the length is unchanged, so offsets into
    // the cleaned text still fit the original query.
    PreprocessQueryText(text.data(), text.size());
    EXPECT_EQ(Narrow(text.data(), text.size()), c.after) << c.before;
  }
}

TEST(Limits, LongestTermIsAccepted) {
  const std::string term(511, 'x');
  CompiledBlock compiled = Compile(term);
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  CompiledTerm* record = Terms(compiled.block)[0];
  EXPECT_EQ(record->lengthA, 511u);
  EXPECT_EQ(record->lengthB, 511u);
  EXPECT_EQ(record->lengthC, 511u);
  // Three forms of 511 characters make 1533, or 3066 bytes, and the closing zero byte brings it to
  // 3067.
  EXPECT_EQ(record->textBytes, 2u * 1533 + 1);
  EXPECT_EQ(Narrow(record->formB, record->lengthB), std::string(511, 'X'));
}

TEST(Limits, InlineFieldNameIsCutWithTheTerm) {
  CompiledBlock compiled = Compile("/SUMMARY=" + std::string(509, 'f') + " " + "abc");
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  CompiledTerm* record = Terms(compiled.block)[0];
  EXPECT_EQ(record->fieldNumber, kNamedFieldNumber);
  EXPECT_EQ(record->lengthA, 511u);
  // The name and its two separators take 509 + 2 = 511 characters, the whole limit, so nothing of
  // "abc" is left in the form.
  EXPECT_EQ(FormA(record), "~" + std::string(509, 'f') + "~");
}

TEST(Limits, BlocksLargerThanSixtyFourKilobytesKeepTheirStructure) {
  std::string query;
  for (int i = 0; i < 3000; ++i) query += "w" + std::to_string(i) + " ";
  CompiledBlock compiled = Compile(query);
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  ASSERT_EQ(compiled->terms->count, 3000u);
  // 3000 terms need 2999 ANDs to join them, 5999 nodes in all.
  ASSERT_EQ(compiled->nodes->count, 5999u);
  std::vector<CompiledTerm*> terms = Terms(compiled.block);
  EXPECT_EQ(FormA(terms[2999]), "w2999");
  CompiledNode* nodes = compiled->nodes->Nodes();
  // After w0 each term is followed by its AND, so term k stands at 2k - 1: for 2999 that is 5997,
  // just before the last operator.
  EXPECT_EQ(nodes[5997].term, terms[2999]);
  EXPECT_EQ(compiled->unitGroups->Units()[0].slots->count, 5999u);
  // The text must begin beyond 65535, or the query would be too short to show that positions in
  // the block need more than 16 bits.
  EXPECT_GT(reinterpret_cast<std::uint8_t*>(compiled->text) -
                reinterpret_cast<std::uint8_t*>(compiled.block),
            65535);
}

TEST(Limits, TermNumbersStayBelowTheOperatorMarker) {
  std::string query;
  // One term too many: numbering from 1, the last would get kOperatorTermNumber itself and look
  // like an operator node.
  for (std::uint32_t i = 0; i < kOperatorTermNumber; ++i) query += "a ";
  CompiledBlock compiled = Compile(query);
  EXPECT_EQ(compiled.status, QUERY_E_OUT_OF_MEMORY);
  EXPECT_EQ(compiled.block, nullptr);
}

TEST(Limits, DeepNestingIsRefusedNotOverflowed) {
  // Nesting that is too deep is reported with the out-of-memory status. The 200 levels below pass,
  // and since parentheses make no nodes only the term remains.
  CompiledBlock deep = Compile(std::string(100000, '(') + "a");
  EXPECT_EQ(deep.status, QUERY_E_OUT_OF_MEMORY);
  CompiledBlock fine = Compile(std::string(200, '(') + "a" + std::string(200, ')'));
  EXPECT_EQ(fine.status, QUERY_S_OK);
  EXPECT_EQ(Postfix(fine.block), "a");
}

TEST(MemoryFaults, BlockThatCannotBeHadFailsTheCompile) {
  // With 0 successes the very first GlobalAlloc fails. The object must exist before Compile runs
  // and stay alive until it returns.
  AllocationFailure failure(0);
  CompiledBlock compiled = Compile(std::string("a b"));
  EXPECT_EQ(compiled.status, QUERY_E_OUT_OF_MEMORY);
  EXPECT_EQ(compiled.block, nullptr);
}

}  // namespace
