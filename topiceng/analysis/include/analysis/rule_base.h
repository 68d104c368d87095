// The rule base of one engine: the open rule file, the advice entries of the current sentence
// and the pattern matcher that fires the rules. After the parser and the term passes have run
// on a sentence, the rules are matched against its tokens; every fired rule becomes an advice
// entry that marks the tokens it covers with advice flags and, when the settings ask for it,
// carries the advice text that the topic and query output substitute or append.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/rule_file.h"
#include "topiceng_api/advice_flags.h"
#include "topiceng_api/token.h"

class SentenceAnalyzer;
struct FileObject;
struct EngineSettingsTag;
using EngineSettings = FlagWord<EngineSettingsTag>;

inline constexpr std::size_t kAdviceEntryLimit = 30;
inline constexpr std::size_t kAdviceTextSize = 513;
inline constexpr std::size_t kAdviceBufferSize = 1002;
// GetAdviceText joins texts while the total stays below this.
inline constexpr std::size_t kJoinedAdviceLimit = 302;
inline constexpr std::int32_t kNoAnchor = -1;
// An anchor of this and more is a window's pending head, offset by this.
inline constexpr std::int32_t kWindowAnchor = 1000;

// Category letters of advice entries.
inline constexpr std::uint8_t ADVICE_ACTION = '!';      // made by a '#' action
inline constexpr std::uint8_t ADVICE_CORRECTION = 'W';  // a correction entry of mode 6
inline constexpr std::uint8_t ADVICE_EITHER = 'C';      // 'R' in modes 4 and 6, else 'S'

// One fired rule.
struct AdviceEntry {
  std::int16_t start = 0;  // first token covered
  std::int16_t end = 0;    // last token covered
  std::uint16_t category = 0;
  AdviceFlags flags;
  std::int32_t anchor = kNoAnchor;  // token the advice is attached to
  std::uint32_t textOffset = 0;     // of the advice line; 0 for built-in entries
  char text[kAdviceTextSize] = {};
};

class RuleBase {
 public:
  // Results of Open.
  static constexpr int kOpened = 0;
  static constexpr int kOpenFailed = 1;
  static constexpr int kReadFailed = 2;  // also a damaged file
  static constexpr int kNoCacheMemory = 3;
  static constexpr int kBuiltinWordMissing = 4;
  // Result of the advice buffer operations when the buffer cannot be had.
  static constexpr int kNoBufferMemory = 2;

  RuleBase();
  ~RuleBase();
  RuleBase(const RuleBase&) = delete;
  RuleBase& operator=(const RuleBase&) = delete;

  // The sentence analyzer of the same engine (not owned), whose links give the mode record and
  // the settings word.
  void Bind(SentenceAnalyzer* analyzer) { analyzer_ = analyzer; }

  int Open(const char* path);
  bool LoadSections();
  void RestoreHeaderText();
  void Free();   // every section, and the file
  void Clear();  // the sections only
  bool IsOpen() const { return file_ != nullptr; }

  int PrepareAdviceBuffer();
  void ReleaseAdviceBuffer();
  int BindAdviceBuffer();

  int ProcessSentence(int mode, int argument);
  void ResetAdvice();
  void ClearAdvice();
  void PushAdvice(std::uint32_t textOffset, int start, int end, std::uint8_t category,
                  AdviceFlags flags);
  void ApplyAdvice(int mode);
  // 1 with the joined advice texts of the entries that end at the token; 0 when there are
  // none to give. `out` holds at least kJoinedAdviceLimit bytes.
  int GetAdviceText(int token, char* out);
  std::uint32_t AdviceCategoryBits(int token) const;
  static bool IsReplacingCategory(const AdviceEntry& entry);
  static bool IsAddedCategory(const AdviceEntry& entry);
  static AdviceFlags DigitFlags(char digit);
  bool RunAction(int token, const char* action, std::uint16_t rule, int mode, bool testOnly);

  // The pattern matcher.
  int MatchSentence(int mode, int argument);
  bool MatchRules(int token, std::uint16_t entry, bool patternTable, int mode, int argument,
                  bool isDefault = false);
  bool MatchDefaultRules(int token, int mode, int argument);
  bool ElementMatchesToken(int token, std::uint16_t element) const;
  // 0 when the pattern accepts the token's text.
  int WordMatches(const char* text, Token token, const char* pattern) const;

  // What the word cache, the word lookup and the term linker read of the file.
  RuleFile& File() { return file_sections_; }
  const RuleFile& File() const { return file_sections_; }
  // Text of a lemma reference as a token shows it: a pattern reference without its '=', a pool
  // offset's text, or the token's own text for 0 and for evicted texts.
  const char* LemmaText(Token token, std::uint32_t reference) const;

  int AdviceCount() const { return adviceCount_; }
  const AdviceEntry& Advice(int i) const { return entries_[static_cast<std::size_t>(i)]; }

  // Hooks of the topic and query builders, run on every token before the entries are applied
  // (modes 0-2 and 3-4); unset until those passes exist.
  std::function<void(int token)> topicAdviceHook;
  std::function<void(int token)> queryAdviceHook;

 private:
  struct MatchState {
    std::int32_t ruleStart = 0;
    std::int32_t anchor = kNoAnchor;
    AdviceFlags flags;
    std::int32_t pendingHead = 0;
  };
  struct Cursor;
  struct Modifiers;
  struct ActionCall;

  Token TokenAt(int index) const;
  int Mode() const;
  bool English() const;
  bool Setting(EngineSettings bit) const;
  int RunRule(int token, std::uint16_t rule, int mode, int argument, bool isDefault);
  bool MatchElement(const char* text, Cursor& cursor, std::uint16_t rule, int mode);
  bool ReadModifiers(const char*& p, Cursor& cursor, Modifiers& modifiers);
  bool MatchElementAt(std::size_t element, Cursor& cursor, std::uint16_t rule, int mode);
  bool TokenTest(const char* text, Cursor& cursor, int offset, bool hasOffset, bool negate,
                 bool invert, bool classTest);
  bool Window(const char* text, Cursor& cursor, std::uint16_t rule, int mode);
  bool Repetition(const char* text, Cursor& cursor, std::uint16_t rule, int mode);
  bool Group(const char* text, Cursor& cursor, std::uint16_t rule, int mode);
  int StepBack(int position, int n) const;
  void PushActionEntry(int start, int end, int anchor, AdviceFlags flags);
  bool TestAction(const ActionCall& call);
  bool MarkAction(const ActionCall& call, const char* action);
  bool PushingAction(const ActionCall& call);
  bool FlagAction(const ActionCall& call);
  void TryLemmaRules(int token, int mode, int argument);
  void TryPatternRules(int token, int mode, int argument);
  void BuildCorrectionAdvice(int token);
  std::string CorrectionPrefix(const AdviceEntry& entry) const;
  void MarkCoveredTokens(AdviceEntry& entry, int mode);
  bool ReadAdviceText(AdviceEntry& entry, int number, bool correctionForm);

  SentenceAnalyzer* analyzer_ = nullptr;
  RuleFile file_sections_;
  std::unique_ptr<FileObject, int (*)(FileObject*)> file_;
  MatchState match_;
  std::uint16_t currentRule_ = 0;
  std::int16_t adviceCount_ = 0;
  std::array<AdviceEntry, kAdviceEntryLimit> entries_{};
  std::unique_ptr<char[]> workBuffer_;
};
