/*
 * Draws a random query as a tree, then writes that tree out as query text, so that both forms
 * carry the same meaning. Generator decides the structure and Writer only the spelling, such as
 * which form of AND to use and where parentheses keep the grouping. Both draw from the caller's
 * random engine, the tree first. PatternMatches, the matcher behind the naive search, also serves
 * here to keep the terms of a phrase or distance group from sharing vocabulary words.
 */
#include "query_model.h"

#include <bitset>

namespace {

using Node = QueryNode;
using Kind = QueryNode::Kind;
using WordSet = std::bitset<64>;

// Not a hard cap: once it is reached no new AND or OR group is started, but groups already begun
// still get their remaining operands.
constexpr int kMostTerms = 7;
// Most distances are short; some reach past the longest document (60 words) and past the
// distance from which a position-level index checks document boundaries itself (32).
constexpr int kLongestDistance = 70;
constexpr int kShortestDistances = 6;

// Gives 0 to below - 1, so `below` must be at least 1.
int Roll(Random& random, int below) {
  return std::uniform_int_distribution<int>(0, below - 1)(random);
}

// Matches the whole word, by recursion. A `*` tries every tail of the word, the empty one last:
// for "c*t" on "cat" it tries "at", fails, then "t" and succeeds.
bool Matches(const char* pattern, const char* word) {
  if (*pattern == '\0') return *word == '\0';
  if (*pattern == '*') {
    for (const char* rest = word;; ++rest) {
      if (Matches(pattern + 1, rest)) return true;
      if (*rest == '\0') return false;
    }
  }
  // The pattern still wants a character here, so a `?` cannot match the end of the word.
  if (*word == '\0') return false;
  if (*pattern != '?' && *pattern != *word) return false;
  return Matches(pattern + 1, word + 1);
}

// Bit k stands for vocabulary word k. The 40 words fit the 64 bits; past 64, set() would throw.
WordSet VocabularyMatches(const std::string& term) {
  WordSet set;
  const std::vector<std::string>& vocabulary = Vocabulary();
  for (std::size_t k = 0; k < vocabulary.size(); ++k) {
    if (PatternMatches(term, vocabulary[k])) set.set(k);
  }
  return set;
}

std::string RandomCase(Random& random, std::string text) {
  const int roll = Roll(random, 6);
  for (char& c : text) {
    // One text in six is all upper case, and one in six has each letter decided by a coin toss.
    // Wildcards pass through unchanged.
    const bool upper = roll == 0 || (roll == 1 && Roll(random, 2) == 0);
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// A vocabulary word, or a pattern made from one, or (rarely) a word found nowhere. A lone `*`
// is left out: on the index of many runs it would OR the lists of some 48000 filler words.
std::string RandomTermText(Random& random) {
  const std::vector<std::string>& vocabulary = Vocabulary();
  const std::string& word =
      vocabulary[static_cast<std::size_t>(Roll(random, static_cast<int>(vocabulary.size())))];
  const int n = static_cast<int>(word.size());
  std::string term;
  // Out of twenty: one word found nowhere, one broad pattern, three prefixes, two endings, two
  // with `?`, one with `*` inside, ten plain words.
  switch (Roll(random, 20)) {
    case 0:
      term = "zebra";
      break;
    case 1:
      term = "c*";
      break;
    case 2:
    case 3:
    case 4:
      // Keeps 1 to n letters, so "ox" gives "o*" or "ox*".
      term = word.substr(0, 1 + static_cast<std::size_t>(Roll(random, n))) + "*";
      break;
    case 5:
    case 6:
      // Starts at letter n - 1 at the latest, so at least one letter follows the `*`.
      term = "*" + word.substr(static_cast<std::size_t>(Roll(random, n)));
      break;
    case 7:
    case 8: {
      term = word;
      term[static_cast<std::size_t>(Roll(random, n))] = '?';
      break;
    }
    case 9: {
      const int cut = Roll(random, n);
      // The letters from cut up to resume give way to the `*`: "stone" with cut 1 and resume 3
      // becomes "s*ne". When the two are equal nothing is dropped and the `*` matches an empty
      // run.
      const int resume = cut + Roll(random, n - cut + 1);
      term = word.substr(0, static_cast<std::size_t>(cut)) + "*" +
             word.substr(static_cast<std::size_t>(resume));
      // Happens when cut is 0 and resume is n, which drops the whole word.
      if (term == "*") term = word + "*";
      break;
    }
    default:
      term = word;
  }
  return RandomCase(random, term);
}

std::unique_ptr<Node> MakeTerm(std::string text) {
  auto node = std::make_unique<Node>();
  node->kind = Kind::kTerm;
  node->term = std::move(text);
  return node;
}

// A term none of whose vocabulary words is in `taken`; the words it matches join `taken`.
std::unique_ptr<Node> DisjointTerm(Random& random, WordSet* taken) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string text = RandomTermText(random);
    const WordSet words = VocabularyMatches(text);
    // After "cat*" has taken cat, cattle and catalog, "c?t" is drawn again because it matches cat.
    // A term that matches no vocabulary word always passes.
    if ((words & *taken).any()) continue;
    *taken |= words;
    return MakeTerm(std::move(text));
  }
  return MakeTerm("zebra");  // found nowhere, so it shares no word with anything
}

// A term, or a phrase of two or three words; disjoint from `taken`.
std::unique_ptr<Node> ProximityOperand(Random& random, WordSet* taken, int* terms) {
  // Two times in three a single term. Either way the terms are added to the caller's count, which
  // MakeTerm does not do.
  if (Roll(random, 3) != 0) {
    ++*terms;
    return DisjointTerm(random, taken);
  }
  auto phrase = std::make_unique<Node>();
  phrase->kind = Kind::kPhrase;
  const int words = 2 + Roll(random, 2);
  for (int w = 0; w < words; ++w) phrase->children.push_back(DisjointTerm(random, taken));
  *terms += words;
  return phrase;
}

// Expression and Operand call each other; the depth passed down and the running count in terms_
// keep the tree small.
class Generator {
 public:
  explicit Generator(Random& random) : random_(random) {}

  std::unique_ptr<Node> Expression(int depth) {
    const int roll = Roll(random_, 10);
    // From depth 3 on, only a NOT in Operand still recurses. It comes up 3 times in 20, so chains
    // of NOT stay short without a fixed limit.
    if (depth >= 3 || terms_ >= kMostTerms || roll < 3) return Operand(depth);
    auto node = std::make_unique<Node>();
    node->kind = roll < 7 ? Kind::kAnd : Kind::kOr;
    const int operands = 2 + Roll(random_, 2);
    for (int k = 0; k < operands; ++k) node->children.push_back(Operand(depth + 1));
    return node;
  }

 private:
  std::unique_ptr<Node> Operand(int depth) {
    const int roll = Roll(random_, 20);
    if (roll < 3) {
      auto node = std::make_unique<Node>();
      node->kind = Kind::kNot;
      node->children.push_back(roll == 0 && depth < 3 ? Expression(depth + 1) : Operand(depth + 1));
      return node;
    }
    if (roll < 7) return Proximity();
    if (roll < 9) {
      // Starts empty, since only the words within this one phrase must differ.
      WordSet taken;
      return ProximityOperand(random_, &taken, &terms_);
    }
    // When the depth or the term count forbids a group, these rolls fall through to a plain term.
    if (roll < 11 && depth < 3 && terms_ < kMostTerms) return Expression(depth + 1);
    ++terms_;
    return MakeTerm(RandomTermText(random_));
  }

  std::unique_ptr<Node> Proximity() {
    auto node = std::make_unique<Node>();
    const int roll = Roll(random_, 4);
    node->kind = roll == 0 ? Kind::kWithin : Kind::kOrdered;
    // `..` without a distance, or with one; AND always with one.
    if (node->kind == Kind::kWithin || roll == 1 || roll == 2) {
      // One distance in three reaches up to the longest, the others stay at 6 or less. The 1 +
      // keeps 0 free, because 0 means no switch is written. The ordered case with roll 3 skips
      // this and keeps 0.
      node->distance = Roll(random_, 3) == 0 ? 1 + Roll(random_, kLongestDistance)
                                             : 1 + Roll(random_, kShortestDistances);
    }
    // Shared by both operands, so that no vocabulary word can match on the left and on the right.
    WordSet taken;
    node->children.push_back(ProximityOperand(random_, &taken, &terms_));
    node->children.push_back(ProximityOperand(random_, &taken, &terms_));
    return node;
  }

  Random& random_;
  int terms_ = 0;
};

const char* Pick(Random& random, const std::vector<const char*>& choices) {
  return choices[static_cast<std::size_t>(Roll(random, static_cast<int>(choices.size())))];
}

bool IsGroup(const Node& node) {
  return node.kind == Kind::kAnd || node.kind == Kind::kOr;
}

// Parentheses follow the tree, not the precedence of the operators, so the parser must read back
// the same grouping. A distance group always writes its own pair.
class Writer {
 public:
  explicit Writer(Random& random) : random_(random) {}

  std::string Write(const Node& node) {
    switch (node.kind) {
      case Kind::kTerm:
        return node.term;
      case Kind::kPhrase: {
        std::string text = "\"";
        for (std::size_t k = 0; k < node.children.size(); ++k) {
          if (k != 0) text += ' ';
          text += node.children[k]->term;
        }
        return text + "\"";
      }
      case Kind::kOrdered:
        // With distance 5 this can give "(/5 cat .. dog)"; with 0 there is no switch.
        return "(" + DistanceSwitch(node.distance) + Write(*node.children[0]) + " .. " +
               Write(*node.children[1]) + ")";
      case Kind::kWithin:
        return "(" + DistanceSwitch(node.distance) + Write(*node.children[0]) +
               Pick(random_, {" ", " & ", " AND "}) + Write(*node.children[1]) + ")";
      case Kind::kNot: {
        const Node& operand = *node.children[0];
        // A NOT right after a NOT would be read as a term: the inner one gets parentheses.
        const bool grouped = IsGroup(operand) || operand.kind == Kind::kNot;
        const std::string inner = grouped ? "(" + Write(operand) + ")" : Write(operand);
        return Pick(random_, {"NOT ", "not ", "!", "! "}) + inner;
      }
      case Kind::kAnd:
      case Kind::kOr: {
        std::string text;
        for (std::size_t k = 0; k < node.children.size(); ++k) {
          if (k != 0) {
            // A bare blank also means AND, so "cat dog" and "cat & dog" are the same query.
            text += node.kind == Kind::kAnd ? Pick(random_, {" ", " & ", " AND ", " and "})
                                            : Pick(random_, {" | ", " OR ", " or ", "|"});
          }
          const Node& child = *node.children[k];
          // A group inside a group gets parentheses even when both are of the same kind, as in
          // "cat & (dog & ox)".
          text += IsGroup(child) ? "(" + Write(child) + ")" : Write(child);
        }
        return text;
      }
    }
    return {};
  }

 private:
  std::string DistanceSwitch(int distance) {
    if (distance == 0) return {};
    const std::string n = std::to_string(distance);
    return std::string(Pick(random_, {"/WITHIN=", "/within = ", "/"})) + n + " ";
  }

  Random& random_;
};

// Looks below NOT, AND and OR too, and stops at the first phrase or distance group.
bool HasProximity(const Node& node) {
  if (node.kind == Kind::kPhrase || node.kind == Kind::kOrdered || node.kind == Kind::kWithin) {
    return true;
  }
  for (const auto& child : node.children) {
    if (HasProximity(*child)) return true;
  }
  return false;
}

}  // namespace

bool PatternMatches(const std::string& pattern, const std::string& word) {
  // Both sides are folded, so the case of either is ignored. The lowered copies live until the
  // call returns, which keeps the pointers valid.
  return Matches(Lowered(pattern).c_str(), Lowered(word).c_str());
}

RandomQuery MakeRandomQuery(Random& random) {
  Generator generator(random);
  RandomQuery query;
  query.root = generator.Expression(0);
  query.text = Writer(random).Write(*query.root);
  query.hasProximity = HasProximity(*query.root);
  return query;
}
