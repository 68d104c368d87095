// The display texts chosen after ranking and the reference statistics behind them: a topic
// shows the occurrence that agrees with most of its occurrences, a possessive name its base
// form, and a modifier its commonest text.
#include <string>
#include <vector>

#include "tree_fixture.h"

namespace tree_test {
namespace {

// One reference to be built; the defaults let a case give just the text and the flags it is about.
struct Occurrence {
  std::string text;
  TermFlags flags{};
  TermFlags2 flags2{};
  TermFlags3 flags3{};
};

// Builds nodes straight from the builder's pools instead of through AddCandidate, so that a test
// can set flags, texts and order freely.
class DisplayTexts : public Tree {
 protected:
  // A node of the dictionary's term `base` with one reference per occurrence, in list order.
  TopicNode* Node(const std::string& base, std::uint8_t kind,
                  const std::vector<Occurrence>& occurrences) {
    TopicNode* node = builder.NewNode();
    node->kind = kind;
    node->term = builder.LookupTerm(*node, base, 0);
    // Appends at the tail, so the references keep the order given, whereas inserted candidates
    // stand newest first. The tie cases rely on this order.
    TermRef** tail = &node->references;
    for (const Occurrence& o : occurrences) {
      TermRef* ref = builder.NewRef();
      ref->flags = o.flags;
      ref->flags2 = o.flags2;
      ref->flags3 = o.flags3;
      ref->variant = builder.AddVariant(*node, o.text);
      *tail = ref;
      tail = &ref->nextOfNode;
      // Must match the length of the list, as ReferencePercent works from count.
      ++node->count;
    }
    return node;
  }
  // A top-level node: the tree frees it.
  TopicNode* Topic(const std::string& base, const std::vector<Occurrence>& occurrences) {
    TopicNode* node = Node(base, NODE_HEAD, occurrences);
    // Pushed in front, so a second topic would stand before the first.
    node->next = record.topicRoot;
    record.topicRoot = node;
    return node;
  }
};

TEST_F(DisplayTexts, TopicShowsTheOccurrenceThatAgreesWithMost) {
  const TermFlags plural = TF_SINGULAR;
  const TermFlags singular = TF_PLURAL;
  struct Case {
    const char* why;
    std::vector<Occurrence> occurrences;
    const char* text;
  };
  // Number and letter case are voted on separately. In the five-word case the plural leads 3 to 2
  // and lower case wins its 2 to 2 tie, but no plural is in lower case, so the first plural,
  // "Dogs", is shown. In the spelling case the winner is second in the list: the flag
  // TF_ADVICE_8000000 decides, not the position.
  const std::vector<Case> cases = {
      {"plural and lower case",
       {{"Dog", singular | TF_CAPITALISED},
        {"dogs", plural | TF_LOWER},
        {"dogs", plural | TF_LOWER}},
       "dogs"},
      {"lower case wins a tie of cases", {{"APPLE", TF_CAPITALS}, {"apple", TF_LOWER}}, "apple"},
      {"a capital initial wins a tie with capitals",
       {{"APPLE", TF_CAPITALS}, {"Apple", TF_CAPITALISED}},
       "Apple"},
      {"the first spelling wins a tie",
       {{"colour", TF_ADVICE_4000000}, {"color", TF_ADVICE_8000000}},
       "color"},
      {"none agrees with all: the first that agrees in number",
       {{"dog", singular | TF_LOWER},
        {"Dogs", plural | TF_CAPITALISED},
        {"DOGS", plural | TF_CAPITALS},
        {"dog", singular | TF_LOWER},
        {"Dogs", plural | TF_CAPITALISED}},
       "Dogs"},
      {"a tie in number goes to the singular",
       {{"Dogs", plural | TF_CAPITALISED}, {"DOG", singular | TF_CAPITALS}},
       "DOG"},
      {"nothing to choose: the first", {{"Dog", TF_NOUN}, {"dog", TF_NOUN}}, "Dog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    builder.FreeTree();
    TopicNode* node = Topic("dog", c.occurrences);
    builder.ChooseDisplayTexts(Root());
    EXPECT_STREQ(node->text, c.text);
  }
}

TEST_F(DisplayTexts, PossessiveNameShowsItsBaseForm) {
  struct Case {
    const char* base;
    const char* written;
    TermFlags flags;
    const char* text;
    const char* variant;  // the written text afterwards
  };
  // The written variant itself may change: "Jones'" loses its apostrophe there, whereas "Smith's"
  // keeps its ending and just the shown text is cut. Without TF_NAME both stay as written.
  const Case cases[] = {
      {"jones", "Jones'", TF_NAME, "Jones", "Jones"},
      {"smith's", "Smith's", TF_NAME, "Smith", "Smith's"},
      {"jones'", "jones'", TF_NAME, "jones'", "jones"},  // the same initial: base kept
      {"jones", "Jones'", TermFlags{}, "Jones'", "Jones'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    builder.FreeTree();
    TopicNode* node = Topic(c.base, {{c.written, c.flags}});
    builder.ChooseDisplayTexts(Root());
    EXPECT_STREQ(node->text, c.text);
    EXPECT_EQ(node->references->variant->text, c.variant);
  }
}

TEST_F(DisplayTexts, ModifiersShowTheirCommonestText) {
  TopicNode* dog = Topic("dog", {{"dog"}});
  // "red" occurs twice in four and beats "Red" and "RED" with one each.
  TopicNode* red = Node("red", NODE_PRE, {{"Red"}, {"red"}, {"RED"}, {"red"}});
  TopicNode* big = Node("big", NODE_PRE, {{"Big"}, {"big"}});  // a tie: the first seen
  // With no reference to choose from, the node falls back to its dictionary term, "old".
  TopicNode* bare = Node("old", NODE_PRE, {});
  dog->pre = red;
  red->next = big;
  big->next = bare;
  // The parent's very text wins over a commoner one.
  TopicNode* again = Node("dog", NODE_POST, {{"dogs"}, {"dogs"}, {"dog"}});
  dog->post = again;
  // Past ten distinct texts nothing more is counted.
  std::vector<Occurrence> many;
  for (char c = 'a'; c <= 'k'; ++c) many.push_back({std::string(1, c)});
  many.push_back({"k"});
  many.push_back({"k"});
  // "k" occurs three times but is the eleventh distinct text, so it is never counted. The ten
  // others tie at one each and the first, "a", is shown.
  TopicNode* wide = Node("wide", NODE_PRE, many);
  red->pre = wide;

  builder.ChooseDisplayTexts(Root());
  EXPECT_EQ(Shape(Root()), "dog(red(a) Big old)[dog]");
  // Compares pointers: the modifier takes over the parent's text itself, although "dogs" is
  // commoner.
  EXPECT_EQ(again->text, dog->text);
}

TEST_F(DisplayTexts, BackLinksFollowWholeChains) {
  TopicNode* head = Topic("dog", {{"dog"}});
  TopicNode* red = Node("red", NODE_PRE, {{"red"}});
  TopicNode* big = Node("big", NODE_PRE, {{"big"}});
  head->pre = red;
  red->pre = big;
  head->references->chain = red->references;
  red->references->chain = big->references;
  // One call on the head must follow the chain to its end: "red" links back to "dog" and "big" to
  // "red".
  builder.LinkBackReferences(*head);
  EXPECT_EQ(red->references->backLink, head->references);
  EXPECT_EQ(big->references->backLink, red->references);
}

TEST_F(DisplayTexts, ReferenceStatisticsReadTheChosenFlagWord) {
  TopicNode* node = Topic("dog", {{"a", TF_NAME, TF2_STREET, TF3_SCAN_1},
                                  {"b", TF_NAME | TF_NOUN, TermFlags2{}, TF3_SCAN_2},
                                  {"c", TF_NOUN, TF2_STREET, TermFlags3{}}});
  struct Case {
    std::uint32_t mask;
    int which;
    std::int16_t percent;
  };
  // The second number picks the flag word: 0 for flags, 1 for flags2, 2 for flags3, and any other
  // gives 0. A reference matches if it has at least one bit of the mask, so name or noun gives 3
  // of 3. Percentages are cut, not rounded: 2 of 3 is 66.
  const Case cases[] = {
      {TF_NAME.Bits(), 0, 66},    {TF_NAME.Bits() | TF_NOUN.Bits(), 0, 100},
      {TF2_STREET.Bits(), 1, 66}, {TF3_SCAN_1.Bits(), 2, 33},
      {TF3_SCAN_1.Bits(), 1, 0},  {TF2_STREET.Bits(), 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(builder.ReferencePercent(*node, c.mask, c.which), c.percent)
        << c.mask << " in word " << c.which;
  }
  EXPECT_EQ(builder.FirstReferenceWith(*node, TF_NOUN)->variant->text, "b");
  EXPECT_EQ(builder.FirstReferenceWith(*node, TF_VERB), nullptr);
  // A node that counts nothing must give 0 rather than divide by zero.
  node->count = 0;
  EXPECT_EQ(builder.ReferencePercent(*node, TF_NAME.Bits(), 0), 0);
  // Brings the count back in line with the three references still in the list.
  node->count = 3;
}

}  // namespace
}  // namespace tree_test
