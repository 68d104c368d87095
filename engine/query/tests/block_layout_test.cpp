// The CompiledQuery block: its sections, term records, node records and unit-group table.
#include <algorithm>
#include <utility>

#include "query_fixture.h"

namespace {

// Compiles short queries with the fixture's Compile and examines the resulting CompiledQuery in
// memory: the order of its sections, the pointers between them, and the flags and masks summed up
// in the section heads. Each test asserts QUERY_S_OK first, because the later lines read through
// the block. Node indices are postfix positions, so tests that take slot addresses check the
// Postfix string beforehand. The parameterised table at the end compares the whole flag word of
// the node list for a query, an index level and caller flags.
TEST(BlockLayout, SectionsFollowEachOtherInsideTheBlock) {
  CompiledBlock compiled = Compile(std::string("Cat \"a b\" NOT dog"));
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  const CompiledQuery* block = compiled.block;
  auto* start = reinterpret_cast<const std::uint8_t*>(block);
  // The block's own address is its handle, the value that is later passed with it to
  // GlobalFreeBlock.
  EXPECT_EQ(block->handle, static_cast<const void*>(block));
  EXPECT_EQ(block->firstCharacters, start + sizeof(CompiledQuery));
  // At least, not equal: the table has an odd number of bytes, so padding may stand before the
  // term list.
  EXPECT_GE(reinterpret_cast<const std::uint8_t*>(block->terms),
            block->firstCharacters + kFirstCharacterEntries);
  EXPECT_LT(reinterpret_cast<const void*>(block->terms), static_cast<void*>(block->nodes));
  EXPECT_LT(static_cast<void*>(block->nodes), static_cast<void*>(block->unitGroups));
  EXPECT_LT(static_cast<void*>(block->unitGroups), static_cast<void*>(block->text));

  // Every term record lies between the term-list head and the node list, and its forms in it.
  std::vector<CompiledTerm*> terms = Terms(block);
  ASSERT_EQ(terms.size(), block->terms->count);
  for (CompiledTerm* term : terms) {
    auto* record = reinterpret_cast<std::uint8_t*>(term);
    // The text has no gap before it: form A starts on the first byte after the record, and B and C
    // follow without terminators, so the lengths are the only way to find where a form ends.
    EXPECT_EQ(term->formA, reinterpret_cast<char16_t*>(term + 1));
    EXPECT_EQ(term->formB, term->formA + term->lengthA);
    EXPECT_EQ(term->formC, term->formB + term->lengthB);
    // Two bytes for each char16_t and one closing zero byte. For "Cat" that is 2 * (3 + 3 + 3) + 1
    // = 19.
    EXPECT_EQ(term->textBytes, 2 * (term->lengthA + term->lengthB + term->lengthC) + 1);
    EXPECT_LE(record + sizeof(CompiledTerm) + term->textBytes,
              reinterpret_cast<std::uint8_t*>(block->nodes));
    EXPECT_EQ(record[sizeof(CompiledTerm) + term->textBytes - 1], 0);
  }
  // byteLength counts bytes, so half of it is the number of characters. The stored query keeps its
  // capitals and quotes, although the term forms are folded.
  EXPECT_EQ(Narrow(block->text->Text(), block->text->byteLength / 2), "Cat \"a b\" NOT dog");
}

TEST(BlockLayout, TermRecordHoldsThreeForms) {
  CompiledBlock compiled = Compile(std::string("Cat"));
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  CompiledTerm* term = Terms(compiled.block)[0];
  EXPECT_EQ(Narrow(term->formA, term->lengthA), "cat");
  EXPECT_EQ(Narrow(term->formB, term->lengthB), "CAT");
  EXPECT_EQ(Narrow(term->formC, term->lengthC), "cat");
  EXPECT_EQ(term->next, nullptr);
  // The scan fields must start out empty in a fresh block: no match, no hit ranges, and a hit
  // count of zero in the list head.
  EXPECT_EQ(term->scan.matched, 0);
  EXPECT_EQ(term->scan.hitRanges, nullptr);
  EXPECT_EQ(compiled->terms->hitCount, 0u);
}

TEST(BlockLayout, TermNodesPointAtTheirRecords) {
  CompiledBlock compiled = Compile(std::string("a (b | c) d"));
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  std::vector<CompiledTerm*> terms = Terms(compiled.block);
  CompiledNode* nodes = compiled->nodes->Nodes();
  for (std::uint32_t i = 0; i < compiled->nodes->count; ++i) {
    if (nodes[i].IsTerm()) {
      // Term numbers start at 1. The assertion has to stop the test on 0, or the subtraction below
      // would index far outside the vector.
      ASSERT_GE(nodes[i].termNumber, 1u);
      EXPECT_EQ(nodes[i].term, terms[nodes[i].termNumber - 1]);
      // A term node refers to the slot in its term record, while an operator node holds a slot of
      // its own; the scan union must be read according to IsTerm.
      EXPECT_EQ(nodes[i].scan.termSlot, &nodes[i].term->scan);
    } else {
      EXPECT_EQ(nodes[i].termNumber, kOperatorTermNumber);
      EXPECT_EQ(nodes[i].term, nullptr);
      EXPECT_EQ(nodes[i].scan.own.matched, 0);
    }
  }
}

TEST(BlockLayout, StarMatchesEverything) {
  CompiledBlock compiled = Compile(std::string("*"));
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  EXPECT_TRUE(compiled->terms->flags & TERMS_MATCH_EVERYTHING);
  // The table has 257 entries: one for each character up to 0xFF and a last one, index 256, shared
  // by the characters above. A star can begin with anything, so all of them are 1.
  EXPECT_TRUE(std::all_of(compiled->firstCharacters, compiled->firstCharacters + 257,
                          [](std::uint8_t entry) { return entry == 1; }));
}

// Only a bare star matches every document: a negated, field-restricted or literal star does not.
TEST(BlockLayout, OnlyABareStarMatchesEverything) {
  // The quoted star still counts, since a phrase of one word is taken as the bare word. The last
  // two rows fail for other reasons: a second term, and a star that only ends a word.
  const std::pair<const char*, bool> cases[] = {
      {"*", true},    {"  * ", true},       {"\"*\"", true},           {"NOT *", false},
      {"!*", false},  {"/AUTHOR *", false}, {"/SUMMARY=100 *", false}, {"/NOWILDCARD *", false},
      {"* a", false}, {"a*", false},
  };
  for (const auto& [query, everything] : cases) {
    CompiledBlock compiled = Compile(std::string(query));
    ASSERT_EQ(compiled.status, QUERY_S_OK) << query;
    EXPECT_EQ((compiled->terms->flags & TERMS_MATCH_EVERYTHING) != 0, everything) << query;
  }
}

TEST(BlockLayout, FirstCharacterTableMarksEachForm) {
  CompiledBlock compiled = Compile(u"Dog \u00e9t\u00e9 \u0416uk");
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  const std::uint8_t* table = compiled->firstCharacters;
  std::vector<int> set;
  for (int c = 0; c < 257; ++c) {
    if (table[c]) set.push_back(c);
  }
  // D and d come from the upper and lower forms of one word. U+00E9 marks 0xE9 only, with no entry
  // for its capital 0xC9, and U+0416 lies above 0xFF and so marks entry 256.
  EXPECT_EQ(set, (std::vector<int>{'D', 'd', 0xE9, 256}));
  EXPECT_FALSE(compiled->terms->flags & TERMS_MATCH_EVERYTHING);
}

TEST(BlockLayout, NowildcardKeepsLeadingStarLiteral) {
  CompiledBlock compiled = Compile(std::string("/NOWILDCARD *x"));
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  // Only the entry for the star itself is set, as it has no other case. Read as a wildcard, it
  // would leave the first character open.
  EXPECT_EQ(std::count(compiled->firstCharacters, compiled->firstCharacters + 257, 1), 1);
  EXPECT_TRUE(compiled->terms->flags & TERMS_SOME_NOWILDCARD);
}

TEST(BlockLayout, QueryWithoutNot) {
  CompiledBlock compiled = Compile(std::string("a b"));
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  EXPECT_EQ(compiled->unitGroups->notScope, nullptr);
  EXPECT_EQ(compiled->nodes->unitMask, kUnitMaskWithoutNot);
  EXPECT_EQ(compiled->nodes->flags, 0x0Fu);
  EXPECT_EQ(compiled->nodes->smallestDistance, 0u);
}

TEST(BlockLayout, NotScopeListsTheNegatedOperators) {
  CompiledBlock compiled = Compile(std::string("a NOT b"));
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  EXPECT_EQ(Postfix(compiled.block), "a b NOT AND");
  CompiledNode* nodes = compiled->nodes->Nodes();
  ScanSlotList* scope = compiled->unitGroups->notScope;
  ASSERT_NE(scope, nullptr);
  ASSERT_EQ(scope->count, 2u);
  // In the postfix order a is node 0, b is 1, NOT is 2 and AND is 3. The scope holds the NOT and
  // the operator above it, but neither term.
  EXPECT_EQ(scope->Slots()[0], &nodes[2].scan.own);
  EXPECT_EQ(scope->Slots()[1], &nodes[3].scan.own);
  // 0x300 is bits 8 and 9; a query without NOT has kUnitMaskWithoutNot here.
  EXPECT_EQ(compiled->nodes->unitMask, 0x300);
  EXPECT_TRUE(compiled->nodes->flags & NODES_HAVE_NOT);
}

TEST(BlockLayout, NotScopeLeavesOperatorsWithoutNotOut) {
  CompiledBlock compiled = Compile(std::string("(a | b) & (c NOT d)"));
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  EXPECT_EQ(Postfix(compiled.block), "a b OR c d NOT AND AND");
  CompiledNode* nodes = compiled->nodes->Nodes();
  ScanSlotList* scope = compiled->unitGroups->notScope;
  ASSERT_EQ(scope->count, 3u);
  // Node 2, the OR, has no NOT below it and is left out. Node 7, the top AND, is listed because
  // its right operand contains one.
  EXPECT_EQ(scope->Slots()[0], &nodes[5].scan.own);
  EXPECT_EQ(scope->Slots()[1], &nodes[6].scan.own);
  EXPECT_EQ(scope->Slots()[2], &nodes[7].scan.own);
}

TEST(BlockLayout, UnitGroupsListEveryNodeOfTheirUnit) {
  CompiledBlock compiled = Compile(std::string("\"a b c\" d"));
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  EXPECT_EQ(Postfix(compiled.block), "a/1@3 b/1@3 OW/1@3 c/1@3 OW/1 d AND");
  CompiledNode* nodes = compiled->nodes->Nodes();
  UnitGroupTable* groups = compiled->unitGroups;
  ASSERT_EQ(groups->unitCount, 2u);
  // Bit 3 is the unit printed as @3 and bit 8 the document, which Postfix leaves unmarked.
  // Together they give 0x108.
  EXPECT_EQ(groups->unitMask, (1u << 3) | (1u << 8));
  UnitGroupEntry* units = groups->Units();
  EXPECT_EQ(units[0].unitBit, 1u << 3);
  EXPECT_EQ(units[1].unitBit, 1u << 8);
  // Nodes 0 to 3 carry @3 and make four slots. The outer OW, node 4, belongs to the surrounding
  // unit, so it is grouped with d and AND.
  ASSERT_EQ(units[0].slots->count, 4u);
  EXPECT_EQ(units[0].slots->Slots()[0], &nodes[0].term->scan);
  EXPECT_EQ(units[0].slots->Slots()[2], &nodes[2].scan.own);
  ASSERT_EQ(units[1].slots->count, 3u);
  EXPECT_EQ(units[1].slots->Slots()[0], &nodes[4].scan.own);
  EXPECT_EQ(units[1].slots->Slots()[1], &nodes[5].term->scan);
  // The last slot list must end before the query text begins, or the two sections would overlap.
  EXPECT_LE(reinterpret_cast<std::uint8_t*>(units[1].slots->Slots() + 3),
            reinterpret_cast<std::uint8_t*>(compiled->text));
}

TEST(BlockLayout, PhraseSetsOrderedWithinAndSmallestDistance) {
  CompiledBlock compiled = Compile(std::string("\"a b\""));
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  EXPECT_TRUE(compiled->nodes->flags & NODES_HAVE_ORDERED_WITHIN);
  EXPECT_EQ(compiled->nodes->smallestDistance, 1u);
}

TEST(BlockLayout, OrderedWithinWithoutDistanceReportsDefault) {
  CompiledBlock compiled = Compile(std::string("a .. b"));
  ASSERT_EQ(compiled.status, QUERY_S_OK);
  EXPECT_EQ(compiled->nodes->smallestDistance, kDefaultOrderedDistance);
  CompiledBlock within = Compile(std::string("/7 a .. /3 b c"));
  ASSERT_EQ(within.status, QUERY_S_OK);
  // With distances 7 and 3 in the query the smaller is reported; the default stands in only where
  // none is given.
  EXPECT_EQ(within->nodes->smallestDistance, 3u);
}

TEST(BlockLayout, OneWordPhraseIsTheBareWord) {
  CompiledBlock phrase = Compile(std::string("x \"a\""), 0x308);
  CompiledBlock bare = Compile(std::string("x a"), 0x308);
  ASSERT_EQ(phrase.status, QUERY_S_OK);
  ASSERT_EQ(bare.status, QUERY_S_OK);
  EXPECT_EQ(Postfix(phrase.block), Postfix(bare.block));
  EXPECT_EQ(phrase->nodes->flags, bare->nodes->flags);
  // A phrase of several words would add TERM_DISTANCE and TERM_PHRASE_WORD to its terms; one word
  // must add neither.
  EXPECT_EQ(Terms(phrase.block)[1]->flags, Terms(bare.block)[1]->flags);
}

struct NodeFlagsCase {
  const char* query;
  // The low nibble is the unit of the index and the higher bits tell which words it holds: 0x308
  // is body and field words by document.
  std::uint16_t level;
  std::uint32_t flags;
  std::uint32_t callerFlags = 0;
};

// GoogleTest finds PrintTo by argument-dependent lookup and names the failing row by its query
// instead of dumping the bytes of the struct.
void PrintTo(const NodeFlagsCase& c, std::ostream* out) {
  *out << c.query;
}

class NodeFlagsTable : public testing::TestWithParam<NodeFlagsCase> {};

TEST_P(NodeFlagsTable, GivesNodeFlags) {
  CompiledBlock compiled =
      Compile(std::string(GetParam().query), GetParam().level, GetParam().callerFlags);
  ASSERT_EQ(compiled.status, QUERY_S_OK) << std::hex << compiled.status;
  EXPECT_EQ(compiled->nodes->flags, GetParam().flags) << std::hex << compiled->nodes->flags;
}

// The top bits can be read off by comparing rows. 0x80000000 asks for the scan, and /NOSCAN
// removes it: 0xD000000F becomes 0x5000000F. 0x10000000 marks an ordered operator, and 0x40000000
// a position or paragraph index whose unit is not the only one used. At 0x303 a plain "a b" gets
// just 0x40000000, while adding /LINE, which is narrower than the paragraph, needs the scan too
// and gives 0xC000000F.
INSTANTIATE_TEST_SUITE_P(
    Flags, NodeFlagsTable,
    testing::Values(
        // Body text, first pages and fields; every scope bit of a plain term.
        NodeFlagsCase{"a", 0, 0x0F}, NodeFlagsCase{"/TEXT_ONLY a", 0, 0x21},
        NodeFlagsCase{"/AUTHOR a", 0, 0x4C}, NodeFlagsCase{"/FIRSTPAGES a", 0, 0x13},
        NodeFlagsCase{"/FILENAME a", 0, 0x00},
        NodeFlagsCase{"a", 0, 0x8000800F, QUERY_SCORE_BY_HITS},
        NodeFlagsCase{"/NOSCAN a", 0, 0x0000800F, QUERY_SCORE_BY_HITS},
        // A position-level index; a distance or an ordered operator needs the scan.
        // Its unit (0) is not the document's, so every query uses another unit.
        NodeFlagsCase{"a b", 0x300, 0x4000000F}, NodeFlagsCase{"/5 a b", 0x300, 0xC000000F},
        NodeFlagsCase{"a .. b", 0x300, 0xD000000F},
        NodeFlagsCase{"/NOSCAN a .. b", 0x300, 0x5000000F},
        // A document-level index: another unit or first pages need the scan.
        NodeFlagsCase{"a b", 0x308, 0x0F}, NodeFlagsCase{"/PARAGRAPH a b", 0x308, 0x8000000F},
        NodeFlagsCase{"/FIRSTPAGES a", 0x308, 0x80000013},
        NodeFlagsCase{"/AUTHOR a", 0x308, 0x8000004C}, NodeFlagsCase{"/AUTHOR a", 0x708, 0x4C},
        NodeFlagsCase{"/TEXT_ONLY a", 0x308, 0x80000021},
        NodeFlagsCase{"/TEXT_ONLY a", 0x108, 0x21},
        // An index whose unit is the paragraph.
        NodeFlagsCase{"/PARAGRAPH a b", 0x303, 0x0F}, NodeFlagsCase{"a b", 0x303, 0x4000000F},
        NodeFlagsCase{"/PARAGRAPH a /LINE b", 0x303, 0xC000000F}));

}  // namespace
