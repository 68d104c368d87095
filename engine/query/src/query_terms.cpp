// The parser's terms and nodes: each term becomes a record and a node, and each operator a node,
// with what the target index can answer for them.
#include <algorithm>

#include "query_parser.h"

namespace query_grammar {
namespace {

// Term marker characters written before a term, and the lookup flags they set.
std::uint32_t MarkerFlag(char16_t c) {
  switch (c) {
    case 0x80:
      return TERM_MARKER_80;
    case 0x81:
      return TERM_MARKER_81;
    case 0x82:
      return TERM_MARKER_82;
    case 0x83:
      return TERM_MARKER_83;
    case 0x84:
      return TERM_MARKER_84;
    case 0x85:
      return TERM_MARKER_85;
    case 0x90:
      return TERM_MARKER_90;
    case 0x91:
      return TERM_MARKER_91;
    default:
      return 0;
  }
}
// Every character of the markers' range counts as one, flag or not.
constexpr char16_t kFirstMarker = 0x80;
constexpr char16_t kLastMarker = 0x91;
bool IsMarker(char16_t c) {
  return c >= kFirstMarker && c <= kLastMarker;
}

}  // namespace

// term := { marker } token, stripped of punctuation at both ends
bool QueryParser::AddTermNode() {
  while (IsMarker(reader_.Peek())) {
    options_ |= MarkerFlag(reader_.Peek());
    reader_.Skip();
  }
  ReadToken(0);
  // A term is required here, so the end of the text becomes the parse's error.
  if (reader_.ReaderFailed()) return Fail(reader_.TakeStatus());
  if (Failed()) return false;

  const std::u16string& token = reader_.Token();
  std::size_t first = 0;
  std::size_t end = token.size();
  // Takes at most one character from each end per pass until a pass changes nothing. The second
  // `first < end` matters for a single strippable character, which the first test has just
  // removed.
  for (bool changed = true; changed && first < end;) {
    changed = false;
    if (IsStrippable(token[first])) {
      ++first;
      changed = true;
    }
    if (first < end && IsStrippable(token[end - 1])) {
      --end;
      changed = true;
    }
  }
  // A token of punctuation alone leaves nothing, and so does an empty token where a stop follows
  // at once.
  if (first == end) return Fail(QUERY_E_EMPTY_TERM);
  // Counted before the modes part, because Run uses the count to tell a query without terms from
  // one that breaks off later.
  ++termsRead_;

  if (Checking()) {
    // Points into the text itself, moved on by the stripped characters, so the listener can work
    // out the term's offset from the start pointer it also gets.
    const char16_t* inText = reader_.Start() + reader_.LastTokenStart() + first;
    // Without a listener a check still validates the grammar.
    if (listener_ == nullptr) return true;
    status_ = listener_->AddTerm(reader_.Start(), inText, static_cast<std::uint32_t>(end - first),
                                 (parseFlags_ & PF_IN_PHRASE) != 0);
    // Other success codes from the listener become plain success, while a failure code ends the
    // parse and is returned as it is.
    if (SUCCEEDED(status_)) status_ = QUERY_S_OK;
    return !Failed();
  }
  std::u16string term = token.substr(first, end - first);
  // Phrase words stay as typed. Elsewhere prefix mode turns "cat" into "cat*" and leaves "cat*"
  // alone, and partial-word mode gives "*cat*".
  if ((parseFlags_ & kPrefixOrPartial) && !(parseFlags_ & PF_IN_PHRASE) &&
      !(options_ & OPT_NOWILDCARD)) {
    if (parseFlags_ & PF_PARTIAL_WORD) term.insert(term.begin(), u'*');
    if ((parseFlags_ & PF_PREFIX) && term.back() != u'*') term.push_back(u'*');
  }
  return RecordTerm(std::move(term));
}

bool QueryParser::RecordTerm(std::u16string term) {
  // Term numbers stay below the operator nodes' marker.
  if (query_.terms.size() + 1 >= kOperatorTermNumber) return Fail(QUERY_E_OUT_OF_MEMORY);
  if (fieldNumber_ == kNamedFieldNumber && (options_ & OPT_FIELD)) {
    // The name with its marks counts towards the 511 characters, and what exceeds them is cut from
    // the end of the term.
    term.insert(0, inlineFieldName_);
    if (term.size() > kMaxTokenLength) term.resize(kMaxTokenLength);
  }
  PendingTerm record;
  // With the initial options "Cat" gives formA "cat", formB "CAT" and formC "cat". Under
  // OPT_EXACT_CASE formB stays empty, and without OPT_NOCASE formA keeps the typed case.
  record.formA = (options_ & OPT_NOCASE) ? Lower(term) : term;
  record.formB = (options_ & OPT_EXACT_CASE) ? std::u16string() : Upper(term);
  record.formC = Lower(term);

  std::uint32_t flags = options_;
  bool wildcard = false;
  // In this mode '*' and '?' are ordinary characters, so neither is looked for and the term is
  // flagged as having no wildcard.
  if (options_ & OPT_NOWILDCARD) {
    query_.termKinds |= KIND_NOWILDCARD;
  } else {
    if (record.formA.find(u'?') != std::u16string::npos) flags |= TERM_HAS_QUESTION;
    if (record.formA.find(u'*') != std::u16string::npos) flags |= TERM_HAS_STAR;
    wildcard = (flags & (TERM_HAS_QUESTION | TERM_HAS_STAR)) != 0;
  }
  if (wildcard) {
    flags &= ~TERM_NO_WILDCARD;
  } else {
    flags |= TERM_NO_WILDCARD;
  }
  if ((scope_ & SCOPE_BODY) && !(scope_ & SCOPE_FIELDS)) flags |= TERM_BODY_ONLY;
  if (parseFlags_ & PF_IN_PHRASE) flags |= TERM_PHRASE_WORD;
  // The summary field has a flag of its own in place of TERM_FIELD, so CheckTermAgainstIndex does
  // not treat such a term as a field term.
  if ((options_ & OPT_FIELD) && fieldNumber_ == kSummaryFieldNumber) {
    flags = (flags & ~TERM_FIELD) | TERM_SUMMARY_FIELD;
    query_.termKinds |= KIND_SUMMARY_FIELD;
  } else {
    query_.termKinds |= KIND_OTHER;
  }
  if (options_ & OPT_FIELD) record.fieldNumber = fieldNumber_;
  record.flags = flags;
  record.firstPages = firstPages_;
  // termKinds gathers over all terms, so a query that mixes both kinds ends up with both bits.
  query_.termKinds |= firstPages_ ? KIND_FIRST_PAGES : KIND_NOT_FIRST_PAGES;
  query_.terms.push_back(std::move(record));

  std::uint32_t& nodeFlags = query_.nodeFlags;
  nodeFlags = (nodeFlags | (scope_ & SCOPE_ALL)) & ~NODES_NO_TERM;
  if (!firstPages_) nodeFlags &= ~NODES_ALL_FIRST_PAGES;
  // Each test clears a flag that this term disproves. SCOPE_BODY alone keeps body-only and clears
  // fields-only; SCOPE_ALL clears both.
  if (scope_ & (SCOPE_FIRST_PAGES | SCOPE_FIELDS)) nodeFlags &= ~NODES_ALL_BODY_ONLY;
  if (scope_ & (SCOPE_BODY | SCOPE_FIRST_PAGES)) nodeFlags &= ~NODES_ALL_FIELDS_ONLY;
  if (scope_ == 0) nodeFlags &= ~(NODES_ALL_BODY_ONLY | NODES_ALL_FIELDS_ONLY);

  PendingNode node;
  // The record is already in the list, so numbers start at 1 and term n is terms[n - 1].
  node.termNumber = static_cast<std::uint32_t>(query_.terms.size());
  node.distance = distance_;
  node.unit = currentUnit_;
  if (distance_ != 0) parseFlags_ |= PF_TERM_WITH_DISTANCE;
  query_.nodes.push_back(node);
  lastNodeUnit_ = currentUnit_;
  // The distance is passed as 0, so a distance set for the term does not by itself call for a text
  // scan here; the operator nodes bring their own.
  CheckNodeUnit(QueryOperator::kTerm, currentUnit_, 0);
  CheckTermAgainstIndex(query_.terms.back());
  return !Failed();
}

// What the target index can answer for this term alone.
void QueryParser::CheckTermAgainstIndex(const PendingTerm& term) {
  if (levelCode_ == 0) return;
  std::uint32_t& nodeFlags = query_.nodeFlags;
  if (term.firstPages) nodeFlags |= NODES_NEED_TEXT_SCAN;
  // Field terms need the second unit kind: without it the query fails, and without its level 2 it
  // needs a text scan. File name terms fail on an index with either kind, and the remaining terms
  // need the first.
  if ((term.flags & TERM_FIELD) && term.fieldNumber != kSummaryFieldNumber) {
    if (!(levelCode_ & LEVEL_SECOND_UNIT_KIND)) {
      nodeFlags |= NODES_NEED_TEXT_SCAN;
      status_ = QUERY_E_NO_FIELD_WORDS;
    } else if (!(levelCode_ & LEVEL_SECOND_KIND_LEVEL_2)) {
      nodeFlags |= NODES_NEED_TEXT_SCAN;
    }
  } else if (term.flags & TERM_FILENAME) {
    if (levelCode_ & (LEVEL_FIRST_UNIT_KIND | LEVEL_SECOND_UNIT_KIND)) {
      status_ = QUERY_E_FILENAME_IN_WORD_INDEX;
    }
  } else if (!(levelCode_ & LEVEL_FIRST_UNIT_KIND)) {
    nodeFlags |= NODES_NEED_TEXT_SCAN;
    status_ = QUERY_E_NO_BODY_WORDS;
  } else if ((scope_ & SCOPE_BODY) && !(scope_ & SCOPE_FIELDS) &&
             (levelCode_ & LEVEL_SECOND_UNIT_KIND)) {
    nodeFlags |= NODES_NEED_TEXT_SCAN;
  }
  if (!(term.flags & OPT_NOCASE)) nodeFlags |= NODES_NEED_TEXT_SCAN;
  // An error found above or by CheckNodeUnit keeps its code and is not replaced by the one below.
  if (Failed()) return;
  if (query_.termKinds & KIND_NOWILDCARD) status_ = QUERY_E_NOWILDCARD_IN_INDEX;
}

void QueryParser::AddOperatorNode(QueryOperator op, std::uint16_t unit, std::uint32_t distance) {
  // kTerm means that no operator is pending, which lets ParseExpression pass its pending operator
  // without testing it.
  if (op == QueryOperator::kTerm) return;
  if (op == QueryOperator::kNot) query_.largestNotUnit = Larger(query_.largestNotUnit, unit);
  // Keeps the smallest distance above 0: after 0, 100 and 5 it is 5. This comes before the default
  // below is filled in, so a `..` without a distance does not count.
  if (distance != 0 && (query_.smallestDistance == 0 || distance < query_.smallestDistance)) {
    query_.smallestDistance = distance;
  }
  if (op == QueryOperator::kOrderedWithin && distance == 0) distance = kDefaultOrderedDistance;
  PendingNode node;
  node.op = op;
  node.distance = distance;
  node.unit = unit;
  query_.nodes.push_back(node);
  CheckNodeUnit(op, unit, distance);
}

void QueryParser::FlushPendingNot() {
  if (!pendingNot_) return;
  // The node is appended right after its operand and takes the unit and distance in force at that
  // moment.
  pendingNot_ = false;
  AddOperatorNode(QueryOperator::kNot, currentUnit_, distance_);
}

// Whether the index can evaluate a node of this unit and distance on its own.
void QueryParser::CheckNodeUnit(QueryOperator op, std::uint16_t unit, std::uint32_t distance) {
  if (levelCode_ == 0) return;
  const std::uint16_t indexUnit = levelCode_ & LEVEL_UNIT_MASK;
  std::uint32_t& nodeFlags = query_.nodeFlags;
  // Ordered and distance operators call for a text scan whatever the index's unit is.
  if (op == QueryOperator::kOrderedWithin || distance != 0) nodeFlags |= NODES_NEED_TEXT_SCAN;
  if (unit != indexUnit) {
    if (indexUnit != kUnitDocument) nodeFlags |= NODES_OTHER_UNIT;
    if (unit != kUnitDocument) nodeFlags |= NODES_NEED_TEXT_SCAN;
  }
  // The first node only sets the unit to compare with. A later node of another unit calls for a
  // text scan, even if each unit alone would pass the test above.
  if (unitsSeen_ == kNoUnit) {
    unitsSeen_ = unit;
  } else if (unitsSeen_ != unit) {
    if (indexUnit != kUnitDocument) nodeFlags |= NODES_OTHER_UNIT;
    nodeFlags |= NODES_NEED_TEXT_SCAN;
    unitsSeen_ |= unit;
  }
  // An index with neither unit kind can answer only whole-document nodes without a distance, so
  // "/5 a b" fails on it.
  if (!(levelCode_ & (LEVEL_FIRST_UNIT_KIND | LEVEL_SECOND_UNIT_KIND)) &&
      (distance != 0 || unit != kUnitDocument)) {
    status_ = QUERY_E_NO_POSITIONS;
  }
}

void QueryParser::RaiseLastOperatorUnit(std::uint16_t unit) {
  // Searches from the end and passes over term nodes; if no operator has been appended yet,
  // nothing changes. Units are only ever raised here.
  const auto last =
      std::find_if(query_.nodes.rbegin(), query_.nodes.rend(),
                   [](const PendingNode& node) { return node.op != QueryOperator::kTerm; });
  if (last != query_.nodes.rend()) last->unit = Larger(last->unit, unit);
}

}  // namespace query_grammar
