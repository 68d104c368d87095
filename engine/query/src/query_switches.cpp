// The parser's switches: "/" followed by digits, or by a keyword and an optional "=" value,
// which change the settings of the terms that follow.
#include "query_parser.h"

namespace query_grammar {
namespace {

// The distances a unit switch sets instead of a unit when the index records word positions.
constexpr std::uint32_t kLineDistance = 10;  // a line or a sentence
constexpr std::uint32_t kParagraphDistance = 100;
constexpr std::uint32_t kPageDistance = 500;  // a page or a hard page

// The low byte of the level code, 0 when the index records word positions.
constexpr std::uint16_t kLevelPositionByte = 0xFF;

constexpr std::uint32_t kDecimalBase = 10;

// Covers the five unit switches only; the caller's case labels keep other tokens out, so the
// default stands for the two page switches.
std::uint32_t UnitDistance(std::uint32_t token) {
  switch (token) {
    case SWITCH_LINE:
    case SWITCH_SENTENCE:
      return kLineDistance;
    case SWITCH_PARAGRAPH:
      return kParagraphDistance;
    default:
      return kPageDistance;
  }
}

// Stops at the first character that is not a digit: "12ab" gives 12, and text without a leading
// digit gives 0.
std::uint32_t LeadingDigits(const std::u16string& text) {
  std::uint32_t value = 0;
  for (char16_t c : text) {
    if (!IsQueryDigit(c)) break;
    value = value * kDecimalBase + (c - u'0');
  }
  return value;
}

}  // namespace

// switches := { "/" ( digits | keyword [ "=" value ] ) }
bool QueryParser::ParseSwitches() {
  // ReadToken skips the blanks after each switch, so the Read at the bottom of the loop lands
  // directly on the '/' of a following one.
  char16_t c = reader_.Read();
  while (c == u'/') {
    reader_.SkipBlanks();
    if (IsQueryDigit(reader_.Peek())) {
      // Ending the number at '/' as well lets switches stand without a blank between them, as in
      // "/5/10".
      ReadToken(u'/');
      if (Failed()) return false;
      // A distance of 0 switches the distance off, so "/0" undoes an earlier "/5".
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
  // The last Read took a character that starts no switch, or ran into the end; both are undone,
  // since a missing switch is no error.
  reader_.StepBack();
  reader_.ResetStatus();
  return true;
}

bool QueryParser::ApplyOption() {
  const char16_t stop = ReadToken(u'=');
  if (Failed()) return false;
  // Covers a '/' at the end of the text as well as "/=5", where the token stops before its first
  // character.
  if (reader_.Token().empty()) return Fail(QUERY_E_SWITCH_WITHOUT_KEYWORD);
  std::uint32_t token = 0;
  if (!keywords_.FindOption(Upper(reader_.Token()), &token)) {
    return Fail(QUERY_E_UNKNOWN_KEYWORD);
  }
  // Passing `stop` on keeps the '=' in the rewritten text, as ReadToken has already consumed it.
  if (Rewriting() &&
      !AppendNormalizedKeyword(TokenToKeywordId(KeywordType::kOption, token), stop)) {
    return false;
  }
  // Tokens below the first switch are field keywords, and the token itself serves as the field
  // number.
  if (token < kFirstSwitchToken) return ApplySummary(stop, token);

  // A level code of 0 counts as recording positions too, so a paragraph switch then sets the
  // distance to 100 and leaves the unit alone.
  const bool positions = (levelCode_ & kLevelPositionByte) == 0;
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
        // The unit is found by offset, so the switch tokens from SWITCH_LINE to SWITCH_HARDPAGE
        // and the units from kUnitLine on must be numbered in the same order.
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
      // Choosing a part of the document ends an earlier field or file name restriction.
      options_ &= ~(OPT_FIELD | OPT_FILENAME);
      fieldNumber_ = 0;
      break;
    case SWITCH_SUMMARY:
      return ApplySummary(stop, 0);
    // A value is required here, as in WITHIN=5, which then acts like "/5"; WITHIN=0 removes the
    // distance.
    case SWITCH_WITHIN: {
      if (stop != u'=') return Fail(QUERY_E_WITHIN_WITHOUT_VALUE);
      ReadToken(u'/');
      if (Failed()) return false;
      // The test for an empty token guards the [0], and its 0 fails the digit test.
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
      // The conflict is refused in either order: here after a prefix or partial-word switch, and
      // in those cases after this one. Turning the earlier mode off first avoids it.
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
      // Clears the prefix bit alone, so after a partial-word switch a term still gets its leading
      // '*'.
      parseFlags_ &= ~PF_PREFIX;
      break;
    case SWITCH_NOSCAN:
      parseFlags_ |= PF_NOSCAN;
      break;
    case SWITCH_FILENAME:
      options_ = (options_ | OPT_FILENAME) & ~OPT_FIELD;
      // An empty scope marks a term that is looked up in neither the body nor the fields;
      // RecordTerm then clears both the body-only and the fields-only flag.
      scope_ = 0;
      fieldNumber_ = 0;
      firstPages_ = 0;
      break;
    case SWITCH_PARTIAL_WORD:
      if (options_ & OPT_NOWILDCARD) return Fail(QUERY_E_WILDCARD_CONFLICT);
      // Partial-word mode includes prefix mode, so "cat" becomes "*cat*".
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
  // A nonzero field came from a field keyword and needs no value; only the summary switch reads
  // one.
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
      // Unlike the number above, a name is not ended by '/', so it may contain one.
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
        // The name goes between two marks and RecordTerm puts it in front of each term's text; the
        // field number then only says that a name is there.
        inlineFieldName_.assign(1, kFieldNameMark);
        inlineFieldName_ += reader_.Token();
        inlineFieldName_ += kFieldNameMark;
        field = kNamedFieldNumber;
      }
    }
  }
  fieldNumber_ = static_cast<std::uint16_t>(field);
  // Field and file name lookups exclude each other, so setting one clears the other.
  options_ = (options_ | OPT_FIELD) & ~OPT_FILENAME;
  return true;
}

}  // namespace query_grammar
