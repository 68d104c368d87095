// The parser of the query language: a recursive-descent, precedence-driven reader that appends
// term records and operator nodes to the pending lists in postfix order.
#include "query_parser.h"

#include <algorithm>
#include <new>

namespace query_grammar {
namespace {

// This only reserves, so a low estimate costs a reallocation and nothing more: a query of 40
// characters reserves 2 * 40 + 25 = 105.
constexpr std::size_t kRewriteGrowth = 2;
constexpr std::size_t kRewriteSlack = 25;

}  // namespace

// PF_NOSCAN is not saved, so a no-scan switch inside a group still holds after the group and is
// read once in Run.
SavedSettings QueryParser::Save() const {
  return {
      fieldNumber_, inlineFieldName_, distance_,
      currentUnit_, pendingNot_,      options_,
      scope_,       firstPages_,      static_cast<std::uint16_t>(parseFlags_ & kPrefixOrPartial)};
}

void QueryParser::Restore(const SavedSettings& saved) {
  distance_ = saved.distance;
  currentUnit_ = saved.unit;
  fieldNumber_ = saved.fieldNumber;
  inlineFieldName_ = saved.inlineFieldName;
  options_ = saved.options;
  scope_ = saved.scope;
  pendingNot_ = saved.pendingNot;
  // The first-pages restriction and the match modes belong to the group's settings too.
  firstPages_ = saved.firstPages;
  parseFlags_ = (parseFlags_ & ~kPrefixOrPartial) | saved.matchModes;
}

HRESULT QueryParser::Run(CompiledQuery** compiled, std::int32_t* errorPosition) {
  // Room for the rewritten text, whose keywords may be longer than those of the query.
  if (Rewriting()) output_.reserve(kRewriteGrowth * reader_.Length() + kRewriteSlack);
  status_ = keywords_.BeginParse();
  if (SUCCEEDED(status_)) {
    status_ = QUERY_S_OK;
    // Running out of memory is caught here, and not left to ParseQuery, so that EndParse still
    // follows a BeginParse that succeeded.
    try {
      if (ParseExpression(QueryOperator::kTerm, kUnitDocument, 0) && SwitchWaiting()) {
        status_ = QUERY_E_SWITCH_WITHOUT_TERM;
      }
    } catch (const std::bad_alloc&) {
      status_ = QUERY_E_OUT_OF_MEMORY;
    }
    keywords_.EndParse();
  }
  if (Failed()) {
    // A blank query ends before its first term and is reported as having none; "cat AND" has read
    // one and keeps the unexpected-end code.
    if (termsRead_ == 0 && status_ == QUERY_E_UNEXPECTED_END) status_ = QUERY_E_NO_TERM;
    if (errorPosition != nullptr) {
      // An error in a token at offset 0 is reported as the text's length, which keeps it apart
      // from the 0 of success unless the text is empty.
      std::size_t position = reader_.LastTokenStart();
      *errorPosition = static_cast<std::int32_t>(position != 0 ? position : reader_.Length());
    }
    return status_;
  }
  if (errorPosition != nullptr) *errorPosition = 0;
  if (Rewriting()) {
    // After a failed read the cursor stands at Length() + 1, so it is cut back before the tail
    // behind the last replaced keyword is copied.
    const std::size_t end = std::min(reader_.Position(), reader_.Length());
    if (end > copyPosition_) output_.append(reader_.Start() + copyPosition_, end - copyPosition_);
    if (rewritten_ != nullptr) *rewritten_ = std::move(output_);
    return status_;
  }
  if (Checking()) return status_;
  // Check and rewrite modes have returned by now, so only a compile needs a non-null `compiled`.
  if (compiled == nullptr) return E_POINTER;
  query_.noScan = (parseFlags_ & PF_NOSCAN) != 0;
  return EmitCompiledQuery(query_, compiled);
}

// expression := operand { [operator] operand }, read with the precedence `..` over AND over OR.
bool QueryParser::ParseExpression(QueryOperator pending, std::uint16_t enclosingUnit, int depth) {
  // Depth grows with each group, but also with each tighter operator and each change of unit or
  // distance below, since these recurse too. Depth 1000 is still read and 1001 is refused.
  if (depth > kMaxNesting) return Fail(QUERY_E_OUT_OF_MEMORY);
  int operands = 0;
  std::uint32_t pendingDistance = distance_;
  const std::uint16_t lastUnitAtEntry = lastNodeUnit_;
  std::uint16_t unit = enclosingUnit;

  // Each round reads an operand and the operator after it; an operator is appended only once its
  // right operand is complete. In "a AND b OR c", OR is found no tighter than AND once b is read,
  // so AND is appended and OR follows after c: a b AND c OR.
  for (;;) {
    // An operand: switches, an optional NOT, more switches, then a group, a phrase or a term.
    reader_.SkipBlanks();
    if (!ParseSwitches()) return false;
    char16_t c = reader_.Read();
    if (reader_.ReaderFailed()) return Fail(reader_.TakeStatus());
    // "()" has no operand yet, while "(a AND )" has one and an operator with nothing to its right.
    if (c == u')') return Fail(operands == 0 ? QUERY_E_EMPTY_GROUP : QUERY_E_OPERATOR_BEFORE_CLOSE);
    reader_.StepBack();
    if (!ParseNotOperator() || !ParseSwitches()) return false;
    c = reader_.Read();
    if (c == u'(' || c == u'"') {
      // Saved after the switches and the NOT in front of the bracket, so the NOT applies to the
      // whole operand: with AND as the default operator, "!(a b)" becomes a b AND NOT.
      const SavedSettings saved = Save();
      if (c == u'(' ? !ParseGroup(depth) : !ParsePhrase()) return false;
      CloseOperand(saved, pending, unit);
    } else {
      reader_.StepBack();
      if (!ParseNotOperator() || !AddTermNode()) return false;
      FlushPendingNot();
      parseFlags_ &= ~PF_SWITCH_WAITING;
    }
    ++operands;

    // The operator position.
    const std::uint32_t distanceAfterLeft = distance_;
    if (reader_.ReaderFailed()) return Fail(reader_.TakeStatus());
    if (Failed() || !ParseSwitches()) return false;
    if (reader_.Read() == u')') {
      if (pending == QueryOperator::kTerm && currentUnit_ != unit && operands == 1) {
        lastNodeUnit_ = lastUnitAtEntry;
        query_.nodes.back().unit = unit;
      }
      // With no operator pending this appends nothing. A switch just before the ')' leaves
      // PF_SWITCH_WAITING set, which makes ParseGroup refuse "(a /5)".
      AddOperatorNode(pending, Larger(currentUnit_, unit), pendingDistance);
      reader_.SkipBlanks();
      return !Failed();
    }
    reader_.StepBack();
    reader_.ResetStatus();
    reader_.SkipBlanks();
    if (reader_.AtEnd()) {
      // At the end of the text a trailing switch is accepted, as in "a /5", so its mark is
      // cleared.
      parseFlags_ &= ~PF_SWITCH_WAITING;
      AddOperatorNode(pending, Larger(currentUnit_, unit), pendingDistance);
      return !Failed();
    }
    const QueryOperator next = ReadOperator();
    // ReadOperator returns an operator even when it failed, so the status is tested before `next`
    // is used.
    if (Failed()) return false;
    parseFlags_ &= ~PF_SWITCH_WAITING;

    const std::uint16_t nowUnit = currentUnit_;
    const std::uint16_t lastUnit = lastNodeUnit_;
    const std::uint32_t nowDistance = distance_;
    const std::uint16_t lastOrEnclosing = lastUnit == kNoUnit ? unit : lastUnit;
    // Smaller enumerators bind tighter. A unit that changed since the last node rules this out,
    // unless lastUnit is kNoUnit.
    const bool tighter = next < pending && (lastUnit == kNoUnit || nowUnit == lastUnit);
    const bool narrowed = lastUnit != kNoUnit && nowUnit < lastUnit;
    // Compares the left operand's distance with the pending operator's: in "/5 a b" the pending
    // one is 0 and the left one 5, so this is true.
    const bool distanceAppeared =
        distanceAfterLeft != 0 && (pendingDistance == 0 || pendingDistance > distanceAfterLeft);
    // Compares the left operand's distance with the one after the switches just read: in "a /5 b"
    // it goes from 0 to 5. Going from 5 to 10 does not set it.
    const bool distanceShrank =
        nowDistance != 0 && (distanceAfterLeft == 0 || nowDistance < distanceAfterLeft);

    // In "a OR b AND c" this call holds OR while the inner one reads c and appends AND; OR then
    // follows, giving a b c AND OR. The inner call reads to the end of the group and consumes its
    // ')', so this one returns instead of looping.
    if (tighter) {
      // The tighter operator's expression is the right operand of the pending one.
      if (!ParseExpression(next, Larger(nowUnit, lastOrEnclosing), depth + 1)) return false;
      // Has to run before the pending operator is appended, or that new node would be the last
      // operator and take the unit.
      RaiseLastOperatorUnit(Larger(unit, nowUnit));
      if (SwitchWaiting()) return Fail(QUERY_E_SWITCH_WITHOUT_TERM);
      AddOperatorNode(pending, Larger(currentUnit_, unit), pendingDistance);
      reader_.SkipBlanks();
      return !Failed();
    }
    if (narrowed || distanceAppeared || distanceShrank) {
      // The rest of the group is the right operand of the operator after the change.
      const std::uint16_t restUnit = Larger(lastOrEnclosing, nowUnit);
      // The pending operator is closed over the left side first; the rest then starts with no
      // operator pending, and `next` joins the two parts after it.
      AddOperatorNode(pending, restUnit, pendingDistance);
      if (!ParseExpression(QueryOperator::kTerm, restUnit, depth + 1)) return false;
      RaiseLastOperatorUnit(restUnit);
      AddOperatorNode(next, Larger(unit, nowUnit), distanceAfterLeft);
      if (SwitchWaiting()) return Fail(QUERY_E_SWITCH_WITHOUT_TERM);
      reader_.SkipBlanks();
      return !Failed();
    }
    // Closing the pending operator here makes equal operators group from the left: "a AND b AND c"
    // becomes a b AND c AND.
    AddOperatorNode(pending, Larger(unit, nowUnit), pendingDistance);
    unit = nowUnit;
    pending = next;
    pendingDistance = distanceAfterLeft;
  }
}

// group := "(" expression ")"
bool QueryParser::ParseGroup(int depth) {
  // The NOT before the bracket is already in the caller's saved settings; left set, it would
  // attach to the first term inside.
  pendingNot_ = false;
  if (!ParseExpression(QueryOperator::kTerm, currentUnit_, depth + 1)) return false;
  if (SwitchWaiting()) return Fail(QUERY_E_SWITCH_WITHOUT_TERM);
  return true;
}

// phrase := '"' term { term } ( '"' | end of text )
bool QueryParser::ParsePhrase() {
  // These copies let a phrase that turns out to hold one word be undone below. CloseOperand
  // restores the settings, but not the flags already recorded in query_.
  const std::uint16_t unitAtStart = currentUnit_;
  const std::uint16_t lastUnitBefore = lastNodeUnit_;
  const std::uint32_t distanceBefore = distance_;
  const std::uint32_t nodeFlagsBefore = query_.nodeFlags;
  const std::uint16_t unitsSeenBefore = unitsSeen_;
  const bool nested = (parseFlags_ & PF_IN_PHRASE) != 0;
  pendingNot_ = false;
  distance_ = 1;
  parseFlags_ |= PF_IN_PHRASE;
  options_ |= OPT_DISTANCE;
  if (currentUnit_ == kUnitDocument) currentUnit_ = kUnitParagraph;
  reader_.SkipBlanks();

  int words = 0;
  for (;;) {
    if (reader_.Read() == u'"' && words == 0) return Fail(QUERY_E_EMPTY_PHRASE);
    reader_.StepBack();
    if (!AddTermNode()) return false;
    ++words;
    if (reader_.Read() == u'"') break;
    query_.nodeFlags |= NODES_HAVE_ORDERED_WITHIN;
    // The end of the text closes the phrase as a quote does, so its status is dropped.
    if (reader_.ReaderFailed()) {
      reader_.ResetStatus();
      break;
    }
    reader_.StepBack();
    // The first word has nothing to join, and the last join is left to the code after the loop,
    // which may give it a larger unit. Three words a b c become a b .. c .. with the second `..`
    // from there.
    if (words >= 2) AddOperatorNode(QueryOperator::kOrderedWithin, currentUnit_, 1);
  }

  if (words == 1 && Checking()) {
    // A check records no nodes: there is nothing to turn back into a bare word.
  } else if (words == 1) {
    // A phrase of one word is the bare word.
    PendingNode& word = query_.nodes.back();
    word.unit = unitAtStart;
    word.distance = distanceBefore;
    lastNodeUnit_ = lastUnitBefore;
    query_.nodeFlags = (query_.nodeFlags & ~NODES_HAVE_ORDERED_WITHIN) |
                       (nodeFlagsBefore & NODES_HAVE_ORDERED_WITHIN);
    if (distanceBefore == 0 && !nested) {
      query_.terms.back().flags &= ~(TERM_DISTANCE | TERM_PHRASE_WORD);
      parseFlags_ &= ~PF_TERM_WITH_DISTANCE;
      constexpr std::uint32_t kUnitFlags = NODES_NEED_TEXT_SCAN | NODES_OTHER_UNIT;
      if (!(nodeFlagsBefore & NODES_NEED_TEXT_SCAN)) {
        query_.nodeFlags = (query_.nodeFlags & ~kUnitFlags) | (nodeFlagsBefore & kUnitFlags);
        // Without winding this back, the check below could still see the phrase's own unit and
        // count the query as one of mixed units.
        unitsSeen_ = unitsSeenBefore;
        CheckNodeUnit(QueryOperator::kTerm, Larger(currentUnit_, unitAtStart), 0);
      }
    }
  } else {
    AddOperatorNode(QueryOperator::kOrderedWithin, Larger(currentUnit_, unitAtStart), 1);
  }
  reader_.SkipBlanks();
  return !Failed();
}

// The end of a group or a phrase: its settings end with it.
void QueryParser::CloseOperand(const SavedSettings& saved, QueryOperator pending,
                               std::uint16_t enclosingUnit) {
  const std::uint16_t unit =
      Larger(Larger(saved.unit, pending != QueryOperator::kTerm ? enclosingUnit : saved.unit),
             currentUnit_);
  // A check records terms without nodes, so a phrase of one word may leave none.
  if (!query_.nodes.empty() && query_.nodes.back().op != QueryOperator::kTerm) {
    PendingNode& last = query_.nodes.back();
    last.unit = Larger(last.unit, unit);
    lastNodeUnit_ = last.unit;
  } else {
    // After a lone word the next operator is judged as if no unit had been seen: it cannot count
    // as narrowed, and a unit switch does not keep it from being tighter.
    lastNodeUnit_ = kNoUnit;
  }
  parseFlags_ &= ~(PF_SWITCH_WAITING | PF_IN_PHRASE);
  // Restore comes before the flush because it brings back the NOT read in front of the operand,
  // with the unit and distance that the NOT node takes.
  Restore(saved);
  FlushPendingNot();
}

// operator := ".." | "|" | OR | "&" | AND | nothing (the default operator)
QueryOperator QueryParser::ReadOperator() {
  // The trial reads up to two characters, and a lone '.' must give back both, so the cursor
  // returns by position and not by one StepBack.
  const std::size_t mark = reader_.Position();
  if (reader_.Read() == u'.' && reader_.Read() == u'.') {
    query_.nodeFlags |= NODES_HAVE_ORDERED_WITHIN;
    return QueryOperator::kOrderedWithin;
  }
  reader_.MoveTo(mark);
  reader_.ResetStatus();
  if (ParseOrOperator()) return QueryOperator::kOr;
  if (!Failed() && ParseAndOperator()) return QueryOperator::kAnd;
  // Adjacent operands such as "a b" end up here with nothing consumed.
  return (parseFlags_ & PF_DEFAULT_OR) ? QueryOperator::kOr : QueryOperator::kAnd;
}

// not := "!" | NOT
bool QueryParser::ParseNotOperator() {
  // ParseExpression may call this twice for one operand; once a NOT is pending, the second call
  // consumes nothing.
  if (pendingNot_) return true;
  reader_.SkipBlanks();
  bool matched = false;
  if (reader_.Read() == u'!') {
    reader_.SkipBlanks();
    matched = true;
  } else {
    reader_.StepBack();
    matched = MatchOperatorKeyword(OperatorKeyword::kNot, KEYWORD_NOT);
    if (Failed()) return false;
  }
  reader_.ResetStatus();
  if (!matched) return true;
  // A NOT is refused while a distance is in force, as in "/5 NOT a".
  if (distance_ != 0) return Fail(QUERY_E_NOT_ALLOWED);
  query_.nodeFlags |= NODES_HAVE_NOT;
  pendingNot_ = true;
  return true;
}

// Reads a token and keeps it when it is the operator's keyword; otherwise puts it back.
bool QueryParser::MatchOperatorKeyword(OperatorKeyword which, std::uint32_t keywordId) {
  // The token history is saved with the cursor, so a word that is tried and put back leaves no
  // trace in the position reported for errors.
  const QueryReader::History before = reader_.Save();
  ReadToken(0);
  if (Failed()) return false;
  if (!reader_.Token().empty() && keywords_.IsOperator(which, Upper(reader_.Token()))) {
    return !Rewriting() || AppendNormalizedKeyword(keywordId, u' ');
  }
  reader_.Restore(before);
  reader_.ResetStatus();
  return false;
}

// A '|' is not rewritten; it stays in the text and is copied with it. Testing for the end first
// keeps Read from leaving a failure status.
bool QueryParser::ParseOrOperator() {
  if (reader_.AtEnd()) return false;
  if (reader_.Read() == u'|') return true;
  reader_.StepBack();
  return MatchOperatorKeyword(OperatorKeyword::kOr, KEYWORD_OR);
}

bool QueryParser::ParseAndOperator() {
  if (reader_.AtEnd()) return false;
  if (reader_.Read() == u'&') return true;
  reader_.StepBack();
  return MatchOperatorKeyword(OperatorKeyword::kAnd, KEYWORD_AND);
}

// Rewriting mode: the keyword just read is replaced by the output language's text.
bool QueryParser::AppendNormalizedKeyword(std::uint32_t keywordId, char16_t separator) {
  // If the writer gives "AND" for the keyword in "a UND b", tokenStart is 2: "a " is copied, "AND"
  // and a blank are added, and copyPosition_ moves to 6, where b starts.
  const std::size_t tokenStart = reader_.LastTokenStart();
  if (tokenStart > copyPosition_) {
    output_.append(reader_.Start() + copyPosition_, tokenStart - copyPosition_);
  }
  if (writer_ == nullptr || !writer_->AppendKeywordText(keywordId, output_)) {
    return Fail(QUERY_E_UNKNOWN_KEYWORD);
  }
  // A blank or an '=' was consumed with the keyword; any other stop is copied with the text.
  if (separator == u' ' || separator == u'=') output_ += separator;
  copyPosition_ = std::min(reader_.Position(), reader_.Length());
  return true;
}

}  // namespace query_grammar

using query_grammar::QueryParser;

HRESULT ParseQuery(char16_t* text, CompiledQuery** compiled, std::int32_t* errorPosition,
                   std::uint16_t levelCode, std::uint32_t callerFlags, QueryKeywords& keywords,
                   const ParseMode* mode) {
  if (text == nullptr) return E_POINTER;
  try {
    // The text must end in a null character and be writable, since the token reader turns some
    // stops into blanks in the caller's own buffer.
    std::size_t length = 0;
    while (text[length] != 0) ++length;
    PreprocessQueryText(text, length);
    QueryParser parser(text, length, levelCode, callerFlags, keywords, mode);
    return parser.Run(compiled, errorPosition);
  } catch (const std::bad_alloc&) {
    // Reached when memory runs out outside Run's own try block, for example while the rewriting
    // buffer is reserved; no token is to blame, so the position is 0.
    if (errorPosition != nullptr) *errorPosition = 0;
    return QUERY_E_OUT_OF_MEMORY;
  }
}
