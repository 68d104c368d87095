// Bad queries: the error code and the position reported.
#include "query_fixture.h"

namespace {

// Compiles queries that must fail and checks the status, the reported position and that no block
// is returned. Positions are offsets from 0 into the query: in "a /FOO b" the 3 is the F behind
// the slash. The first table holds errors in the text itself; the second passes an index level and
// holds queries that are well formed but ask for something that index cannot answer.
struct ErrorCase {
  // A std::string, unlike the other case structs, because some rows build queries of over 500
  // characters.
  std::string query;
  HRESULT code;
  std::int32_t position;
  std::uint16_t level = 0;
};

// Cuts long queries to 40 characters so that the test output stays readable.
void PrintTo(const ErrorCase& c, std::ostream* out) {
  *out << (c.query.size() > 40 ? c.query.substr(0, 40) + "..." : c.query);
}

class ErrorTable : public testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorTable, GivesCodeAndPosition) {
  const ErrorCase& c = GetParam();
  CompiledBlock compiled = Compile(c.query, c.level);
  EXPECT_EQ(compiled.status, c.code) << std::hex << compiled.status;
  EXPECT_EQ(compiled.errorPosition, c.position);
  EXPECT_EQ(compiled.block, nullptr);
}

// An error found at the end of the text reports its length, as in "a &" with 3. A conflict between
// two switches is reported at the second one. In "x ..." two dots are the operator and the third,
// at 4, strips to nothing. Tokens may have 511 characters: 512 are refused, and so are 510 in a
// field name.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ErrorTable,
    testing::Values(
        ErrorCase{"", QUERY_E_NO_TERM, 0}, ErrorCase{"--", QUERY_E_NO_TERM, 2},
        ErrorCase{"   ", QUERY_E_NO_TERM, 3}, ErrorCase{"/case", QUERY_E_NO_TERM, 1},
        ErrorCase{"a &", QUERY_E_UNEXPECTED_END, 3},
        ErrorCase{"x | NOT", QUERY_E_UNEXPECTED_END, 4},
        ErrorCase{"(a /case)", QUERY_E_SWITCH_WITHOUT_TERM, 4},
        ErrorCase{"()", QUERY_E_EMPTY_GROUP, 2}, ErrorCase{"(--)", QUERY_E_EMPTY_GROUP, 4},
        ErrorCase{"a & )", QUERY_E_OPERATOR_BEFORE_CLOSE, 5},
        ErrorCase{"a /FOO b", QUERY_E_UNKNOWN_KEYWORD, 3},
        ErrorCase{"a /=b", QUERY_E_SWITCH_WITHOUT_KEYWORD, 3},
        ErrorCase{"a /x/", QUERY_E_UNKNOWN_KEYWORD, 3},
        ErrorCase{"x /WITHIN=y a", QUERY_E_WITHIN_NOT_NUMBER, 10},
        ErrorCase{"x /WITHIN 5 a", QUERY_E_WITHIN_WITHOUT_VALUE, 3},
        ErrorCase{"x /SUMMARY=", QUERY_E_SUMMARY_WITHOUT_VALUE, 3},
        ErrorCase{"x \"\"", QUERY_E_EMPTY_PHRASE, 4}, ErrorCase{"x \" \"", QUERY_E_EMPTY_PHRASE, 5},
        ErrorCase{"x /NOWILDCARD /PREFIX a", QUERY_E_WILDCARD_CONFLICT, 15},
        ErrorCase{"x /PARTIAL_WORD /NOWILDCARD a", QUERY_E_WILDCARD_CONFLICT, 17},
        ErrorCase{"x /5 NOT a", QUERY_E_NOT_ALLOWED, 5},
        ErrorCase{"x /FIELD=3 a", QUERY_E_NOT_ALLOWED, 3},
        ErrorCase{"x \"a & b\"", QUERY_E_EMPTY_TERM, 5}, ErrorCase{"x ...", QUERY_E_EMPTY_TERM, 4},
        ErrorCase{std::string(512, 'a'), QUERY_E_TOKEN_TOO_LONG, 512},
        ErrorCase{"x " + std::string(512, 'a'), QUERY_E_TOKEN_TOO_LONG, 2},
        ErrorCase{"x /SUMMARY=" + std::string(510, 'f') + " y", QUERY_E_TOKEN_TOO_LONG, 11}));

// Level codes: 0x100 body-text words, 0x200 field words, 0x400 field words at level 2; the low
// nibble is the index's unit.
INSTANTIATE_TEST_SUITE_P(
    IndexChecks, ErrorTable,
    testing::Values(ErrorCase{"a /AUTHOR smith", QUERY_E_NO_FIELD_WORDS, 10, 0x108},
                    ErrorCase{"a", QUERY_E_NO_BODY_WORDS, 1, 0x208},
                    ErrorCase{"/FILENAME x", QUERY_E_FILENAME_IN_WORD_INDEX, 10, 0x108},
                    ErrorCase{"/NOWILDCARD x", QUERY_E_NOWILDCARD_IN_INDEX, 12, 0x308},
                    ErrorCase{"/FILENAME /5 a b", QUERY_E_NO_POSITIONS, 15, 0x008},
                    ErrorCase{"/FILENAME /RECORD a", QUERY_E_NO_POSITIONS, 18, 0x008}));

TEST(Errors, BadQueryLeavesNoBlock) {
  // A failure late in the text frees everything the parse built before it.
  CompiledBlock compiled = Compile(std::string("a b c \"d e\" (f | g) &"));
  EXPECT_EQ(compiled.status, QUERY_E_UNEXPECTED_END);
  EXPECT_EQ(compiled.block, nullptr);
}

}  // namespace
