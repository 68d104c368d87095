// The '#' actions of rule elements: each sets advice flags of the rule being matched, marks
// tokens, or pushes an entry of its own, by mode.
#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"

namespace {

// Advice flags that the actions collect for their rule's entry.
constexpr AdviceFlags kMarked{0x1};  // the covered tokens head no topic
constexpr AdviceFlags kActionDigit1{0x1};
// Digits 2, 3 and 4 together form 0x280002, the value of kExclusiveAdvice in rule_base.cpp.
// MarkCoveredTokens clears those bits from a token before it adds an entry that has one of them,
// so a change to these values must be made there as well.
constexpr AdviceFlags kActionDigit2{0x80000};
constexpr AdviceFlags kActionDigit3{0x2};
constexpr AdviceFlags kActionDigit4{0x200000};
constexpr AdviceFlags kActionDigit7{0x4};
constexpr AdviceFlags kQueryQuoted{0x200};
constexpr AdviceFlags kTopicPhrase{0x2000};
constexpr AdviceFlags kTopicPhraseA{0x8000};
constexpr AdviceFlags kTopicPhraseC{0x800000};
constexpr AdviceFlags kTopicPhraseI{0x100000};
constexpr AdviceFlags kQueryPhrase{0x1000};
constexpr AdviceFlags kTopicNine{0x4000};
constexpr AdviceFlags kTopicProper{0x1000000};
constexpr AdviceFlags kQueryStrong{0x800};
constexpr AdviceFlags kFirstTokenOnly{0x20};
constexpr AdviceFlags kClauseHead{0x10};
constexpr AdviceFlags kSentenceStart{0x40};
constexpr AdviceFlags kWholeSentence{0x8};
// The same bit as kTopicPhraseA. 'W' pushes it only in query modes and '7' sets the other only in
// topic modes, so the mode decides which meaning holds.
constexpr AdviceFlags kLinkRun{0x8000};
constexpr AdviceFlags kModalSix{0x10000};
constexpr AdviceFlags kSixM{0x100};
constexpr AdviceFlags kSixF{0x80000000};
constexpr AdviceFlags kSixMm{0x80};
constexpr AdviceFlags kQueryNarrow{0x4000000};
// The union of kQueryNarrow and kQueryStrong: 'U' in a query mode sets what 'O' and 'R' set
// between them.
constexpr AdviceFlags kQueryUnit{0x4000800};
constexpr AdviceFlags kPhraseInside{0x20000};
constexpr AdviceFlags kTopicL{0x8000000};
constexpr AdviceFlags kTopicM{0x40000000};
constexpr AdviceFlags kQueryY{0x40000};
constexpr AdviceFlags kQueryZ{0x400};
// Shares its bit with kActionDigit7, which no action here sets in modes 6 and 7, the two modes
// that 'I' serves.
constexpr AdviceFlags kCheckWord{0x4};

// What action '4' does to two capitalised words in a row: they are joined into one name.
constexpr AdviceFlags kJoinName{0x20000};
constexpr AdviceFlags kJoinedNameHead{0x4000};
constexpr AdviceFlags kJoinBlocked{0x10000000};
constexpr WordFlags kSplitName{0x08000000};
constexpr WordClass3 kNameRestart{0x4000};

constexpr PhraseBits kActionHeadPhrase{0x24};  // a verb-group or noun-phrase head
constexpr PhraseBits kActionClauseKinds{0xD0000};
constexpr int kLinkRunWidth = 20;

bool TopicMode(int mode) {
  return mode >= 0 && mode <= 2;
}
// Mode 5 belongs neither here nor to TopicMode, so an action that serves it needs a test of its
// own, as 'E' has.
bool QueryMode(int mode) {
  return mode == 3 || mode == 4 || mode == 6 || mode == 7;
}
bool Mode67(int mode) {
  return mode == 6 || mode == 7;
}

}  // namespace

AdviceFlags RuleBase::DigitFlags(char digit) {
  switch (digit) {
    case '1':
      return kActionDigit1;
    case '2':
      return kActionDigit2;
    case '3':
      return kActionDigit3;
    case '4':
      return kActionDigit4;
    case '7':
    case '8':
    case '9':
      return kActionDigit7;
    default:
      // A character without a case gives no flags, but callers still report success: "D5" in a
      // topic mode holds and adds nothing.
      return AdviceFlags();
  }
}

void RuleBase::PushActionEntry(int start, int end, int anchor, AdviceFlags flags) {
  const std::int32_t kept = match_.anchor;
  // PushAdvice takes the anchor from match_, not from a parameter, so the rule's own anchor is
  // swapped out for the call and put back afterwards.
  match_.anchor = anchor;
  PushAdvice(file_sections_.Rule(currentRule_).adviceOffset, start, end, ADVICE_ACTION, flags);
  match_.anchor = kept;
}

// The action's code and the character after it ('1' when there is none).
struct RuleBase::ActionCall {
  Token token;
  char code;
  char x;
  int mode;
};

bool RuleBase::RunAction(int index, const char* action, std::uint16_t rule, int mode,
                         bool testOnly) {
  const char code = action[0];
  // A test-only call leaves before currentRule_, flags or tokens change, and only '3' holds in it.
  // In a full run TestAction answers '3' with false.
  if (testOnly) return code == '3';
  // Must be set before the dispatch, because PushActionEntry looks up the advice offset through
  // it.
  currentRule_ = rule;
  // Testing the code first keeps an empty action from being read past its NUL. A bare "K" gets x =
  // '1', so in a topic mode it adds kActionDigit1.
  const ActionCall call{TokenAt(index), code, code != 0 && action[1] != 0 ? action[1] : '1', mode};
  switch (code) {
    case '.':
    case '/':
    case '3':
    case '4':
    case 'Q':
    case 'V':
      return TestAction(call);
    case '6':
      return MarkAction(call, action);
    case 'E':
    case 'F':
    case 'G':
    case 'P':
    case 'S':
    case 'W':
      return PushingAction(call);
    default:
      return FlagAction(call);
  }
}

// Actions that answer a question about the tokens, some marking them on the way.
bool RuleBase::TestAction(const ActionCall& call) {
  Token token = call.token;
  switch (call.code) {
    case '.':
      return token->chosenClass.Has(PUNCT) && token->wordClass2.Has(SENTENCE_END);
    case '/': {
      // Blank records before the token are stepped over. With first = 1 and token 2 blank, token 3
      // reaches 1 and holds; if token 2 has a text, the search stops at 2 and the action fails.
      int previous = token.Index() - 1;
      while (previous >= 1 && *TokenAt(previous)->text == 0) --previous;
      return previous <= analyzer_->tokens.first;
    }
    case '4': {
      // Two capitalised words in a row become one name.
      Token next = token.After();
      // Both words are tested before the first write, so a pair that fails keeps its flags
      // unchanged.
      if (!token->wordClass2.Has(WC2_NAME) || !next->wordClass2.Has(WC2_NAME)) return false;
      token.Remove(kSplitName);
      token.Add(kJoinName);
      next.Add(kJoinName);
      next.Remove(kJoinBlocked);
      if (TopicMode(call.mode) && call.x == 'g' && next->phraseHead == next.Index()) {
        token.Add(kJoinedNameHead);
        next.Add(kJoinedNameHead);
      }
      next.Remove(kNameRestart);
      return true;
    }
    case 'Q':
      return call.mode == 6;
    case 'V': {
      Token start = TokenAt(match_.ruleStart);
      const bool inside = token->phraseBits.Has(PB_NP);
      // The start's phrase must reach at least to this token: with its head at 7, token 6 passes
      // and token 8 does not. The two tests below instead accept a head at the rule's start or
      // just after it, provided this token is in a noun phrase.
      const bool startInPhrase = start->phraseBits.Has(PB_NP) && start->phraseHead != 0 &&
                                 start->phraseHead >= token.Index();
      const bool startIsHead = start->phraseBits.Has(PB_NP_HEAD) && inside;
      const bool afterIsHead = start.After()->phraseBits.Has(PB_NP_HEAD) && inside;
      if (!startInPhrase && !startIsHead && !afterIsHead) return false;
      match_.flags.Add(kPhraseInside);
      return true;
    }
    default:  // '3'
      return false;
  }
}

// '6': the token itself is marked, and the letters after the code add flags.
bool RuleBase::MarkAction(const ActionCall& call, const char* action) {
  if (!TopicMode(call.mode) && call.mode != 4) return false;
  Token token = call.token;
  // This mark goes on the token at once, while the letters below only add to the rule's flags.
  token.Add(kModalSix);
  // At most two letters count, and the look at the previous character stops the loop at the NUL:
  // "6Mf" adds kSixM and kSixF.
  for (int i = 1; i <= 2 && action[i - 1] != 0 && action[i] != 0; ++i) {
    if (action[i] == 'M') match_.flags.Add(kSixM);
    if (action[i] == 'f') match_.flags.Add(kSixF);
    if (action[i] == 'm') match_.flags.Add(kSixMm);
  }
  return true;
}

// Actions that push an entry of their own besides the rule's.
bool RuleBase::PushingAction(const ActionCall& call) {
  const int index = call.token.Index();
  const int first = analyzer_->tokens.first;
  const int last = analyzer_->tokens.last;
  const int mode = call.mode;
  AdviceFlags& flags = match_.flags;
  switch (call.code) {
    case 'E': {
      if (!TopicMode(mode) && mode != 5) return false;
      // An assignment, so flags collected by earlier actions of the rule are lost, even when the
      // run below proves too short. Mode 5 keeps them.
      if (TopicMode(mode)) flags = kMarked;
      // The run of relative links that follows the token.
      const int start = index + 1;
      // Starting one before the run makes an empty run count as length 0. For token 4 with links
      // at 5 and 6, end becomes 6 and the entry covers 5 to 6; a link at 5 alone is refused.
      int end = start - 1;
      while (end + 1 <= analyzer_->tokens.count &&
             TokenAt(end + 1)->phraseBits.Has(PB_RELATIVE_LINK)) {
        ++end;
      }
      if (end - start + 1 < 2) return false;
      PushActionEntry(start, end, start, DigitFlags(call.x));
      return true;
    }
    case 'F':
      if (mode < 0 || mode > 3) return false;
      flags.Add(kMarked);
      PushActionEntry(first, first, first, kFirstTokenOnly);
      return true;
    case 'G': {
      if (!TopicMode(mode)) return false;
      // Added before the remaining tests, so the flag stays set even when the action returns
      // false.
      flags.Add(kMarked);
      if (!call.token->phraseBits.Has(kActionHeadPhrase)) return false;
      for (int t = index + 1; t <= last; ++t) {
        // The first later token of a different clause decides alone: if it lacks the wanted kinds,
        // the search ends without trying further clauses.
        if (TokenAt(t)->clauseId == call.token->clauseId) continue;
        if (!TokenAt(t)->phraseBits.Has(kActionClauseKinds)) return false;
        PushActionEntry(t, t, t, kClauseHead);
        return true;
      }
      return false;
    }
    case 'P':
      if (Mode67(mode)) return false;
      flags.Add(kMarked);
      PushActionEntry(first, first, first, kSentenceStart);
      return true;
    case 'S':
      if (!TopicMode(mode)) return false;
      flags.Add(kMarked);
      PushActionEntry(first, last, first, kWholeSentence);
      return true;
    default: {  // 'W'
      if (!QueryMode(mode)) return false;
      flags.Add(kMarked);
      const char x = call.x;
      // '0' stands for 20 tokens and '3' for 3. Any other character gives 0, so the loop never
      // runs and the action fails with kMarked already added.
      const int width = x == '0' ? kLinkRunWidth : (x >= '1' && x <= '9' ? x - '0' : 0);
      for (int t = index + 1; t <= index + width && t <= last; ++t) {
        if (!TokenAt(t)->phraseBits.Has(PB_NP_START)) continue;
        // The entry runs from the action's token to the nearest noun-phrase start: for "W3" at
        // token 5, tokens 6 to 8 are tried, but none past the sentence's last.
        PushActionEntry(index, t, index, kLinkRun);
        return true;
      }
      return false;
    }
  }
}

// Actions that only set flags of the rule's entry, each in the modes it serves.
bool RuleBase::FlagAction(const ActionCall& call) {
  const int mode = call.mode;
  const char x = call.x;
  AdviceFlags& flags = match_.flags;
  // Returns true so that a mode test can be joined to it with &&: the flags change only when the
  // test passes.
  auto add = [&](AdviceFlags bits) {
    flags.Add(bits);
    return true;
  };
  // The topic modes take the flags of the digit after the code; the query modes a value.
  auto digitsOr = [&](AdviceFlags queryBits, bool queryModes) {
    if (TopicMode(mode)) return add(DigitFlags(x));
    if (queryModes) return add(queryBits);
    return false;
  };
  auto asA = [&]() {
    if (TopicMode(mode)) return add(DigitFlags(x));
    if (mode == 3 || mode == 4 || Mode67(mode)) {
      if (x == '1') return add(kActionDigit1);
      if (x == '2') return add(kQueryStrong);
      // '7' counts in mode 4 alone; in the other query modes it fails, as does any character but
      // '1' and '2'.
      if (x == '7' && mode == 4) return add(kActionDigit7);
    }
    return false;
  };
  switch (call.code) {
    case '1':
      // '1' and '2' replace the collected flags where most cases add to them, so their place among
      // a rule's actions matters.
      flags = kMarked;
      return true;
    case '2':
      if (!QueryMode(mode)) return false;
      flags = kMarked;
      return true;
    case '5':
      return mode == 4 && add(kQueryQuoted);
    case '7':
      if (TopicMode(mode)) {
        flags.Add(kTopicPhrase);
        if (x == 'a') flags.Add(kTopicPhraseA);
        if (x == 'c') flags.Add(kTopicPhraseC);
        if (x == 'i') flags.Add(kTopicPhraseI);
        return true;
      }
      return mode == 4 && add(kQueryPhrase);
    case '9':
      if (TopicMode(mode)) return add(kTopicNine);
      return mode == 4 && add(kQueryPhrase);
    case 'a':
      return (TopicMode(mode) || mode == 4) && add(kQueryPhrase);
    case 'A':
      return asA();
    case 'p':
      if (TopicMode(mode)) return add(kTopicProper);
      return asA();
    case 'B':
      return (mode == 3 || mode == 4) && add(kActionDigit1);
    case 'D':
      return digitsOr(kActionDigit1, mode == 3 || mode == 4);
    case 'H':
      return digitsOr(kActionDigit1, QueryMode(mode));
    case 'I':
      return Mode67(mode) && add(kCheckWord);
    case 'J':
      return digitsOr(kActionDigit1, Mode67(mode));
    case 'K':
      return digitsOr(kQueryStrong, QueryMode(mode));
    case 'L':
      return (TopicMode(mode) || mode == 4) && add(kTopicL);
    case 'M':
      return (TopicMode(mode) || mode == 4) && add(kTopicM);
    case 'N':
      return Mode67(mode) && add(kActionDigit1);
    case 'O':
      return QueryMode(mode) && add(kQueryNarrow);
    case 'R':
      return QueryMode(mode) && add(kQueryStrong);
    case 'T':
      // Unlike the digitsOr cases, mode 3 also takes its flags from the digit here.
      return mode >= 0 && mode <= 3 && add(DigitFlags(x));
    case 'U':
      return digitsOr(kQueryUnit, QueryMode(mode));
    case 'X':
      return mode == 7 && add(kActionDigit1);
    case 'Y':
      return (mode == 3 || mode == 7) && add(kQueryY);
    case 'Z':
      return QueryMode(mode) && add(kQueryZ);
    // An empty action or unknown code ends here, with no flag changed.
    default:
      return false;
  }
}
