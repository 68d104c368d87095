/*
 * Walks the query tree anew for each document, with no index and nothing kept between documents.
 * NOT, AND and OR combine the yes or no of their operands by recursion, while terms, phrases and
 * distance groups go through lists of word spans. A distance group compares every span of its left
 * operand with every span of its right one. Spans can read only terms and phrases, so those are
 * the only operands a distance group may have.
 */
#include "naive_search.h"

#include <algorithm>
#include <utility>

namespace {

using Kind = QueryNode::Kind;
// Word numbers from 0, first and last word of a match.
using Span = std::pair<int, int>;

std::vector<Span> TermSpans(const std::string& term, const std::vector<std::string>& words) {
  std::vector<Span> spans;
  for (int k = 0; k < static_cast<int>(words.size()); ++k) {
    if (PatternMatches(term, words[static_cast<std::size_t>(k)])) spans.emplace_back(k, k);
  }
  return spans;
}

// Tries each start that leaves room for the whole phrase: two words in a document of five start at
// 0 to 3. A phrase longer than the document gives no span.
std::vector<Span> PhraseSpans(const QueryNode& phrase, const std::vector<std::string>& words) {
  std::vector<Span> spans;
  const int length = static_cast<int>(phrase.children.size());
  for (int start = 0; start + length <= static_cast<int>(words.size()); ++start) {
    bool all = true;
    for (int k = 0; k < length && all; ++k) {
      all = PatternMatches(phrase.children[static_cast<std::size_t>(k)]->term,
                           words[static_cast<std::size_t>(start) + static_cast<std::size_t>(k)]);
    }
    if (all) spans.emplace_back(start, start + length - 1);
  }
  return spans;
}

std::vector<Span> Spans(const QueryNode& node, const std::vector<std::string>& words) {
  return node.kind == Kind::kPhrase ? PhraseSpans(node, words) : TermSpans(node.term, words);
}

// The distance runs from the last word of the left span to the first of the right, so neighbours
// are 1 apart. A left span ending at 4 and a right one starting at 7 match from distance 3 on;
// overlapping spans never do.
bool OrderedWithin(const std::vector<Span>& left, const std::vector<Span>& right, int distance) {
  for (const Span& l : left) {
    for (const Span& r : right) {
      if (r.first > l.second && r.first - l.second <= distance) return true;
    }
  }
  return false;
}

bool Within(const std::vector<Span>& left, const std::vector<Span>& right, int distance) {
  for (const Span& l : left) {
    for (const Span& r : right) {
      // Later start minus earlier end, the same whichever span comes first: (2,3) and (6,6) give 6
      // - 3 = 3. Overlapping spans give 0 or less and so pass any distance from 0 up.
      const int gap = std::max(l.first, r.first) - std::min(l.second, r.second);
      if (gap <= distance) return true;
    }
  }
  return false;
}

}  // namespace

bool NaiveMatches(const QueryNode& query, const std::vector<std::string>& words) {
  switch (query.kind) {
    case Kind::kTerm:
    case Kind::kPhrase:
      return !Spans(query, words).empty();
    case Kind::kOrdered:
      // A distance of 0 stands for the default here, but kWithin below takes its distance as it
      // is.
      return OrderedWithin(Spans(*query.children[0], words), Spans(*query.children[1], words),
                           query.distance == 0 ? kDefaultOrderedDistance : query.distance);
    case Kind::kWithin:
      return Within(Spans(*query.children[0], words), Spans(*query.children[1], words),
                    query.distance);
    case Kind::kNot:
      return !NaiveMatches(*query.children[0], words);
    case Kind::kAnd:
      return std::all_of(query.children.begin(), query.children.end(),
                         [&](const auto& child) { return NaiveMatches(*child, words); });
    case Kind::kOr:
      return std::any_of(query.children.begin(), query.children.end(),
                         [&](const auto& child) { return NaiveMatches(*child, words); });
  }
  return false;
}

// Documents that share a name count as one result, and the pointers must not be null.
std::set<std::string> NaiveSearch(const QueryNode& query,
                                  const std::vector<const ProseDocument*>& documents) {
  std::set<std::string> found;
  for (const ProseDocument* document : documents) {
    if (NaiveMatches(query, document->words)) found.insert(document->name);
  }
  return found;
}
