// The sentence analyzer: one per engine. It binds the morphology module, holds the current
// sentence as a token array, reads sentences from the character stream, looks their words up
// through a cache, and runs the passes over each sentence in a fixed order.
//
// Its operations are spread over files named for what they do: the frame and the morphology
// binding, the word cache, the scanner, the tokenizer, the word lookup, the morphology
// services, the rule base and the pattern matcher.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "analysis/char_class.h"
#include "analysis/reading.h"
#include "analysis/word_cache.h"
#include "lexmod_api/request.h"
#include "topiceng_api/clause_item.h"
#include "topiceng_api/token.h"
#include "topiceng_api/token_record.h"

class CharStream;
class EngineCore;
class PhraseParsing;
class RuleBase;
class RuleFile;
class TermLinker;
class TopicBuilder;
class TopicPasses;
struct ModeRecord;
struct EngineSettingsTag;
using EngineSettings = FlagWord<EngineSettingsTag>;

// Kind of the token just scanned.
enum TokenKind : std::uint8_t {
  TK_NONE = 0,
  TK_WORD = 1,
  TK_NUMBER = 2,
  TK_PUNCT = 3,
  TK_CODE = 5,
  TK_MARKER = 6,
};

// Internal codes of Load, mapped to GQ_ codes by the engine core.
inline constexpr int LOAD_OK = 0;
inline constexpr int LOAD_MORPHOLOGY_FAILED = -1;
inline constexpr int LOAD_RULES_FAILED = -2;
inline constexpr int LOAD_NO_MEMORY = -4;
inline constexpr int LOAD_PARSER_FAILED = -6;
inline constexpr int LOAD_MODULE_MISSING = -9;
inline constexpr int LOAD_NO_REQUEST_HANDLER = -10;

// Statuses of BindMorphology besides lexmod's own.
inline constexpr int BIND_NO_MEMORY = 11;
inline constexpr int BIND_MODULE_MISSING = 36;
inline constexpr int BIND_NO_ENTRY_POINT = 37;

// Results of ScanToken and ReadSentence besides token kinds and codes.
inline constexpr int SCAN_INPUT_END = 0;  // the end with tokens pending
inline constexpr int SCAN_TEXT_END = -1;
inline constexpr int SCAN_RING_FULL = -9;

// What the engine core gives the analyzer: the objects of the same engine (none owned) and
// the core's own state that the passes read and write. The core sets them before the first
// open and keeps them valid while the analyzer lives; the mode record is set by each open.
struct AnalyzerLinks {
  EngineCore* core = nullptr;
  CharStream* stream = nullptr;
  TopicBuilder* topics = nullptr;
  TermLinker* linker = nullptr;
  PhraseParsing* parser = nullptr;
  TopicPasses* passes = nullptr;  // the term linker's and the topic builder's passes
  RuleBase* ruleBase = nullptr;
  ModeRecord* mode = nullptr;
  const EngineSettings* settings = nullptr;
  const std::int32_t* consumedBytes = nullptr;  // the running total before the current text
  std::int32_t* foundWords = nullptr;           // the two word counters of the word lookup
  std::int32_t* failedLookups = nullptr;
};

class SentenceAnalyzer {
 public:
  static constexpr std::size_t kRingSize = 1024;
  static constexpr std::size_t kTokenTextLimit = 80;
  static constexpr std::size_t kMarkTableSize = 1200;
  static constexpr std::uint8_t kMarkEmpty = 0xFF;
  static constexpr std::size_t kBuiltinWordSlots = 97;
  static constexpr std::size_t kLookupOutputSize = 128;  // bytes

  SentenceAnalyzer();
  SentenceAnalyzer(const SentenceAnalyzer&) = delete;
  SentenceAnalyzer& operator=(const SentenceAnalyzer&) = delete;
  ~SentenceAnalyzer();

  AnalyzerLinks links;

  // ---- Frame and morphology binding -------------------------------------------------------

  // 0 or a negative LOAD_ code. What a failed load built stays for Unload.
  int Load(const char* morphologyPath, const char* rulePath, std::uint16_t language,
           std::uint16_t country);
  void Unload();
  // 0, a lexmod status, or a BIND_ status.
  int BindMorphology(const char* morphologyPath, std::uint16_t language, std::uint16_t country,
                     bool loadModule);
  // The status of the close, or BIND_NO_MEMORY when no work area exists.
  int ReleaseMorphology(bool freeModule);
  // A word lookup for the tokenizer: with `first` the word is sent, else the next result is
  // asked for. 1 with the 8-bit result in `output` (kLookupOutputSize bytes), 0 not found.
  int LexmodLookup(const char* word, std::uint16_t mode, bool first, char* output);
  // The text a token shows for one of its rule-base references (0-3); its length.
  int DisplayText(char* output, std::size_t outputSize, std::uint16_t token, int reference);
  // The upper half of the character-class table for a character set (100: the default).
  void RebuildCharClasses(int characterSet);
  // Runs the passes over the sentence just read; a GQ_ code.
  int RunPipeline(int code);

  // ---- Scanner ------------------------------------------------------------------------------

  void BeginSentence();
  void PrepareSentence();
  // 1 sentence read, -1 end of text.
  int ReadSentence();
  int ScanToken(std::uint16_t previous);
  int StoreToken();
  int FinishSentence(int result);
  std::uint16_t FindBodyStart(int& complete, int& labelSkipped);
  int PeekChar();
  int PeekSecondChar();
  bool PeekLetter();
  void AppendChar(int character);
  static std::uint8_t DefaultNextChar(int character);
  void SetPunctKind(std::uint16_t token, WordClass2 kind);
  void ClassifyPunctuation(std::uint16_t token);
  bool IsSentenceEnd(std::uint16_t token);
  bool FollowedByCloser(std::uint16_t token) const;
  bool SplitAfterAbbreviation();
  bool EndAtQuoteMarker();
  bool InsertBlankToken();
  void NoteInnerChar(int characterClass, int character);
  void ApplyCode(int code);
  void ApplyMarker(int kind);
  bool ApostropheEndsWord();
  std::uint8_t CharClass(int character) const;
  // The table before any open: the fixed lower half, "other" above.
  static CharClassTable DefaultCharClasses();

  // Scanner support: the stream, the mode and the markup in force, and the pieces of a token.
  int Mode() const;
  int Language() const;
  bool English() const;
  bool Setting(EngineSettings bit) const;
  MarkupBits MarkupState() const;
  void SetMarkupState(MarkupBits state);
  int NextChar();
  void Unread(int character);
  void StartText();
  void Take(int character);
  void EndText(int stopCharacter);
  int ScanWord(int first);
  int ScanNumber(int first);
  int ScanPunctRun(int first);
  int ScanDots(int first);
  int ScanSingle(int first);
  bool ScanDutchClitic(int first);
  int ReadSentenceTag(int first);
  bool NumberGoesOn(int character);
  bool PeriodJoinsWord(int after) const;
  void ClassifyNumber();
  void ClassifyTime();
  void ClassifyOrdinal();
  void ClassifyWordShape();
  void WordTaken(std::uint16_t token);

  // ---- Word cache ---------------------------------------------------------------------------

  bool AllocateWordCache();
  void ResetWordCache();
  void ReleaseLookupBuffers();
  std::uint16_t CacheFind(const char* word, std::uint16_t& position) const;
  void CacheInsert(const char* word, std::uint16_t token, std::uint16_t length,
                   std::uint16_t position);
  std::int16_t PatternRefOf(const char* word, std::uint16_t token);
  std::uint16_t WordTableFind(const char* word, std::uint16_t& position) const;
  std::uint32_t AddLemmaText(const char* text, std::uint16_t token);
  int MaintainWordCache();
  void ResetPhraseItem(std::size_t item);
  // The text at a pool offset ("" beyond the pool).
  const char* PoolText(std::uint32_t offset) const;
  bool PoolHasRoom(std::size_t length) const;
  std::uint32_t AppendPoolText(const char* text, std::size_t length);
  int CompareWithSlot(const char* word, std::uint16_t slot) const;
  std::uint32_t SortedWordOffset(const char* word, std::uint16_t tablePosition) const;
  std::uint16_t LemmaPattern(const char* text) const;
  std::uint16_t EvictionThreshold() const;
  void Evict(std::uint16_t entry);
  void Blank(std::uint32_t offset);
  bool CompactTexts();
  void CompactRecords();

  // ---- Tokenizer (defined with the word tokenizer) ----------------------------------------

  bool PreClassify(std::uint16_t token);
  void LookupWord(std::uint16_t token);
  bool IsContraction(std::uint16_t token);
  void SplitContraction(std::uint16_t token);
  void CheckPeriodAndTail(std::uint16_t token);
  void PrepareTokens();
  void MarkPhraseSpan();

  // ---- Rule pattern matcher (defined with the matcher) -------------------------------------

  // 0 when the pattern accepts the word.
  int WordMatches(const char* text, std::uint16_t token, std::uint16_t pattern);

  // ---- Word lookup (defined with the lookup of tokens) -------------------------------------

  bool BindBuiltinWords();

  // ---- Access for the passes ----------------------------------------------------------------

  Token At(int index) { return Token(tokens, index); }
  TokenRecord& Record(std::uint16_t index) { return (*tokens.records)[index]; }
  bool Loaded() const { return tokens.records != nullptr; }

  // ---- Morphology-client state --------------------------------------------------------------

  std::unique_ptr<std::byte[]> workArea;  // the lexmod instance, of the size lexmod reports
  LxmInstance* instance = nullptr;
  RuleFile* rules = nullptr;           // the rule base's file, set when the rule base opens
  std::uint32_t addedRegionStart = 0;  // pool offset where the cache's own texts begin
  std::uint32_t poolCapacity = 0;      // the rule file's pool size plus the growth
  std::uint32_t poolFill = 0;          // pool offset of the next free byte
  std::uint16_t storeCount = 1;        // the next free analysis record
  std::unique_ptr<WordCacheEntry[]> cacheEntries;
  std::unique_ptr<AnalysisRecord[]> cacheStore;
  std::unique_ptr<std::uint16_t[]> cacheIndex;
  LxmRequest linkedRequest{};       // the linked-entry list
  LxmRequest entryTagsRequest{};    // LXM_RQ_ENTRY_TAGS and its next
  LxmRequest analyzeRequest{};      // first analyses of compounds and services
  LxmRequest analyzeNextRequest{};  // their next results
  LxmRequest mainRequest{};         // the token lookup and the inflections
  std::array<std::uint32_t, kBuiltinWordSlots> builtinWords{};  // slots 1 to 94 bound
  std::array<std::uint32_t, kCacheSlots> compactLemmas{};       // lemma offsets while compacting
  std::uint16_t freeHead = 1;
  std::uint16_t entryCount = 1;  // used index slots, counting slot 0

  // ---- Token state --------------------------------------------------------------------------

  SentenceTokens tokens;  // count, first token, last word
  std::unique_ptr<std::array<ClauseItem, kClauseItemCount>> clauseItems;
  std::uint16_t clauseCount = 0;
  std::uint16_t dialect = 1;  // readings of the other dialect are skipped

  // ---- Frame state --------------------------------------------------------------------------

  LxmRequest instanceRequest{};  // information, open, close
  LxmRequest lookupRequest{};    // the tokenizer's lookups
  bool loadedModule = false;     // this engine loaded lexmod and frees it at close

  // ---- Scanner state ------------------------------------------------------------------------

  CharClassTable charClasses{};
  std::array<char, kRingSize> ring{};
  std::uint16_t ringWrite = 0;
  std::uint16_t markCount = 0;  // marks of the current token
  bool sentenceTagRead = false;
  struct CurrentToken {
    std::uint16_t textStart = 0;  // ring index of the text
    std::uint16_t length = 0;     // every character read, even past the cap
    std::uint16_t stored = 0;     // characters kept
    bool cut = false;             // a full ring cut the text
    std::uint32_t offset = 0;
    std::uint32_t textPos = 0;
    TokenKind kind = TK_NONE;
    std::uint16_t previousToken = 0;
    bool firstCapital = false;
    std::uint8_t caseClass = 0;
    std::uint8_t capitals = 0;
    std::uint8_t hyphens = 0;
    std::uint8_t nonLetters = 0;
    std::uint16_t vowelGroups = 0;
    std::uint16_t romanRun = 0;  // trailing i, v, x letters
    std::uint16_t colons = 0;
    std::uint16_t innerPeriods = 0;
    int nextChar = 0;
    int lastChar = 0;
    std::uint8_t previousClass = 0;
    std::uint8_t currentClass = 0;
  } current;
  WordClass pendingClass;
  WordClass2 pendingClass2;
  WordClass3 pendingClass3;
  WordClass pendingChosen;
  PhraseBits pendingPhrase;
  ScanFlags pendingScan;
  CharFlags pendingChars;
  std::uint16_t pendingFirstMark = 0;
  std::array<std::uint8_t, kMarkTableSize> marks{};
  std::uint16_t nextMark = 1;
  std::int16_t quoteState = -1;
  std::uint16_t colonFlag = 0;
  std::uint16_t previousColonFlag = 0;
  std::uint16_t splitAfterApostrophe = 0;
  TokenRecord blankTemplate{};

  // ---- Added by the other passes ------------------------------------------------------------

  // ---- Added by the word lookup and the morphology services ------------------------------

  // lexmod's process-wide LXM_RQHandler, which BindMorphology binds for all engines; null
  // while none is bound.
  static inline LxmRequestHandler lexmodEntry = nullptr;
  // Sends one request with the instance set; the status (LXM_ST_BAD_REQUEST when no entry is
  // bound).
  std::uint16_t SendRequest(LxmRequest& request, std::uint16_t code);

  // The word tokenizer's parts (defined with the tokenizer and the special-token passes).
  char* WritableText(std::uint16_t token);  // null unless the text lies in the ring
  int EndingType(std::uint16_t token);
  void LookupStemOfTail(std::uint16_t token, int ending);
  bool KeepsVerbReading(Token word) const;
  void CutFrenchClitic(std::uint16_t token);
  void CutPortugueseClitic(std::uint16_t token);
  bool LookupApostropheTail(std::uint16_t token, std::uint32_t position, std::uint8_t nextChar);
  void MarkNumberCodes();
  void MarkSpecialWords();
  void AdjustSentenceStart();
  void MarkQuotedRuns();
  bool IsCodeNumber(std::uint16_t token);
  bool IsTime(std::uint16_t token);
  bool IsMarkedNumber(std::uint16_t token);
  bool IsEmail(std::uint16_t token);
  bool IsFileName(std::uint16_t token);
  bool IsInternetName(std::uint16_t token);
  static bool IsRomanNumeral(const char* text);
  bool HasDigit(std::uint16_t token);
  int MarkCount(std::uint16_t token) const;

  // The word lookup (defined with the word lookup).
  bool IsBuiltinWord(std::uint16_t token, int k) const;
  std::int16_t LookupToken(const char* text, std::uint16_t token, std::uint16_t length,
                           int endingType);
  std::int16_t LookupFurtherReadings(std::uint16_t token, std::uint16_t first, int endingType,
                                     const char* firstLemma);
  std::int16_t LookupUnknown(std::uint16_t token, const char* request, std::uint16_t requestLength,
                             int endingType);
  void MakeEngineRecord(std::uint16_t token, std::uint16_t resultValue);
  std::int16_t ApplyAnalyses(std::uint16_t token, int firstRecord, int endingType);
  std::int16_t ApplyGuess(std::uint16_t token, int endingType, std::uint16_t sentenceWord);
  std::int16_t ApplyChoice(std::uint16_t token, int first, int endingType, int rc,
                           ReadingChoice& choice, std::uint16_t sentenceWord);
  std::int16_t ApplySingle(std::uint16_t token, int first, int endingType, Reading candidate);
  std::int16_t ApplyAnalysesOther(std::uint16_t token, int firstRecord);
  int SelectByCase(const AnalysisRecord* records, std::size_t available, std::uint8_t caseClass,
                   bool period, ReadingChoice& choice);
  int AbsorbPeriod(std::uint16_t token, bool force, WordClass classes);
  bool AppendPeriod(std::uint16_t token);
  void GuessBySuffix(std::uint16_t token);
  void AdjustLemma(char* lemma, std::size_t lemmaSize, std::uint16_t token,
                   const LxmTagRecord& reading) const;
  void SetLemmaRefs(std::uint32_t reference, std::uint32_t kind, std::uint16_t token,
                    WordClass classes);
  std::int16_t LookupCompound(const char* text, std::uint8_t caseClass, std::uint16_t length,
                              int endingType, Reading& out);
  int AnalyzeReadings(const char* word, std::array<AnalysisRecord, kCompoundRecords>& records);
  int SelectReading(const std::array<AnalysisRecord, kCompoundRecords>& records, Reading& out,
                    bool period, std::uint8_t caseClass);
  int HasPrefixReading(const std::array<AnalysisRecord, kCompoundRecords>& records);
  bool ReadTagSet(const LxmTagRecord& record, Reading& out);
  void GiveReading(std::uint16_t token, const Reading& reading);
  void SetNounDefault(std::uint16_t token);
  void MapTags(std::uint16_t token, const LxmTagSet& tags, const AnalysisRecord& record);
  std::size_t lemmaSlotsFilled = 0;  // of the token that ApplyAnalysesOther classes

  // The morphology services for later passes (defined with them).
  int LookupClasses(const char* text, WordClass& w0, WordClass2& w2, WordClass3& w1,
                    std::uint16_t& caseWord);
  int LookupPhrasal(std::uint16_t a, std::uint16_t b, int words, std::uint8_t& flags);
  int LinkedEntryList(const char* text, char* out, std::size_t outSize);
  int BaseFormCandidates(std::uint16_t token, char* out, std::size_t outSize);
  int MakeWordForm(const char* text, char* out, std::size_t outSize, WordClass classes, bool all);
  int InflectWord(const char* text, char* out, std::size_t outSize, WordClass f, bool all);
};
