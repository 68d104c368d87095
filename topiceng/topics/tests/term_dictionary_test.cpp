// The term dictionary: one entry per base form however the texts branch, counters by the kind
// of node, surface variants in order of first appearance, and a teardown that does not recurse.
#include <memory>
#include <string>
#include <vector>

#include "tree_fixture.h"

namespace tree_test {
namespace {

using TermDictionary = Tree;

TopicNode NodeOfKind(std::uint8_t kind) {
  TopicNode node;
  node.kind = kind;
  return node;
}

TEST_F(TermDictionary, FindsEachBaseFormOnceAndCountsItsKinds) {
  TopicNode head = NodeOfKind(NODE_HEAD);
  TopicNode laterHead = NodeOfKind(NODE_HEAD);
  TopicNode pre = NodeOfKind(NODE_PRE);
  TopicNode post = NodeOfKind(NODE_POST);
  TopicNode joined = NodeOfKind(NODE_JOINED_POST);

  // Texts that share a prefix, end inside another, and branch lower and higher.
  const std::vector<std::string> texts = {"dog", "do", "dot", "cat", "dogs", "", "zebra"};
  std::vector<TermEntry*> entries;
  for (const std::string& text : texts) {
    entries.push_back(builder.LookupTerm(pre, text, 0));
    ASSERT_NE(entries.back(), nullptr) << text;
    EXPECT_EQ(entries.back()->baseForm, text);
  }
  for (std::size_t k = 0; k < texts.size(); ++k) {
    EXPECT_EQ(builder.LookupTerm(post, texts[k], 0), entries[k]) << texts[k];
  }
  EXPECT_EQ(record.dictionaryRoot, builder.dictionary.get());

  TermEntry* dog = entries[0];
  EXPECT_EQ(builder.LookupTerm(head, "dog", 0), dog);
  EXPECT_EQ(builder.LookupTerm(laterHead, "dog", 0), dog);
  EXPECT_EQ(builder.LookupTerm(joined, "dog", 0), dog);
  EXPECT_EQ(dog->firstHead, &head);
  EXPECT_EQ(dog->headCount, 2);
  EXPECT_EQ(dog->preCount, 1);
  EXPECT_EQ(dog->otherCount, 2);
  // A new entry starts with its first occurrence counted.
  TermEntry* fox = builder.LookupTerm(laterHead, "fox", 0);
  EXPECT_EQ(fox->headCount, 1);
  EXPECT_EQ(fox->firstHead, &laterHead);

  builder.FreeTree();
  EXPECT_EQ(builder.dictionary, nullptr);
  EXPECT_EQ(record.dictionaryRoot, nullptr);
}

TEST_F(TermDictionary, VariantsAreCountedByExactText) {
  TopicNode node = NodeOfKind(NODE_HEAD);
  node.term = builder.LookupTerm(node, "dog", 0);
  const std::vector<std::string> surfaces = {"dogs", "Dog", "dogs", "dog", "Dog", "dogs"};
  for (const std::string& surface : surfaces) {
    TermVariant* variant = builder.AddVariant(node, surface);
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->text, surface);
  }
  std::vector<std::string> texts;
  std::vector<int> counts;
  for (const TermVariant& v : node.term->variants) {
    texts.push_back(v.text);
    counts.push_back(v.count);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"dogs", "Dog", "dog"}));
  EXPECT_EQ(counts, (std::vector<int>{3, 2, 1}));
}

TEST_F(TermDictionary, DeepTreeIsTakenApartWithoutRecursion) {
  // Far deeper than any stack would hold one frame per node, through every kind of link.
  constexpr int kDepth = 300000;
  auto root = std::make_unique<DictionaryNode>();
  DictionaryNode* at = root.get();
  for (int k = 0; k < kDepth; ++k) {
    std::unique_ptr<DictionaryNode>& link = k % 3 == 0   ? at->lower
                                            : k % 3 == 1 ? at->equal
                                                         : at->higher;
    link = std::make_unique<DictionaryNode>();
    at = link.get();
    // A side branch below each node of the chain.
    (k % 3 == 0 ? at->higher : at->lower) = std::make_unique<DictionaryNode>();
  }
  at->entry = std::make_unique<TermEntry>();
  root.reset();
  SUCCEED();
}

}  // namespace
}  // namespace tree_test
