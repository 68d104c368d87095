// The parser of the query language: a recursive-descent, precedence-driven reader that appends
// term records and operator nodes to the pending lists in postfix order.
#include <algorithm>
#include <new>

#include "pending_query.h"
#include "query/parse_query.h"
#include "query_characters.h"
#include "query_reader.h"

namespace {

// Option flags: the settings that travel into each term's flags.
enum OptionFlags : std::uint32_t {
  OPT_EXACT_CASE = TERM_EXACT_CASE,
  OPT_NOCASE = TERM_NOCASE,
  OPT_NO_WILDCARD_SEEN = TERM_NO_WILDCARD,
  OPT_FIELD = TERM_FIELD,
  OPT_DISTANCE = TERM_DISTANCE,
  OPT_NOWILDCARD = TERM_NOWILDCARD_MODE,
  OPT_FILENAME = TERM_FILENAME,
};
constexpr std::uint32_t kInitialOptions = OPT_NOCASE | OPT_NO_WILDCARD_SEEN;

// Parse flags: modes of the parser itself.
enum ParseFlags : std::uint16_t {
  PF_PREFIX = 0x1,
  PF_IN_PHRASE = 0x2,
  PF_NOSCAN = 0x8,
  PF_SWITCH_WAITING = 0x10,
  PF_TERM_WITH_DISTANCE = 0x80,
  PF_DEFAULT_OR = 0x400,
  PF_CHECK = 0x1800,
  PF_REWRITE = 0x2000,
  PF_PARTIAL_WORD = 0x4000,
};
constexpr std::uint16_t kPrefixOrPartial = PF_PREFIX | PF_PARTIAL_WORD;

// Scope bits.
enum ScopeBits : std::uint32_t {
  SCOPE_BODY = 0x1,
  SCOPE_FIRST_PAGES = 0x2,
  SCOPE_FIELDS = 0xC,
  SCOPE_ALL = 0xF,
};

constexpr std::uint32_t kInitialNodeFlags =
    NODES_ALL_FIRST_PAGES | NODES_ALL_BODY_ONLY | NODES_ALL_FIELDS_ONLY | NODES_NO_TERM;
constexpr std::uint32_t kHitCountNodeFlags = NODES_NEED_TEXT_SCAN | NODES_SCORE_BY_HIT_COUNT;

// Group nesting beyond which a query is refused rather than exhausting the stack.
constexpr int kMaxNesting = 1000;

constexpr char16_t kFieldNameMark = 0xE000;
constexpr std::size_t kMaxFieldNameLength = 509;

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
bool IsMarker(char16_t c) {
  return c >= 0x80 && c <= 0x91;
}

// The distance a unit switch sets instead of a unit when the index records word positions.
std::uint32_t UnitDistance(std::uint32_t token) {
  switch (token) {
    case SWITCH_LINE:
    case SWITCH_SENTENCE:
      return 10;
    case SWITCH_PARAGRAPH:
      return 100;
    default:
      return 500;
  }
}

std::uint32_t LeadingDigits(const std::u16string& text) {
  std::uint32_t value = 0;
  for (char16_t c : text) {
    if (!IsQueryDigit(c)) break;
    value = value * 10 + (c - u'0');
  }
  return value;
}

std::u16string Upper(std::u16string text) {
  for (char16_t& c : text) c = AsciiUpper(c);
  return text;
}
std::u16string Lower(std::u16string text) {
  for (char16_t& c : text) c = AsciiLower(c);
  return text;
}

std::uint16_t Larger(std::uint16_t a, std::uint16_t b) {
  return std::max(a, b);
}

// What a group or a phrase saves and gets back at its end.
struct SavedSettings {
  std::uint16_t fieldNumber;
  std::u16string inlineFieldName;
  std::uint32_t distance;
  std::uint16_t unit;
  bool pendingNot;
  std::uint32_t options;
  std::uint32_t scope;
  std::uint16_t firstPages;
  std::uint16_t matchModes;  // prefix and partial-word modes
};

class QueryParser {
 public:
  QueryParser(char16_t* text, std::size_t length, std::uint16_t levelCode,
              std::uint32_t callerFlags, QueryKeywords& keywords, const ParseMode* mode)
      : reader_(text, length), keywords_(keywords), levelCode_(levelCode & LEVEL_KEPT_BITS) {
    query_.text = std::u16string_view(text, length);
    query_.nodeFlags = kInitialNodeFlags;
    if (callerFlags & QUERY_SCORE_BY_HITS) query_.nodeFlags |= kHitCountNodeFlags;
    if (callerFlags & QUERY_DEFAULT_OR) parseFlags_ |= PF_DEFAULT_OR;
    if (mode != nullptr && (mode->flags & PARSE_MODE_CHECK)) {
      parseFlags_ |= PF_CHECK;
      listener_ = mode->terms;
    } else if (mode != nullptr && (mode->flags & PARSE_MODE_REWRITE)) {
      parseFlags_ |= PF_REWRITE;
      writer_ = mode->output;
      rewritten_ = mode->rewritten;
    }
  }

  HRESULT Run(CompiledQuery** compiled, std::int32_t* errorPosition);

 private:
  bool Failed() const { return FAILED(status_); }
  bool Fail(HRESULT code) {
    status_ = code;
    return false;
  }
  bool Checking() const { return (parseFlags_ & PF_CHECK) != 0; }
  bool Rewriting() const { return (parseFlags_ & PF_REWRITE) != 0; }
  bool SwitchWaiting() const { return (parseFlags_ & PF_SWITCH_WAITING) != 0; }

  // Reads a token; an over-long one fails the parse.
  char16_t ReadToken(char16_t terminator) {
    char16_t stop = reader_.ReadToken(terminator);
    if (reader_.TokenTooLong()) status_ = reader_.TakeStatus();
    return stop;
  }

  bool ParseExpression(QueryOperator pending, std::uint16_t enclosingUnit, int depth);
  bool ParseGroup(int depth);
  bool ParsePhrase();
  void CloseOperand(const SavedSettings& saved, QueryOperator pending, std::uint16_t enclosingUnit);
  QueryOperator ReadOperator();
  bool ParseSwitches();
  bool ApplyOption();
  bool ApplySummary(char16_t stop, std::uint32_t field);
  bool ParseNotOperator();
  bool MatchOperatorKeyword(OperatorKeyword which, std::uint32_t keywordId);
  bool ParseOrOperator();
  bool ParseAndOperator();
  bool AddTermNode();
  bool RecordTerm(std::u16string term);
  void CheckTermAgainstIndex(const PendingTerm& term);
  void AddOperatorNode(QueryOperator op, std::uint16_t unit, std::uint32_t distance);
  void FlushPendingNot();
  void CheckNodeUnit(QueryOperator op, std::uint16_t unit, std::uint32_t distance);
  void RaiseLastOperatorUnit(std::uint16_t unit);
  bool AppendNormalizedKeyword(std::uint32_t keywordId, char16_t separator);
  SavedSettings Save() const;
  void Restore(const SavedSettings& saved);

  QueryReader reader_;
  QueryKeywords& keywords_;
  KeywordWriter* writer_ = nullptr;
  std::u16string* rewritten_ = nullptr;
  TermListener* listener_ = nullptr;
  std::u16string output_;
  std::size_t copyPosition_ = 0;

  HRESULT status_ = QUERY_S_OK;
  std::uint16_t levelCode_;
  std::uint16_t parseFlags_ = 0;
  std::uint32_t options_ = kInitialOptions;
  std::uint32_t scope_ = SCOPE_ALL;
  std::uint16_t firstPages_ = 0;
  std::uint32_t distance_ = 0;
  std::uint16_t fieldNumber_ = 0;
  std::u16string inlineFieldName_;
  std::uint16_t currentUnit_ = kUnitDocument;
  std::uint16_t lastNodeUnit_ = kNoUnit;
  std::uint16_t unitsSeen_ = kNoUnit;
  bool pendingNot_ = false;
  std::size_t termsRead_ = 0;
  PendingQuery query_;
};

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
  if (Rewriting()) output_.reserve(2 * reader_.Length() + 25);
  status_ = keywords_.BeginParse();
  if (SUCCEEDED(status_)) {
    status_ = QUERY_S_OK;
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
    if (termsRead_ == 0 && status_ == QUERY_E_UNEXPECTED_END) status_ = QUERY_E_NO_TERM;
    if (errorPosition != nullptr) {
      std::size_t position = reader_.LastTokenStart();
      *errorPosition = static_cast<std::int32_t>(position != 0 ? position : reader_.Length());
    }
    return status_;
  }
  if (errorPosition != nullptr) *errorPosition = 0;
  if (Rewriting()) {
    const std::size_t end = std::min(reader_.Position(), reader_.Length());
    if (end > copyPosition_) output_.append(reader_.Start() + copyPosition_, end - copyPosition_);
    if (rewritten_ != nullptr) *rewritten_ = std::move(output_);
    return status_;
  }
  if (Checking()) return status_;
  if (compiled == nullptr) return E_POINTER;
  query_.noScan = (parseFlags_ & PF_NOSCAN) != 0;
  return EmitCompiledQuery(query_, compiled);
}

// expression := operand { [operator] operand }, read with the precedence `..` over AND over OR.
bool QueryParser::ParseExpression(QueryOperator pending, std::uint16_t enclosingUnit, int depth) {
  if (depth > kMaxNesting) return Fail(QUERY_E_OUT_OF_MEMORY);
  int operands = 0;
  std::uint32_t pendingDistance = distance_;
  const std::uint16_t lastUnitAtEntry = lastNodeUnit_;
  std::uint16_t unit = enclosingUnit;

  for (;;) {
    // An operand: switches, an optional NOT, more switches, then a group, a phrase or a term.
    reader_.SkipBlanks();
    if (!ParseSwitches()) return false;
    char16_t c = reader_.Read();
    if (reader_.ReaderFailed()) return Fail(reader_.TakeStatus());
    if (c == u')') return Fail(operands == 0 ? QUERY_E_EMPTY_GROUP : QUERY_E_OPERATOR_BEFORE_CLOSE);
    reader_.StepBack();
    if (!ParseNotOperator() || !ParseSwitches()) return false;
    c = reader_.Read();
    if (c == u'(' || c == u'"') {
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
      AddOperatorNode(pending, Larger(currentUnit_, unit), pendingDistance);
      reader_.SkipBlanks();
      return !Failed();
    }
    reader_.StepBack();
    reader_.ResetStatus();
    reader_.SkipBlanks();
    if (reader_.AtEnd()) {
      parseFlags_ &= ~PF_SWITCH_WAITING;
      AddOperatorNode(pending, Larger(currentUnit_, unit), pendingDistance);
      return !Failed();
    }
    const QueryOperator next = ReadOperator();
    if (Failed()) return false;
    parseFlags_ &= ~PF_SWITCH_WAITING;

    const std::uint16_t nowUnit = currentUnit_;
    const std::uint16_t lastUnit = lastNodeUnit_;
    const std::uint32_t nowDistance = distance_;
    const std::uint16_t lastOrEnclosing = lastUnit == kNoUnit ? unit : lastUnit;
    const bool tighter = next < pending && (lastUnit == kNoUnit || nowUnit == lastUnit);
    const bool narrowed = lastUnit != kNoUnit && nowUnit < lastUnit;
    const bool distanceAppeared =
        distanceAfterLeft != 0 && (pendingDistance == 0 || pendingDistance > distanceAfterLeft);
    const bool distanceShrank =
        nowDistance != 0 && (distanceAfterLeft == 0 || nowDistance < distanceAfterLeft);

    if (tighter) {
      // The tighter operator's expression is the right operand of the pending one.
      if (!ParseExpression(next, Larger(nowUnit, lastOrEnclosing), depth + 1)) return false;
      RaiseLastOperatorUnit(Larger(unit, nowUnit));
      if (SwitchWaiting()) return Fail(QUERY_E_SWITCH_WITHOUT_TERM);
      AddOperatorNode(pending, Larger(currentUnit_, unit), pendingDistance);
      reader_.SkipBlanks();
      return !Failed();
    }
    if (narrowed || distanceAppeared || distanceShrank) {
      // The rest of the group is the right operand of the operator after the change.
      const std::uint16_t restUnit = Larger(lastOrEnclosing, nowUnit);
      AddOperatorNode(pending, restUnit, pendingDistance);
      if (!ParseExpression(QueryOperator::kTerm, restUnit, depth + 1)) return false;
      RaiseLastOperatorUnit(restUnit);
      AddOperatorNode(next, Larger(unit, nowUnit), distanceAfterLeft);
      if (SwitchWaiting()) return Fail(QUERY_E_SWITCH_WITHOUT_TERM);
      reader_.SkipBlanks();
      return !Failed();
    }
    AddOperatorNode(pending, Larger(unit, nowUnit), pendingDistance);
    unit = nowUnit;
    pending = next;
    pendingDistance = distanceAfterLeft;
  }
}

// group := "(" expression ")"
bool QueryParser::ParseGroup(int depth) {
  pendingNot_ = false;
  if (!ParseExpression(QueryOperator::kTerm, currentUnit_, depth + 1)) return false;
  if (SwitchWaiting()) return Fail(QUERY_E_SWITCH_WITHOUT_TERM);
  return true;
}

// phrase := '"' term { term } ( '"' | end of text )
bool QueryParser::ParsePhrase() {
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
    if (reader_.ReaderFailed()) {
      reader_.ResetStatus();
      break;
    }
    reader_.StepBack();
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
    lastNodeUnit_ = kNoUnit;
  }
  parseFlags_ &= ~(PF_SWITCH_WAITING | PF_IN_PHRASE);
  Restore(saved);
  FlushPendingNot();
}

// operator := ".." | "|" | OR | "&" | AND | nothing (the default operator)
QueryOperator QueryParser::ReadOperator() {
  const std::size_t mark = reader_.Position();
  if (reader_.Read() == u'.' && reader_.Read() == u'.') {
    query_.nodeFlags |= NODES_HAVE_ORDERED_WITHIN;
    return QueryOperator::kOrderedWithin;
  }
  reader_.MoveTo(mark);
  reader_.ResetStatus();
  if (ParseOrOperator()) return QueryOperator::kOr;
  if (!Failed() && ParseAndOperator()) return QueryOperator::kAnd;
  return (parseFlags_ & PF_DEFAULT_OR) ? QueryOperator::kOr : QueryOperator::kAnd;
}

// switches := { "/" ( digits | keyword [ "=" value ] ) }
bool QueryParser::ParseSwitches() {
  char16_t c = reader_.Read();
  while (c == u'/') {
    reader_.SkipBlanks();
    if (IsQueryDigit(reader_.Peek())) {
      ReadToken(u'/');
      if (Failed()) return false;
      distance_ = LeadingDigits(reader_.Token());
      if (distance_ != 0) {
        options_ |= OPT_DISTANCE;
      } else {
        options_ &= ~OPT_DISTANCE;
      }
    } else if (!ApplyOption()) {
      return false;
    }
    parseFlags_ |= PF_SWITCH_WAITING;
    c = reader_.Read();
  }
  reader_.StepBack();
  reader_.ResetStatus();
  return true;
}

bool QueryParser::ApplyOption() {
  const char16_t stop = ReadToken(u'=');
  if (Failed()) return false;
  if (reader_.Token().empty()) return Fail(QUERY_E_SWITCH_WITHOUT_KEYWORD);
  std::uint32_t token = 0;
  if (!keywords_.FindOption(Upper(reader_.Token()), &token)) {
    return Fail(QUERY_E_UNKNOWN_KEYWORD);
  }
  if (Rewriting() &&
      !AppendNormalizedKeyword(TokenToKeywordId(KeywordType::kOption, token), stop)) {
    return false;
  }
  if (token < kFirstSwitchToken) return ApplySummary(stop, token);

  const bool positions = (levelCode_ & 0xFF) == 0;
  switch (token) {
    case SWITCH_CASE:
      break;
    case SWITCH_NOCASE:
      options_ = (options_ & ~OPT_EXACT_CASE) | OPT_NOCASE;
      break;
    case SWITCH_LINE:
    case SWITCH_SENTENCE:
    case SWITCH_PARAGRAPH:
    case SWITCH_PAGE:
    case SWITCH_HARDPAGE:
      if (positions) {
        distance_ = UnitDistance(token);
        options_ |= OPT_DISTANCE;
      } else {
        currentUnit_ = static_cast<std::uint16_t>(kUnitLine + (token - SWITCH_LINE));
      }
      break;
    case SWITCH_FIELD:
      if (stop == u'=') return Fail(QUERY_E_NOT_ALLOWED);
      currentUnit_ = kUnitField;
      break;
    case SWITCH_RECORD:
      currentUnit_ = kUnitRecord;
      break;
    case SWITCH_DOCUMENT:
      currentUnit_ = kUnitDocument;
      break;
    case SWITCH_ENTIRE:
    case SWITCH_TEXT_ONLY:
    case SWITCH_FIRSTPAGES:
      if (token == SWITCH_ENTIRE) scope_ |= SCOPE_ALL;
      if (token == SWITCH_TEXT_ONLY) scope_ = SCOPE_BODY;
      if (token == SWITCH_FIRSTPAGES) {
        scope_ = SCOPE_BODY | SCOPE_FIRST_PAGES;
        firstPages_ = 1;
      } else {
        firstPages_ = 0;
      }
      options_ &= ~(OPT_FIELD | OPT_FILENAME);
      fieldNumber_ = 0;
      break;
    case SWITCH_SUMMARY:
      return ApplySummary(stop, 0);
    case SWITCH_WITHIN: {
      if (stop != u'=') return Fail(QUERY_E_WITHIN_WITHOUT_VALUE);
      ReadToken(u'/');
      if (Failed()) return false;
      if (!IsQueryDigit(reader_.Token().empty() ? 0 : reader_.Token()[0])) {
        return Fail(QUERY_E_WITHIN_NOT_NUMBER);
      }
      distance_ = LeadingDigits(reader_.Token());
      if (distance_ != 0) {
        options_ |= OPT_DISTANCE;
      } else {
        options_ &= ~OPT_DISTANCE;
      }
      break;
    }
    case SWITCH_NOWITHIN:
      distance_ = 0;
      options_ &= ~OPT_DISTANCE;
      break;
    case SWITCH_NOWILDCARD:
      if (parseFlags_ & kPrefixOrPartial) return Fail(QUERY_E_WILDCARD_CONFLICT);
      options_ |= OPT_NOWILDCARD;
      break;
    case SWITCH_WILDCARD:
      options_ &= ~OPT_NOWILDCARD;
      break;
    case SWITCH_PREFIX:
      if (options_ & OPT_NOWILDCARD) return Fail(QUERY_E_WILDCARD_CONFLICT);
      parseFlags_ |= PF_PREFIX;
      break;
    case SWITCH_NOPREFIX:
      parseFlags_ &= ~PF_PREFIX;
      break;
    case SWITCH_NOSCAN:
      parseFlags_ |= PF_NOSCAN;
      break;
    case SWITCH_FILENAME:
      options_ = (options_ | OPT_FILENAME) & ~OPT_FIELD;
      scope_ = 0;
      fieldNumber_ = 0;
      firstPages_ = 0;
      break;
    case SWITCH_PARTIAL_WORD:
      if (options_ & OPT_NOWILDCARD) return Fail(QUERY_E_WILDCARD_CONFLICT);
      parseFlags_ |= kPrefixOrPartial;
      break;
    case SWITCH_NOPARTIAL_WORD:
      parseFlags_ &= ~kPrefixOrPartial;
      break;
    default:
      break;
  }
  return true;
}

// /SUMMARY [= field keyword | digits | other name], or /field keyword alone.
bool QueryParser::ApplySummary(char16_t stop, std::uint32_t field) {
  firstPages_ = 0;
  scope_ = SCOPE_FIELDS;
  if (stop == u'=' && field == 0) {
    if (reader_.AtEnd()) return Fail(QUERY_E_SUMMARY_WITHOUT_VALUE);
    if (IsQueryDigit(reader_.Peek())) {
      ReadToken(u'/');
      if (Failed()) return false;
      if (reader_.Token().empty() || !IsQueryDigit(reader_.Token()[0])) {
        return Fail(QUERY_E_SUMMARY_WITHOUT_VALUE);
      }
      field = LeadingDigits(reader_.Token());
    } else {
      ReadToken(0);
      if (Failed()) return false;
      std::uint32_t found = 0;
      if (keywords_.FindField(Upper(reader_.Token()), &found)) {
        field = found;
        if (Rewriting() &&
            !AppendNormalizedKeyword(TokenToKeywordId(KeywordType::kField, found), u' ')) {
          return false;
        }
      } else {
        if (reader_.Token().size() > kMaxFieldNameLength) return Fail(QUERY_E_TOKEN_TOO_LONG);
        inlineFieldName_.assign(1, kFieldNameMark);
        inlineFieldName_ += reader_.Token();
        inlineFieldName_ += kFieldNameMark;
        field = kNamedFieldNumber;
      }
    }
  }
  fieldNumber_ = static_cast<std::uint16_t>(field);
  options_ = (options_ | OPT_FIELD) & ~OPT_FILENAME;
  return true;
}

// not := "!" | NOT
bool QueryParser::ParseNotOperator() {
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
  if (distance_ != 0) return Fail(QUERY_E_NOT_ALLOWED);
  query_.nodeFlags |= NODES_HAVE_NOT;
  pendingNot_ = true;
  return true;
}

// Reads a token and keeps it when it is the operator's keyword; otherwise puts it back.
bool QueryParser::MatchOperatorKeyword(OperatorKeyword which, std::uint32_t keywordId) {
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

// term := { marker } token, stripped of punctuation at both ends
bool QueryParser::AddTermNode() {
  while (IsMarker(reader_.Peek())) {
    options_ |= MarkerFlag(reader_.Peek());
    reader_.Skip();
  }
  ReadToken(0);
  if (reader_.ReaderFailed()) return Fail(reader_.TakeStatus());
  if (Failed()) return false;

  const std::u16string& token = reader_.Token();
  std::size_t first = 0;
  std::size_t end = token.size();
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
  if (first == end) return Fail(QUERY_E_EMPTY_TERM);
  ++termsRead_;

  if (Checking()) {
    const char16_t* inText = reader_.Start() + reader_.LastTokenStart() + first;
    if (listener_ == nullptr) return true;
    status_ = listener_->AddTerm(reader_.Start(), inText, static_cast<std::uint32_t>(end - first),
                                 (parseFlags_ & PF_IN_PHRASE) != 0);
    if (SUCCEEDED(status_)) status_ = QUERY_S_OK;
    return !Failed();
  }
  std::u16string term = token.substr(first, end - first);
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
    term.insert(0, inlineFieldName_);
    if (term.size() > kMaxTokenLength) term.resize(kMaxTokenLength);
  }
  PendingTerm record;
  record.formA = (options_ & OPT_NOCASE) ? Lower(term) : term;
  record.formB = (options_ & OPT_EXACT_CASE) ? std::u16string() : Upper(term);
  record.formC = Lower(term);

  std::uint32_t flags = options_;
  bool wildcard = false;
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
  if ((options_ & OPT_FIELD) && fieldNumber_ == kSummaryFieldNumber) {
    flags = (flags & ~TERM_FIELD) | TERM_SUMMARY_FIELD;
    query_.termKinds |= KIND_SUMMARY_FIELD;
  } else {
    query_.termKinds |= KIND_OTHER;
  }
  if (options_ & OPT_FIELD) record.fieldNumber = fieldNumber_;
  record.flags = flags;
  record.firstPages = firstPages_;
  query_.termKinds |= firstPages_ ? KIND_FIRST_PAGES : KIND_NOT_FIRST_PAGES;
  query_.terms.push_back(std::move(record));

  std::uint32_t& nodeFlags = query_.nodeFlags;
  nodeFlags = (nodeFlags | (scope_ & SCOPE_ALL)) & ~NODES_NO_TERM;
  if (!firstPages_) nodeFlags &= ~NODES_ALL_FIRST_PAGES;
  if (scope_ & (SCOPE_FIRST_PAGES | SCOPE_FIELDS)) nodeFlags &= ~NODES_ALL_BODY_ONLY;
  if (scope_ & (SCOPE_BODY | SCOPE_FIRST_PAGES)) nodeFlags &= ~NODES_ALL_FIELDS_ONLY;
  if (scope_ == 0) nodeFlags &= ~(NODES_ALL_BODY_ONLY | NODES_ALL_FIELDS_ONLY);

  PendingNode node;
  node.termNumber = static_cast<std::uint32_t>(query_.terms.size());
  node.distance = distance_;
  node.unit = currentUnit_;
  if (distance_ != 0) parseFlags_ |= PF_TERM_WITH_DISTANCE;
  query_.nodes.push_back(node);
  lastNodeUnit_ = currentUnit_;
  CheckNodeUnit(QueryOperator::kTerm, currentUnit_, 0);
  CheckTermAgainstIndex(query_.terms.back());
  return !Failed();
}

// What the target index can answer for this term alone.
void QueryParser::CheckTermAgainstIndex(const PendingTerm& term) {
  if (levelCode_ == 0) return;
  std::uint32_t& nodeFlags = query_.nodeFlags;
  if (term.firstPages) nodeFlags |= NODES_NEED_TEXT_SCAN;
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
  if (Failed()) return;
  if (query_.termKinds & KIND_NOWILDCARD) status_ = QUERY_E_NOWILDCARD_IN_INDEX;
}

void QueryParser::AddOperatorNode(QueryOperator op, std::uint16_t unit, std::uint32_t distance) {
  if (op == QueryOperator::kTerm) return;
  if (op == QueryOperator::kNot) query_.largestNotUnit = Larger(query_.largestNotUnit, unit);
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
  pendingNot_ = false;
  AddOperatorNode(QueryOperator::kNot, currentUnit_, distance_);
}

// Whether the index can evaluate a node of this unit and distance on its own.
void QueryParser::CheckNodeUnit(QueryOperator op, std::uint16_t unit, std::uint32_t distance) {
  if (levelCode_ == 0) return;
  const std::uint16_t indexUnit = levelCode_ & LEVEL_UNIT_MASK;
  std::uint32_t& nodeFlags = query_.nodeFlags;
  if (op == QueryOperator::kOrderedWithin || distance != 0) nodeFlags |= NODES_NEED_TEXT_SCAN;
  if (unit != indexUnit) {
    if (indexUnit != kUnitDocument) nodeFlags |= NODES_OTHER_UNIT;
    if (unit != kUnitDocument) nodeFlags |= NODES_NEED_TEXT_SCAN;
  }
  if (unitsSeen_ == kNoUnit) {
    unitsSeen_ = unit;
  } else if (unitsSeen_ != unit) {
    if (indexUnit != kUnitDocument) nodeFlags |= NODES_OTHER_UNIT;
    nodeFlags |= NODES_NEED_TEXT_SCAN;
    unitsSeen_ |= unit;
  }
  if (!(levelCode_ & (LEVEL_FIRST_UNIT_KIND | LEVEL_SECOND_UNIT_KIND)) &&
      (distance != 0 || unit != kUnitDocument)) {
    status_ = QUERY_E_NO_POSITIONS;
  }
}

void QueryParser::RaiseLastOperatorUnit(std::uint16_t unit) {
  const auto last =
      std::find_if(query_.nodes.rbegin(), query_.nodes.rend(),
                   [](const PendingNode& node) { return node.op != QueryOperator::kTerm; });
  if (last != query_.nodes.rend()) last->unit = Larger(last->unit, unit);
}

// Rewriting mode: the keyword just read is replaced by the output language's text.
bool QueryParser::AppendNormalizedKeyword(std::uint32_t keywordId, char16_t separator) {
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

}  // namespace

HRESULT ParseQuery(char16_t* text, CompiledQuery** compiled, std::int32_t* errorPosition,
                   std::uint16_t levelCode, std::uint32_t callerFlags, QueryKeywords& keywords,
                   const ParseMode* mode) {
  if (text == nullptr) return E_POINTER;
  try {
    std::size_t length = 0;
    while (text[length] != 0) ++length;
    PreprocessQueryText(text, length);
    QueryParser parser(text, length, levelCode, callerFlags, keywords, mode);
    return parser.Run(compiled, errorPosition);
  } catch (const std::bad_alloc&) {
    if (errorPosition != nullptr) *errorPosition = 0;
    return QUERY_E_OUT_OF_MEMORY;
  }
}
