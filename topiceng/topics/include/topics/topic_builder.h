// The topic builder: one per engine. The topic extraction hands it one candidate phrase at a
// time; it turns each into a chain of nodes and merges it into the document's topic tree. It
// also owns what the ranking and the output work on: the markup classes, the three item pools,
// the work texts, the key-term list and the output callback.
//
// Its routines are grouped below by the part of the engine that builds them, each group in
// files of its own: the tree (topics/tree.cmake), the extraction (topics/extraction.cmake),
// the ranking (topics/ranking.cmake) and the output (topics/output.cmake). The records are in
// topic_tree.h, topic_ranking.h and topic_output.h.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "analysis/sentence_analyzer.h"
#include "api/topic_engine.h"
#include "topiceng_api/clause_item.h"
#include "topiceng_api/token.h"
#include "topiceng_runtime/node_pool.h"
#include "topiceng_runtime/topic_list.h"
#include "topics/topic_output.h"
#include "topics/topic_ranking.h"
#include "topics/topic_tree.h"

class CharStream;
class EngineCore;
class RuleBase;
class TermLinker;
class TopicList;
struct ListRecord;
struct ModeRecord;

class TopicBuilder {
 public:
  explicit TopicBuilder(SentenceAnalyzer& analyzer);
  TopicBuilder(const TopicBuilder&) = delete;
  TopicBuilder& operator=(const TopicBuilder&) = delete;
  ~TopicBuilder();

  // Takes the engine's objects from the analyzer's links and its token and clause arrays;
  // the engine core calls it at open, after the analyzer is loaded.
  void Open();

  // ---- The sentence ----------------------------------------------------------------------------

  Token At(int index) { return Token(*tokens, index); }
  Token First() { return At(tokens->first); }
  Token Last() { return At(tokens->last); }
  int Count() const { return tokens->count; }
  int Mode() const { return analyzer.Mode(); }
  int Language() const { return analyzer.Language(); }
  bool Setting(EngineSettings bit) const { return analyzer.Setting(bit); }
  ModeRecord& Record() { return *analyzer.links.mode; }

  // ---- Pool items ------------------------------------------------------------------------------

  // A cleared item from its pool; null when the pool is exhausted.
  TopicNode* NewNode() { return Make<TopicNode>(*nodePool); }
  TermRef* NewRef() { return Make<TermRef>(*refPool); }
  TermPiece* NewPiece() { return Make<TermPiece>(*piecePool); }
  // Gives one item back to its pool (what it owns is freed by the item's destructor).
  void ReturnNode(TopicNode* node) { Return(*nodePool, node); }
  void ReturnRef(TermRef* ref) { Return(*refPool, ref); }
  void ReturnPiece(TermPiece* piece) { Return(*piecePool, piece); }

  // ---- Tree (topics/tree.cmake) -----------------------------------------------------------------

  // Entry point of the extraction: checks the candidate with the term linker and inserts its
  // head into the tree; a GQ_ status (0 also when nothing was added).
  std::int16_t AddCandidate(std::int16_t first, std::int16_t head, std::int16_t last);
  // Makes the node of token `index`, merges it into `list` and recurses into its modifiers.
  // `list` holds every node as soon as it merges, so a failure further down leaves each one
  // where the tree can free it; false with the candidate's status set.
  bool InsertNode(TopicNode*& list, std::int16_t index, std::int32_t spanStart,
                  TopicCandidate& candidate);
  // Merges `node` into `list`: the node that stands for the term afterwards. In the topic
  // modes a node of a term already in the list gives it its references, count and subtrees
  // and goes back to its pool; `list` changes when the node stands in front or alone.
  TopicNode* MergeNode(TopicNode*& list, TopicNode* node);
  // Base text, dictionary entry and surface variant of a new node; a GQ_ status.
  int SetNodeText(TopicNode& node, std::int16_t index, std::string& buffer);
  // Find-or-insert of a base form in the term dictionary; null when out of memory.
  TermEntry* LookupTerm(TopicNode& node, const std::string& base, std::int16_t index);
  // The entry's variant of a surface text, counted; null when out of memory.
  TermVariant* AddVariant(TopicNode& node, const std::string& surface);
  // The advice text cut at its tabs into pieces; null (with a status) when out of memory.
  TermPiece* SplitPieces(TopicNode& node, std::uint32_t category, TopicCandidate& candidate,
                         const std::string& advice);
  // Frees a node with its pieces, references and subtrees; its next sibling. A term whose
  // first head it was has none afterwards, so its next head stands in front as a new one.
  TopicNode* FreeNode(TopicNode* node);
  // Frees every top-level node and the dictionary; both roots cleared.
  void FreeTree();
  // Every node's references in ascending offset, through both subtrees and the siblings.
  void SortReferences(TopicNode* list);
  // 100 x the references whose flag word `which` (0, 1, 2) shares a bit with `mask`, / count.
  std::int16_t ReferencePercent(const TopicNode& node, std::uint32_t mask, int which);
  // The first reference whose flags share a bit with `mask`; null when none.
  TermRef* FirstReferenceWith(const TopicNode& node, TermFlags mask);
  // Display texts of every top-level node after ranking (topic modes).
  void ChooseDisplayTexts(TopicNode* root);
  void ChooseSubtreeTexts(TopicNode* subtree, const TopicNode& parent);
  // The reference whose variant is the most frequent (of at most ten); null without references.
  TermRef* MostFrequentVariant(const TopicNode& node);
  // Every chained reference of the node's references, and further along each whole chain,
  // gets its back link.
  void LinkBackReferences(TopicNode& node);

  // ---- Extraction (topics/extraction.cmake) -----------------------------------------------------

  // The sentence is skipped altogether (called first).
  bool SkipSentence();
  // Line and sentence-start marks (called before the rule base).
  void MarkSentenceStart();
  // The topic candidates of the sentence; 0 or a GQ_ status of the tree.
  int ExtractTopics();
  // The sentence admission; false when the sentence gives no topics.
  bool AdmitSentence();
  // Relative-link terms take the nearest head before them as `phraseHead`.
  void LinkRelativeTerms();
  // The token may head a topic in this mode.
  bool MayHeadInMode(Token t);
  // Builds and emits the candidate of head h; a GQ_ status.
  int BuildCandidate(Token h);
  Token CandidateStart(Token h);
  Token CandidateEnd(Token h);
  // Relative-link heads of another phrase cut the candidate; the new last token.
  Token CutAtOtherHeads(Token h, Token last);
  void MarkPostModifiers(Token h, Token last);
  bool AdmissibleHead(Token h);
  bool Excluded(Token a);
  bool PreModifierTest(Token b, Token h, Token phraseStart);
  bool PostModifierTest(Token e, Token h);
  bool AcceptPhrase(Token h, Token last);
  // The candidate and, for a name in front of the head, a second one; a GQ_ status.
  int EmitCandidate(Token first, Token h, Token last);
  // Query modes: the left neighbours of h that may extend it become candidates of their own.
  Token LeftNeighbourHead(Token first, Token h);
  bool MayExtend(Token y);
  int EmitLeftExtension(Token first, Token x, Token h, Token last);
  // Caps the modifiers and hands the span to AddCandidate; a GQ_ status.
  int AddSpan(Token first, Token h, Token last);
  // Query modes with quoted terms: each quoted run becomes one candidate.
  int QuotedRuns();
  // With verb terms: the candidates of token g.
  int VerbGroupCandidates(Token g);
  bool VerbTest(Token g);
  // Mode 4 without any topic in the sentence.
  int Mode4Fallback();
  // Short-sentence topics (the linker's check 0); may add a candidate itself.
  int ShortSentenceCheck();
  bool IsContentWord(Token t);
  // Modes 6 and 7 for other languages than English: one-word noun phrases from advice.
  void MarkCandidateWords();
  // Mode 1: the sentence is cut into noun phrases.
  void CutIntoNounPhrases();
  // A token whose clause's first token has advice 0x10 gets it too.
  void InheritClauseAdvice(Token t);
  // Where AddSpan hands an accepted span: AddCandidate while it is empty. A test sets it to
  // watch the spans and the modifier marks they carry.
  std::function<int(std::int16_t first, std::int16_t head, std::int16_t last)> candidateSink;
  // Mode 3: the lexicon knew too few words of the text, whose sentences are then skipped.
  bool mostlyUnknownText = false;

  // ---- Ranking (topics/ranking.cmake) -----------------------------------------------------------

  std::int16_t TermScore(const TermRef& ref, const TopicNode& node);
  // The weights of the markup classes whose flags are set.
  std::int16_t MarkupBonus(SentenceFlags flags);
  void ApplyMarkupWeights(std::int16_t target);
  // Query modes: the weight of a node with its single reference; at least 1.
  std::int16_t TermWeight(const TopicNode& node);
  void RankTopics();
  // A sentence node for the current sentence (every ranking mode: 0, 1, 2 and 5); 0 or
  // GQ_NOMEMORY.
  int AddSentence();
  void RankSentences();
  // Frees the sentence list and makes every pool item free.
  void ReleaseSentences();
  // PRUNE_TOP_LEVEL, PRUNE_RAISED or PRUNE_MARKED with a threshold.
  void PruneTopics(std::int16_t threshold, int way);
  SentenceFlags SentenceFlagsOf(SentenceNode& node);
  void MarkClosingParagraph();

  // ---- Output (topics/output.cmake) -------------------------------------------------------------

  // The ranked tree into the result list (modes 0, 1, 2, 5); a GQ_ status.
  int EmitTopics();
  // Appends a record with its text to the engine's result list.
  int AddListRecord(const ListRecord& record, const char* text);
  // The queries of the sentence's tree (modes 3, 4, 6, 7); a GQ_ status.
  int EmitQuery();
  // 0, or GQ_NOMEMORY; an item beyond the 4000th is dropped without error.
  int AppendKeyTerm(std::int16_t category, std::int16_t group, std::int16_t weight,
                    const std::string& text, std::uint32_t code);
  // The query entry made of the item at `index` and the items that join it; `index` moves past
  // them. Null when out of memory.
  std::unique_ptr<topiclist::ListEntry> BuildQueryEntry(std::int32_t& index);
  // Modes 3 and 7: the items through the callback, then the list and the tree emptied.
  void WriteKeyTerms();
  void FreeKeyTerms();
  void DropKeyTermBlock();
  // Null restores DefaultOutputCallback; 0.
  int SetOutputCallback(TopicOutputCallback callback, void* user);
  void Write(const char* text);
  // Subtopic text of a non-head node into bufferA; false when none is written.
  bool SubtopicText(const TopicNode& node);
  int EmitMode2();
  int PrepareQuery();
  // Category bytes and other word forms before the first query of a document (modes 4, 6).
  int AddCategoriesAndForms();
  int EnumerateQueries(QueryBuild& build);
  std::int16_t PhraseCategory(const QueryBuild& build, std::size_t last);
  std::int16_t RelativeWeight(const QueryBuild& build);
  std::uint32_t QualityMark(const QueryBuild& build);

  // ---- References (not owned) ------------------------------------------------------------------

  SentenceAnalyzer& analyzer;
  EngineCore* core = nullptr;
  CharStream* stream = nullptr;
  TermLinker* linker = nullptr;
  RuleBase* ruleBase = nullptr;
  TopicList* results = nullptr;      // the engine's result list, when one exists
  SentenceTokens* tokens = nullptr;  // the analyzer's; set at open
  std::array<ClauseItem, kClauseItemCount>* clauseItems = nullptr;

  // ---- State -----------------------------------------------------------------------------------

  std::array<MarkupClass, kMarkupClasses> markupClasses{};
  std::unique_ptr<NodePool> nodePool;
  std::unique_ptr<NodePool> refPool;
  std::unique_ptr<NodePool> piecePool;
  // The term dictionary of the document (the mode record's root points at it).
  std::unique_ptr<DictionaryNode> dictionary;
  // The relative weight of the first query path since the key-term list was last empty.
  std::int32_t firstPathWeight = 0;
  // A line end seen at the end of a sentence, for the start of the next (kept across
  // sentences).
  std::int32_t pendingSentenceStart = 0;
  // Mode 7: a sentence "examples!" stops key terms until the scanner meets code 0xCD.
  bool exampleStop = false;
  std::list<Mode2Record> mode2List;
  // The display text of the topic the output is under, for its subtopics.
  std::string topicText;
  // The key-term list of the document; `lastKeyTerm` of the mode record is its last index.
  KeyTermList keyTerms;
  std::int32_t keyTermCapacity = 0;
  // Work texts: A the current term or topic text and the insertion's work text, B and C for the
  // output.
  std::string bufferA;
  std::string bufferB;
  std::string bufferC;
  // Sentence storage of the topic modes; the mode record's list links through it.
  std::deque<SentenceNode> sentences;
  std::int16_t paragraphNumber = 0;
  std::int32_t contentWords = 0;  // tokens with no class of 0x38000000, over the document
  TopicOutputCallback outputCallback = nullptr;
  void** outputUser = nullptr;
  // The callback's cell when the client gave none: the default writes the file it opened here.
  std::unique_ptr<void*> ownedCell;

 private:
  template <class Item>
  static Item* Make(NodePool& pool) {
    void* slot = pool.Allocate();
    return slot != nullptr ? new (slot) Item() : nullptr;
  }
  template <class Item>
  static void Return(NodePool& pool, Item* item) {
    if (item == nullptr) return;
    item->~Item();
    pool.Free(item);
  }
};
