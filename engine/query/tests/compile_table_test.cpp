// Queries and the postfix node lists they compile to.
#include <utility>

#include "query_fixture.h"

namespace {

// Compiles a table of queries and compares the printed postfix node list, then does the same for
// the flags, field number and first form of single term records. In the postfix strings operands
// come before their operator, /n is a distance, @n a unit, and OW the ordered operator made by two
// dots or by a phrase. Each suite pairs a case struct with one parameterised test, so a new query
// is a new row. The TermSettings tests at the end cover markers, and queries of several terms in
// which a setting has to stop at the right place.
struct CompileCase {
  const char* query;
  const char* postfix;
  // Flags come before the level here, the reverse of NodeFlagsCase, so a row that needs a level
  // must also write the flags, as in "0, 0x308".
  std::uint32_t flags = 0;
  std::uint16_t level = 0;
};

void PrintTo(const CompileCase& c, std::ostream* out) {
  *out << c.query;
}

class CompileTable : public testing::TestWithParam<CompileCase> {};

TEST_P(CompileTable, GivesPostfix) {
  CompiledBlock compiled =
      Compile(std::string(GetParam().query), GetParam().level, GetParam().flags);
  ASSERT_EQ(compiled.status, QUERY_S_OK) << std::hex << compiled.status;
  EXPECT_EQ(Postfix(compiled.block), GetParam().postfix);
}

// AND binds tighter than OR, and equal operators group from the left, so "a | b & c" joins b and c
// first. Neighbouring words get an AND, or an OR under QUERY_DEFAULT_OR. Keywords are accepted in
// any case. An unmatched closing parenthesis ends the query without an error: "a ) b c" is just a.
// A repeated word is not merged: "to TO" makes two terms.
INSTANTIATE_TEST_SUITE_P(Operators, CompileTable,
                         testing::Values(CompileCase{"cat dog", "cat dog AND"},
                                         CompileCase{"cat dog", "cat dog OR", QUERY_DEFAULT_OR},
                                         CompileCase{"a | b & c", "a b c AND OR"},
                                         CompileCase{"a & b | c", "a b AND c OR"},
                                         CompileCase{"a | b | c", "a b OR c OR"},
                                         CompileCase{"a .. b & c", "a b OW/100 c AND"},
                                         CompileCase{"a..b", "a b OW/100"},
                                         // a AND ((b .. c) OR d), its ordered operand moved first.
                                         CompileCase{"a & b .. c | d", "b c OW/100 d OR a AND"},
                                         CompileCase{"a or b And c", "a b c AND OR"},
                                         CompileCase{"a NOT b", "a b NOT AND"},
                                         CompileCase{"a & !b", "a b NOT AND"},
                                         CompileCase{"NOT (a | b)", "a b OR NOT"},
                                         CompileCase{"(a | b) c", "a b OR c AND"},
                                         CompileCase{"a ) b c", "a"},
                                         CompileCase{"to TO", "to to AND"}));

// Punctuation is stripped from both ends of a word but kept inside it, so "e.g." becomes "e.g".
// /PREFIX adds a star only where none stands at the end, /PARTIAL_WORD adds one on each side, and
// words in a phrase take none. Switches follow the parentheses: in the last row b loses its stars
// inside the inner group, c has them again after it, and d, outside both groups, has none.
INSTANTIATE_TEST_SUITE_P(
    Terms, CompileTable,
    testing::Values(
        CompileCase{"Cat", "cat"}, CompileCase{"--x--", "x"},
        CompileCase{"'quoted', end.", "quoted end AND"}, CompileCase{"e.g. u.s.a", "e.g u.s.a AND"},
        CompileCase{"a* b?c", "a* b?c AND"}, CompileCase{"/PREFIX comput", "comput*"},
        CompileCase{"/PREFIX comput*", "comput*"}, CompileCase{"/PARTIAL_WORD put", "*put*"},
        CompileCase{"/PARTIAL_WORD /NOPARTIAL_WORD put", "put"},
        CompileCase{"/prefix \"on line\"", "on/1@3 line/1@3 OW/1"},
        CompileCase{"a #$: b", "a b AND"}, CompileCase{"a // b", "a b AND"},
        // U+00F0 is a letter like any other: it takes no characters after it into the term.
        CompileCase{"gu\xF0 og", "gu~ og AND"}, CompileCase{"\xF0x&y", "~x y AND"},
        CompileCase{"a / b", "a b AND"}, CompileCase{"(/PREFIX a) b", "a* b AND"},
        CompileCase{"(/PARTIAL_WORD a (/NOPARTIAL_WORD b) c) d", "*a* b AND *c* AND d AND"}));

// Phrase words are chained from the left with distance 1, and only the outermost OW lacks the
// paragraph mark @3. A missing closing quote lets the phrase run to the end of the text. A phrase
// standing second is moved in front of x, and keywords inside quotes are ordinary words.
INSTANTIATE_TEST_SUITE_P(Phrases, CompileTable,
                         testing::Values(CompileCase{"\"a\"", "a"},
                                         CompileCase{"\"a b c\"", "a/1@3 b/1@3 OW/1@3 c/1@3 OW/1"},
                                         CompileCase{"\"a b", "a/1@3 b/1@3 OW/1"},
                                         CompileCase{"\"a\" b", "a b AND"},
                                         CompileCase{"x \"a b\"", "a/1@3 b/1@3 OW/1 x AND"},
                                         CompileCase{"\"or not\"", "or/1@3 not/1@3 OW/1"}));

// A distance applies from its switch onward to terms and operators. In "a & /5 b & c" the first &
// is read before the switch and has none, while b, c and the second & have 5. /WITHIN takes the
// leading digits, so 5x counts as 5. /0 and /NOWITHIN clear the distance for the terms that
// follow, but the joining AND keeps it: a/3 b AND/3. Without an index level, /line and /paragraph
// are the distances 10 and 100.
INSTANTIATE_TEST_SUITE_P(Distances, CompileTable,
                         testing::Values(CompileCase{"/5 a & b", "a/5 b/5 AND/5"},
                                         CompileCase{"a & /5 b & c", "a b/5 AND c/5 AND/5"},
                                         CompileCase{"/WITHIN=5x a b", "a/5 b/5 AND/5"},
                                         CompileCase{"/WITHIN=3 a /0 b", "a/3 b AND/3"},
                                         CompileCase{"/5 a /NOWITHIN b", "a/5 b AND/5"},
                                         CompileCase{"/line a b", "a/10 b/10 AND/10"},
                                         CompileCase{"/paragraph a b", "a/100 b/100 AND/100"},
                                         CompileCase{"/5 a | b", "a/5 b/5 OR/5"},
                                         CompileCase{"(/3 a b) c", "a/3 b/3 AND/3 c AND"}));

// For a document-level index the unit switches set units; a narrower unit after an operand
// makes the rest of the group the right operand.
INSTANTIATE_TEST_SUITE_P(
    Units, CompileTable,
    testing::Values(CompileCase{"/paragraph a b", "a@3 b@3 AND@3", 0, 0x308},
                    CompileCase{"a /paragraph b c", "a b@3 c@3 AND AND", 0, 0x308},
                    CompileCase{"/paragraph a b /line c", "a@3 b@3 AND@3 c@1 AND@3", 0, 0x308},
                    CompileCase{"(/line a) b", "a b AND", 0, 0x308},
                    CompileCase{"\"a b\"", "a/1@3 b/1@3 OW/1", 0, 0x308},
                    CompileCase{"/sentence \"a b\"", "a/1@2 b/1@2 OW/1@2", 0, 0x308},
                    CompileCase{"x /sentence \"a b\"", "a/1@2 b/1@2 OW/1 x AND", 0, 0x308}));

// Field restrictions, scopes and modes land in the term records.
struct TermCase {
  const char* query;
  std::uint32_t flags;
  std::uint32_t field;
  // Form A is the lower-case form, so the expected text is in small letters whatever the query
  // has.
  const char* formA;
};

void PrintTo(const TermCase& c, std::ostream* out) {
  *out << c.query;
}

class TermTable : public testing::TestWithParam<TermCase> {};

TEST_P(TermTable, GivesTermRecord) {
  CompiledBlock compiled = Compile(std::string(GetParam().query));
  ASSERT_EQ(compiled.status, QUERY_S_OK) << std::hex << compiled.status;
  std::vector<CompiledTerm*> terms = Terms(compiled.block);
  // Rows must hold exactly one term, since only the first record is compared.
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_EQ(terms[0]->flags, GetParam().flags) << std::hex << terms[0]->flags;
  EXPECT_EQ(terms[0]->fieldNumber, GetParam().field);
  EXPECT_EQ(FormA(terms[0]), GetParam().formA);
}

// A known field name, or /SUMMARY= with that name, gives TERM_FIELD and the field's number, 5 for
// AUTHOR. A numeric value gives TERM_SUMMARY_FIELD with the number itself. An unknown name gets
// field 102, and the folded name is put in front of the word between two separators, printed as ~.
// TERM_NO_WILDCARD is set both for a word without wildcards and for "a*" under /NOWILDCARD, where
// the star is literal; TERM_NOWILDCARD_MODE tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Settings, TermTable,
    testing::Values(
        TermCase{"smith", TERM_NOCASE | TERM_NO_WILDCARD, 0, "smith"},
        TermCase{"/AUTHOR smith", TERM_NOCASE | TERM_NO_WILDCARD | TERM_FIELD, 5, "smith"},
        TermCase{"/SUMMARY=AUTHOR smith", TERM_NOCASE | TERM_NO_WILDCARD | TERM_FIELD, 5, "smith"},
        TermCase{"/summary = author smith", TERM_NOCASE | TERM_NO_WILDCARD | TERM_FIELD, 5,
                 "smith"},
        TermCase{"/summary=100 x", TERM_NOCASE | TERM_NO_WILDCARD | TERM_SUMMARY_FIELD, 100, "x"},
        TermCase{"/SUMMARY x", TERM_NOCASE | TERM_NO_WILDCARD | TERM_FIELD, 0, "x"},
        TermCase{"/SUMMARY=Colour x", TERM_NOCASE | TERM_NO_WILDCARD | TERM_FIELD, 102,
                 "~colour~x"},
        TermCase{"/AUTHOR /ENTIRE x", TERM_NOCASE | TERM_NO_WILDCARD, 0, "x"},
        TermCase{"/TEXT_ONLY x", TERM_NOCASE | TERM_NO_WILDCARD | TERM_BODY_ONLY, 0, "x"},
        TermCase{"/FILENAME x", TERM_NOCASE | TERM_NO_WILDCARD | TERM_FILENAME, 0, "x"},
        TermCase{"/NOWILDCARD a*", TERM_NOCASE | TERM_NO_WILDCARD | TERM_NOWILDCARD_MODE, 0, "a*"},
        TermCase{"/NOWILDCARD /WILDCARD a*", TERM_NOCASE | TERM_HAS_STAR, 0, "a*"},
        TermCase{"a?", TERM_NOCASE | TERM_HAS_QUESTION, 0, "a?"},
        TermCase{"/7 x", TERM_NOCASE | TERM_NO_WILDCARD | TERM_DISTANCE, 0, "x"},
        TermCase{"/CASE X", TERM_NOCASE | TERM_NO_WILDCARD, 0, "x"},
        TermCase{"\"word\"", TERM_NOCASE | TERM_NO_WILDCARD, 0, "word"},
        TermCase{"\x80\x91x", TERM_NOCASE | TERM_NO_WILDCARD | TERM_MARKER_80 | TERM_MARKER_91, 0,
                 "x"}));

TEST(TermSettings, EndWithTheirGroup) {
  // The literal is split because a hex escape takes every hex digit after it: joined, \x82 and the
  // a would be read as one number too large for a char.
  CompiledBlock compiled =
      Compile(std::string("(/AUTHOR /5 \x82"
                          "a) b"));
  ASSERT_EQ(compiled.status, QUERY_S_OK) << std::hex << compiled.status;
  std::vector<CompiledTerm*> terms = Terms(compiled.block);
  ASSERT_EQ(terms.size(), 2u);
  EXPECT_EQ(terms[0]->flags,
            TERM_NOCASE | TERM_NO_WILDCARD | TERM_FIELD | TERM_DISTANCE | TERM_MARKER_82);
  // The field, the distance and the marker all end at the closing parenthesis, so b has only the
  // two default flags.
  EXPECT_EQ(terms[1]->flags, TERM_NOCASE | TERM_NO_WILDCARD);
  EXPECT_EQ(terms[1]->fieldNumber, 0u);
}

// Each marker character before a term sets its own lookup flag; U+0086 to U+008F set none.
TEST(TermSettings, MarkerCharactersSetTheirFlags) {
  // The value 0 stands for a marker that is accepted but adds no flag; the comparison below is
  // then against the defaults alone.
  const std::pair<char16_t, std::uint32_t> markers[] = {
      {0x80, TERM_MARKER_80},
      {0x81, TERM_MARKER_81},
      {0x82, TERM_MARKER_82},
      {0x83, TERM_MARKER_83},
      {0x84, TERM_MARKER_84},
      {0x85, TERM_MARKER_85},
      {0x86, 0},
      {0x8F, 0},
      {0x90, TERM_MARKER_90},
      {0x91, TERM_MARKER_91},
  };
  for (const auto& [marker, flag] : markers) {
    CompiledBlock compiled = Compile(std::u16string(1, marker) + u"x");
    ASSERT_EQ(compiled.status, QUERY_S_OK) << std::hex << static_cast<int>(marker);
    std::vector<CompiledTerm*> terms = Terms(compiled.block);
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0]->flags, TERM_NOCASE | TERM_NO_WILDCARD | flag)
        << std::hex << static_cast<int>(marker);
    // The marker is consumed and must not turn up in the text of the term.
    EXPECT_EQ(FormA(terms[0]), "x");
  }
}

TEST(TermSettings, FieldNameAndFirstPagesEndWithTheirGroup) {
  CompiledBlock compiled = Compile(std::string("/SUMMARY=foo (/SUMMARY=bar a /FIRSTPAGES b) c"));
  ASSERT_EQ(compiled.status, QUERY_S_OK) << std::hex << compiled.status;
  std::vector<CompiledTerm*> terms = Terms(compiled.block);
  ASSERT_EQ(terms.size(), 3u);
  // The inner /SUMMARY=bar replaces foo only up to the closing parenthesis. After it foo applies
  // again to c, and the first-pages restriction set for b is gone.
  EXPECT_EQ(FormA(terms[0]), "~bar~a");
  EXPECT_EQ(terms[1]->firstPages, 1u);
  EXPECT_EQ(FormA(terms[2]), "~foo~c");
  EXPECT_EQ(terms[2]->fieldNumber, kNamedFieldNumber);
  EXPECT_EQ(terms[2]->firstPages, 0u);
}

TEST(TermSettings, PhraseWordsAreMarked) {
  CompiledBlock compiled = Compile(std::string("\"a b\""));
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  for (CompiledTerm* term : Terms(compiled.block)) {
    // Both words get TERM_DISTANCE without a distance switch, because phrase words must stand next
    // to each other.
    EXPECT_EQ(term->flags, TERM_NOCASE | TERM_NO_WILDCARD | TERM_DISTANCE | TERM_PHRASE_WORD);
  }
}

TEST(TermSettings, FirstPagesRestrictionIsRecorded) {
  CompiledBlock compiled = Compile(std::string("/FIRSTPAGES a /ENTIRE b"));
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  std::vector<CompiledTerm*> terms = Terms(compiled.block);
  EXPECT_EQ(terms[0]->firstPages, 1u);
  EXPECT_EQ(terms[1]->firstPages, 0u);
  // /ENTIRE lifts the restriction before b, so one term of two has it: the SOME flag is set and
  // the ALL flag is not. The mask keeps other list flags out of the comparison.
  EXPECT_EQ(compiled->terms->flags & (TERMS_SOME_FIRST_PAGES | TERMS_ALL_FIRST_PAGES),
            TERMS_SOME_FIRST_PAGES);
}

}  // namespace
