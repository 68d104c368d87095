// The phrase parser: one per engine. It turns the token array of one sentence into a shallow
// parse: every word leaves with one or a few candidate classes, noun phrases and verb groups
// are bracketed with phrase bits, and each clause gets a clause item naming its verb group,
// subject, object and third slot.
//
// The object holds the clause state that the rules share while a sentence is parsed. The
// rules themselves are free functions over the parser and the token handle, declared by
// subject in the other headers of this folder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "analysis/builtin_words.h"
#include "analysis/sentence_analyzer.h"
#include "topiceng_api/clause_item.h"
#include "topiceng_api/token.h"

class TermLinker;
class RuleFile;

// The saved state of one enclosing clause.
struct ClauseRecord {
  std::int16_t subjectHead = 0;
  std::int16_t object1 = 0;
  std::int16_t object2 = 0;
  std::int16_t clauseVerb = 0;
  std::int16_t verbSeen = 0;
  std::int16_t subjectStart = 0;
  std::int16_t unitHead = 0;
  std::int16_t clauseStart = 0;
  std::int16_t clauseItem = 0;
  std::int16_t clauseNumber = 0;  // a byte value
  std::int16_t pushToken = 0;     // the token at which the clause was pushed
  std::int16_t pendingWord = 0;
  std::int16_t objectCount = 0;
  std::int16_t clauseEndCount = 0;
  std::int16_t objectLimit = 0;
  std::int32_t relativeNoLink = 0;
  std::int32_t relativeClause = 0;
  std::int32_t thatClause = 0;
  std::int32_t subClause = 0;
  std::int32_t complementClause = 0;
};

// Record 0 stays clear; records 1 to 9 are the stack; all but the last are cleared for each
// sentence.
inline constexpr std::size_t kClauseRecords = 11;
inline constexpr std::int16_t kClauseStackDepth = 9;
inline constexpr std::size_t kClauseRecordsCleared = 10;
using ClauseStack = std::array<ClauseRecord, kClauseRecords>;

// The clause items that the sentence can use past the guard records.
inline constexpr int kUsableClauseItems = static_cast<int>(kClauseItemCount - kClauseGuardItems);

// Attempts at one sentence: the first, and at most two restarts.
inline constexpr int kParseAttempts = 3;

class PhraseParser {
 public:
  PhraseParser(SentenceAnalyzer& analyzer, TermLinker* linker);
  PhraseParser(const PhraseParser&) = delete;
  PhraseParser& operator=(const PhraseParser&) = delete;

  // Allocates the clause stack unless one is held; false when that fails.
  bool Load();
  // Parses the current sentence; false, with no token changed, when the clause stack cannot be
  // made usable.
  bool ParseSentence(std::int16_t complete);
  void Unload();

  // ---- The sentence ------------------------------------------------------------------------

  Token At(int index) { return Token(tokens, index); }
  Token First() { return At(tokens.first); }
  Token Last() { return At(tokens.last); }
  int Count() const { return tokens.count; }
  // Not beyond the sentence's last token and below the token count.
  static bool InRange(Token t) { return t.InSentence(); }
  // The token is the built-in word; a token outside the sentence never is.
  bool Is(Token t, BuiltinWord word) const;

  // ---- Clause items --------------------------------------------------------------------------

  // Item k of the sentence. Items from 0 to the count (the one being built) are the
  // analyzer's; any other index reads as a cleared item and keeps no write: it is a scratch
  // record, cleared again at the next access to an index outside.
  ClauseItem& Item(int k);
  int ItemCount() const { return analyzer.clauseCount; }
  bool ItemsFull() const { return analyzer.clauseCount >= kMaxClauseItems; }
  // The count grows by one and the item at the new count is cleared; nothing beyond the limit.
  void AddItem();
  // The last item is dropped and cleared; the count never goes below 0.
  void DropItem();
  // The item made for the clause whose verb group starts at `verb`; -1 when none.
  int ItemOfVerb(Token verb);
  // Some item whose verb token lies in the clause has a subject.
  bool ClauseHasSubject(std::uint8_t clause);

  // ---- Navigation ----------------------------------------------------------------------------

  // Back over noun-phrase tokens to the phrase's first token; index 0 when the walk leaves the
  // phrase first.
  Token PhraseStart(Token t);
  // The same for verb groups.
  Token GroupStart(Token t);
  // The head of the noun phrase around t; index 0 when none.
  Token PhraseHead(Token t);
  // The head of the verb group from t on: index -1 as soon as a token outside a verb group is
  // met, 0 when the sentence ends first.
  Token GroupHead(Token t);
  // The modal or auxiliary before t in its verb group; index 0 when none or when the group's
  // head comes first.
  Token GroupAuxiliary(Token t);
  // The nearest earlier token inside a phrase or a group; 0 at a conjunction or the start.
  Token PrevBracketed(Token t);
  // The next word that may be a finite verb, passing over what cannot start a clause: "the
  // report that the board accepted" finds "accepted"; 0 at a conjunction, a comma or "to" +
  // verb.
  Token NextFiniteVerb(Token t);
  // Back to the first token of the clause that t belongs to.
  Token ClauseFirstToken(Token t);

  // ---- References ------------------------------------------------------------------------------

  SentenceAnalyzer& analyzer;
  SentenceTokens& tokens;
  TermLinker* linker;  // read only at load

  // ---- State ---------------------------------------------------------------------------------

  std::int32_t blockNextVerb = 0;
  ClauseStack* clauseStack = nullptr;  // usable while a sentence is parsed, else null
  std::unique_ptr<ClauseStack> clauseStackBlock;
  ClauseRecord* clauseStackTop = nullptr;
  std::int16_t subjectHead = 0;
  std::int16_t object1 = 0;
  std::int16_t object2 = 0;
  std::int16_t clauseVerb = 0;
  std::int16_t verbSeen = 0;
  std::int16_t clauseItem = -1;
  std::int16_t clauseStart = 0;
  std::int16_t bracketStart = 0;
  std::int16_t unitHead = 0;
  std::int16_t lastUnit = 0;
  std::int16_t closingItem = -1;
  std::uint8_t clauseNumber = 1;
  std::int32_t relativeClause = 0;
  std::int32_t thatClause = 0;
  std::int32_t subClause = 0;
  std::int32_t complementClause = 0;
  std::int32_t relativeNoLink = 0;
  std::int32_t attaching = 0;
  std::int32_t mainVerbFound = 0;
  std::int16_t subjectStart = 0;
  std::int16_t objectCount = 0;
  std::int16_t clauseEndCount = 0;
  std::int16_t objectLimit = 0;
  std::int16_t finiteVerbCount = 0;
  std::int16_t pendingWord = 0;
  std::int16_t pendingHead = 0;
  std::int32_t trialActive = 0;
  // A push inside TrialClause found the clause stack full: the trial fails and nothing of the
  // enclosing clauses was changed.
  std::int32_t trialOverflow = 0;
  std::int32_t thatFollows = 0;
  std::int16_t verbCandidate = 0;
  std::int32_t pendingAnd = 0;
  std::int16_t coordEnd = 0;
  std::int16_t completeSentence = 0;
  std::int16_t clauseCounter = 1;
  std::int32_t retryDeterminer = 0;
  std::int32_t dashOpen = 0;
  std::int16_t bracketClause = 1;
  std::int16_t clauseDepth = 0;

  // The two-word lookup's answers for the current sentence, by the index of the first word,
  // so that the trials, which parse the same words again and again, ask the lexicon once per
  // pair. Cleared when a sentence begins.
  struct TwoWordAnswer {
    std::int16_t second = 0;  // the second word asked with; 0 when not asked yet
    bool possessive = false;  // the second word was asked without its apostrophe tail
    bool found = false;
    WordClass classes;
    WordClass2 classes2;
    WordClass3 classes3;
  };
  std::array<TwoWordAnswer, kTokenArraySize> twoWordAnswers{};

 private:
  bool BeginSentence();
  void EndSentence();
  // The start of every attempt: the attempt values of the state and no clause items.
  void ResetAttempt();
  void RunAttempt(Token start);
  void UnitLoop(Token start);
  void SubjectBookkeeping(Token i);
  // The restart tests after an attempt; true when another attempt is to follow.
  bool RestartTests();
  void RestartWith(Token v);
  void CleanLinks();

  ClauseItem scratchItem_{};
};

// Compares token positions, so that rules read as walks over the sentence.
inline bool operator<(Token a, Token b) {
  return a.Index() < b.Index();
}
inline bool operator>(Token a, Token b) {
  return b < a;
}
inline bool operator<=(Token a, Token b) {
  return !(b < a);
}
inline bool operator>=(Token a, Token b) {
  return !(a < b);
}
inline bool operator==(Token a, Token b) {
  return a.Index() == b.Index();
}

// The index of the rule base's last '=' rule, which the term linker keeps: the pattern entries
// from the first one whose text begins with '=' are walked while they do; one less than where
// the walk stopped, 0 when that is 0.
std::uint16_t LastEqualRule(const RuleFile& rules);
