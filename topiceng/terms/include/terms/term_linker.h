// The term linker: one per engine. After the phrase parser has bracketed a sentence, its
// passes repair and complete the phrase marks, number the clauses, link every token to the
// head of its phrase, mark the roles of the clause slots and pick one lemma per token. The
// topic passes then read these links and marks, and ask the linker about candidate terms.
//
// The object holds the references to the engine's other parts and the little state that
// its services keep between calls. The passes, the checks and the term features are free
// functions over the linker and the token handle, declared by subject in the other headers
// of this folder (linker_passes.h, term_checks.h, term_features.h).
#pragma once

#include <array>
#include <cstdint>

#include "analysis/sentence_analyzer.h"
#include "topiceng_api/clause_item.h"
#include "topiceng_api/token.h"

class CharStream;
class EngineCore;
class RuleBase;
class TopicBuilder;
struct TopicNode;

// A lemma reference with this bit names an entry of the rule base's string table; any other
// non-zero reference is an offset into its string pool.
inline constexpr std::uint32_t kLemmaInStringTable = 0x800000;
// Ends a token's list of lemma references.
inline constexpr std::uint32_t kLemmaListEnd = 0xFFFF;

// The slots of `lemmaRefs` before the lemma choice: the word as verb, noun, adjective,
// adverb and other. After it the first slot holds the chosen lemma.
inline constexpr std::size_t kVerbLemma = 0;
inline constexpr std::size_t kNounLemma = 1;
inline constexpr std::size_t kAdjectiveLemma = 2;
inline constexpr std::size_t kAdverbLemma = 3;
inline constexpr std::size_t kOtherLemma = 4;
inline constexpr std::size_t kChosenLemma = 0;

// The item index of a token whose clause has no clause item.
inline constexpr int kNoClauseItem = -1;

// The term-linker checks that the topic extraction asks through `TermLinker::Check`.
inline constexpr int CHECK_SHORT_SENTENCE = 0;
inline constexpr int CHECK_NOT_VERB = 1;
inline constexpr int CHECK_HEAD = 2;
inline constexpr int CHECK_MODIFIER = 4;
inline constexpr int CHECK_POST_MODIFIER = 8;
inline constexpr int CHECK_ING_FORM = 22;
inline constexpr int CHECK_ADVERB_TERM = 50;

class TermLinker {
 public:
  explicit TermLinker(SentenceAnalyzer& analyzer);
  TermLinker(const TermLinker&) = delete;
  TermLinker& operator=(const TermLinker&) = delete;

  // Takes the engine's objects from the analyzer's links and its token and clause arrays;
  // the engine core calls it at open, after the analyzer is loaded.
  void Open();

  // Runs the passes over the current sentence, after the phrase parser.
  void RunPasses();

  // The checks of the topic extraction, by code (CHECK_...): non-zero for yes; any other code
  // answers 0. Code 0 may add a short-sentence candidate itself.
  int Check(int a, int b, int code);

  // The category byte put in front of a query term (0x80 to 0x8A), from the node's first
  // reference and its token.
  std::uint8_t CategoryCode(const TopicNode& node);

  // The two halves of the rule-base class bits, run by the rule base on every token before
  // its advice entries are applied: the bits of every token (the topic builder's hook, modes
  // 0 to 2) and the bits of a noun-phrase head (the query builder's hook, modes 3 and 4).
  void AdviceClassBits(Token t);
  void HeadAdviceBits(Token t);

  // ---- The sentence --------------------------------------------------------------------------

  Token At(int index) { return Token(*tokens, index); }
  Token First() { return At(tokens->first); }
  Token Last() { return At(tokens->last); }
  int Count() const { return tokens->count; }
  int Mode() const { return analyzer.Mode(); }
  int Language() const { return analyzer.Language(); }
  bool Setting(EngineSettings bit) const { return analyzer.Setting(bit); }

  // Clause item k of the sentence; an index outside 0 to the count reads as a cleared item
  // and keeps no write (a scratch record, cleared at each such access).
  ClauseItem& Item(int k);
  int ItemCount() const { return analyzer.clauseCount; }

  // ---- Navigation (all but the phrase walks skip inserted tokens) ------------------------------

  // The next word after t; the token count when there is none.
  Token NextWord(Token t);
  // The previous word; 0 when the walk would reach the sentence's first token.
  Token PrevWord(Token t);
  // As PrevWord, but a joined part is passed over to the part that ends its joined word.
  Token PrevTerm(Token t);
  // The next word that does not continue a joined word.
  Token NextTerm(Token t);
  // Back to the start of t's run, noun phrase or verb group; 0 at the sentence start.
  Token PhraseStart(Token t);
  // Forward to the end of t's run, noun phrase or verb group; 0 when the sentence ends first.
  Token PhraseEnd(Token t);
  // 0 unless t is inside a noun phrase; else back to its start.
  Token NounPhraseStart(Token t);
  // 0 unless t is inside a verb group; else back to its start.
  Token VerbGroupStart(Token t);
  // The head of t's noun phrase: forward to the first head before the phrase ends, else from
  // the phrase start up to t; 0 when none.
  Token NounPhraseHead(Token t);
  // Forward over the phrase (not into a new one), then backward: the first head found; 0 none.
  Token PhraseHeadOfNounPhrase(Token t);
  // The head of t's verb group: index -1 when a token outside a verb group comes first, 0 at
  // the end of the sentence.
  Token VerbGroupHead(Token t);
  // The verb-group head, or the first head after the group start; 0 at a verb-group end.
  Token MainVerb(Token t);
  // Back / forward while the clause number stays that of t.
  Token ClauseStart(Token t);
  Token ClauseEnd(Token t);
  // The clause item whose verb has t's verb-group head; kNoClauseItem when none.
  int ClauseItemOf(Token t);
  // The subject / object slot of the item of t's clause; 0 when none.
  Token ClauseSubject(Token t);
  Token ClauseObject(Token t);
  // t's text equals `text`.
  bool IsWord(Token t, const char* text);
  // Moves the object / complement mark from the slot's old token to t and stores t in the
  // slot; a token outside the sentence is stored without a mark.
  void SetObject(int item, Token t);
  void SetComplement(int item, Token t);

  // ---- References (not owned) ------------------------------------------------------------------

  SentenceAnalyzer& analyzer;
  EngineCore* core = nullptr;
  CharStream* stream = nullptr;
  TopicBuilder* topics = nullptr;
  RuleBase* ruleBase = nullptr;
  SentenceTokens* tokens = nullptr;  // the analyzer's; set at open
  std::array<ClauseItem, kClauseItemCount>* clauseItems = nullptr;

  // ---- State -----------------------------------------------------------------------------------

  // The lemma references of the token under test, as the rule-base lemma lookup copied them.
  std::array<std::uint32_t, kLemmaSlots> lemmaCopy{};
  // The upper bound of the rule base's string-table search (16-bit).
  std::uint16_t stringTableEnd = 0;
  std::uint16_t workValue = 0;
  // The query path check's second-head flag: kept from path to path, cleared at the start of
  // a check while no key term is set.
  bool secondHead = false;

 private:
  ClauseItem scratchItem_{};
};
