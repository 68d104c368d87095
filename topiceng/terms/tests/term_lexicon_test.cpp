// The term features that read a real lexicon: the merging of pre-modifiers through linked
// entries (the small English lexicon of the word lookup's tests links "go" to "went" and
// "gone"), and the possessive apostrophe, which depends on the lemmas of the word.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lookup_fixture.h"
#include "terms/term_features.h"
#include "topics/topic_tree.h"

namespace term_test {
namespace {

struct PreModifier {
  TopicNode node;
  TermRef ref;
  PreModifier(const char* text, std::int32_t offset, TermFlags flags) {
    node.kind = NODE_PRE;
    node.text = text;
    node.count = 1;
    node.references = &ref;
    ref.offset = offset;
    ref.flags = flags;
  }
};

struct NameHead {
  TopicNode node;
  TermRef ref;
  explicit NameHead(TopicNode* pre) {
    node.kind = NODE_HEAD;
    node.text = "station";
    node.count = 1;
    node.references = &ref;
    node.pre = pre;
    ref.flags = TF_NAME;
  }
};

TEST(LinkedEntries, PreModifierNamedByALinkedEntryIsAbsorbed) {
  lookup_test::LookupEngine engine;
  TermLinker linker{engine.analyzer};

  // "Went" (compared without case) is a linked entry of "go": it takes go's reference, which
  // comes first by offset and loses the mark that asked for the lookup.
  PreModifier went("Went", 30, TermFlags{});
  PreModifier go("go", 20, TF_LINKED_MODIFIER);
  went.node.next = &go.node;
  NameHead head(&went.node);
  MergePreModifiers(linker, &head.node);
  EXPECT_EQ(went.node.count, 2);
  ASSERT_EQ(went.node.references, &go.ref);
  EXPECT_EQ(go.ref.nextOfNode, &went.ref);
  EXPECT_FALSE(go.ref.flags.Has(TF_LINKED_MODIFIER));
  EXPECT_EQ(go.node.count, 0);
  EXPECT_EQ(go.node.references, nullptr);

  // Without the mark, or when no other pre-modifier is a linked entry, nothing moves.
  for (const auto& [text, flags] : {std::pair{"go", TermFlags{}}, {"walk", TF_LINKED_MODIFIER}}) {
    PreModifier other("went", 30, TermFlags{});
    PreModifier r(text, 20, flags);
    other.node.next = &r.node;
    NameHead again(&other.node);
    MergePreModifiers(linker, &again.node);
    EXPECT_EQ(other.node.count, 1) << text;
    EXPECT_EQ(r.node.references, &r.ref) << text;
  }
}

TEST(LinkedEntries, ApostropheAfterSStaysWhenALemmaDoesNotEndInS) {
  lookup_test::LookupEngine engine;
  engine.First("The bosses' cars and the doors' handles.");
  TermLinker linker{engine.analyzer};
  linker.Open();
  const auto textOf = [&](const char* word) {
    for (int i = linker.First().Index(); i < linker.Count(); ++i) {
      if (std::strcmp(linker.At(i)->text, word) == 0) {
        std::string text = word;
        RemovePossessiveEnding(linker, text, linker.At(i));
        return text;
      }
    }
    ADD_FAILURE() << "no token " << word;
    return std::string();
  };
  EXPECT_EQ(textOf("bosses'"), "bosses");  // its lemma ends in 's'
  EXPECT_EQ(textOf("doors'"), "doors'");   // its lemma "door" does not
}

}  // namespace
}  // namespace term_test
