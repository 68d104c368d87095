// The per-sentence driver: the passes before the attempts, up to three attempts of the unit
// loop with the restart tests between them, the enclosure marks and the final passes.
#include "parser/clause_attachment_rules.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_roles.h"
#include "parser/parser_passes.h"
#include "parser/phrase_parser.h"
#include "parser/word_tests.h"

namespace {

// Marks before the sentence's first word at which the parse starts: quotes and brackets.
constexpr WordClass2 kOpeningMarks = PK_DOUBLE_QUOTE | PK_SINGLE_QUOTE | PK_OPEN_BRACKET;

// Verb frames of a restart candidate that make it a verb without an object after it.
constexpr WordClass3 kIntransitive = WC3_INTRANSITIVE | WC3_INTRANSITIVE_USE;

}  // namespace

bool PhraseParser::ParseSentence(std::int16_t complete) {
  if (!BeginSentence()) return false;
  completeSentence = complete;

  Token s = First();
  while (s.Index() > 1 && IsPunctOf(s.Before(), kOpeningMarks)) s = s.Before();

  HideTightQuotes(*this, s);
  HideSlashChains(*this);

  for (int attempt = 1; attempt <= kParseAttempts; ++attempt) {
    RunAttempt(s);
    if (attempt == kParseAttempts || !RestartTests()) break;
  }

  MarkEnclosures(*this, s);
  RestoreQuoteMarks(*this, s);
  ParticipleToAdjective(*this);
  MergeSubjectPhrases(*this);
  MarkSharedSubjects(*this);
  GerundSubjects(*this);
  InvertedSubjects(*this);
  SettleClasses(*this);
  SpreadSlashChains(*this);
  CleanLinks();
  AbsorbTrailingModifier(*this);
  EndSentence();
  return true;
}

void PhraseParser::RunAttempt(Token start) {
  ResetAttempt();
  CountFiniteVerbs(*this);
  ResetClauseStack(*this);
  VerbChains(*this);
  clauseItem = -1;
  UnitLoop(start);
}

void PhraseParser::UnitLoop(Token start) {
  // A rule may send the loop back to an earlier token to parse it again; each such jump must
  // land after the last one, so that the loop ends.
  Token lastJump = At(0);
  Token i = start;
  while (i.Index() < Count()) {
    const Token e = Dispatch(*this, i);
    while (e > i && i.IsHidden()) {
      const Token n = Next(i);
      i = n > e ? e : n;
    }
    SubjectBookkeeping(i);

    if (StartsNounPhrase(i)) {
      NounPhraseUnit(*this, i, e);
    } else if (StartsVerbGroup(i) || (InVerbGroup(i) && i.CanBe(WC_VERB))) {
      if ((i == start || !Capitalised(i)) && i.Lexical().Has(WC_FINITE)) {
        const Token b = ReconsiderPreviousVerb(*this, i, e);
        if (b != i) {
          if (b > i || b > lastJump) {
            if (b < i) lastJump = b;
            i = b;
          } else {
            i = Next(i);
          }
          continue;
        }
      }
      VerbGroupClause(*this, i, e);
    } else if (i.Has(PB_RELATIVE_LINK)) {
      RelativeLinkRule(*this, i);
    }

    FinishUnit(*this, i, e);
    if (e.Index() + 1 >= Count() && (relativeClause || subClause || complementClause)) {
      CloseClauses(*this, e);
    }
    const Token n = Next(e);
    i = n > i ? n : Next(i);
  }
}

// Who the subject of the clause after a relative or complement opening is.
void PhraseParser::SubjectBookkeeping(Token i) {
  const Token g = PrevBracketed(i);
  const Token h = PhraseStart(g);
  const bool afterRelativeOpening = RelativePronoun(g) && g.Has(PB_CLAUSE_OPEN);
  const bool atComplementStart =
      complementClause && h.Index() == clauseStart && !h.Lexical().Has(WC_ADVERB);
  if (!afterRelativeOpening && !atComplementStart) return;

  const bool relativeConjunction =
      RelativePronoun(g) && g.Has(WC2_WH_WORD) && g.Lexical().Has(WC_CONJUNCTION);
  if (Prev(i).Has(PB_RELATIVE_LINK) || relativeConjunction) return;
  if (StartsNounPhrase(i)) {
    relativeNoLink = 1;
    return;
  }
  const Token head = PhraseHead(g);
  subjectHead = static_cast<std::int16_t>(head.Index());
  subjectStart = static_cast<std::int16_t>(PhraseStart(head).Index());
}

bool PhraseParser::RestartTests() {
  bool restart = false;
  const Token v = At(verbCandidate);
  if (verbCandidate != 0) {
    if (mainVerbFound == 0) {
      // No main verb: the candidate was the verb after all.
      restart = v->wordClass3.Has(kIntransitive) || !IsPunct(Next(v));
    } else {
      // "Smith and Jones [runs]": a coordinated subject before a singular verb.
      const Token k = At(clauseVerb);
      const Token after = v.After();
      restart = verbCandidate == subjectHead && clauseVerb != 0 && k.CanBe(WC_VERB_3SG) &&
                (v.Has(PB_COORDINATED) || (Is(after, BW_OR) && after.Has(PB_NP)));
    }
    if (restart) RestartWith(v);
  }
  if (!restart && retryDeterminer) restart = RetryDeterminer(*this);
  if (RetryAdverbObject(*this)) restart = true;
  return restart;
}

void PhraseParser::RestartWith(Token v) {
  for (int t = tokens.first; t <= tokens.last; ++t) {
    Token x = At(t);
    RestoreToken(*this, x);
    x.Modify([](TokenRecord& r) { r.phraseBits = PhraseBits{}; });
  }
  // Only its finite readings are left, and none of its flags.
  v.Modify([](TokenRecord& r) { r.chosenClass.Keep(WC_FINITE); });
}

void PhraseParser::CleanLinks() {
  for (int t = tokens.first; t <= tokens.last; ++t) {
    At(t).Modify([](TokenRecord& r) {
      if (!r.phraseBits.Has(PB_LINKED)) r.parseLink = 0;
    });
  }
}
