/*
 * Runs the topic engine from opening its data files to handing out results. Open chooses language,
 * mode and settings and loads the analyzer; ProcessText feeds sentences into a result list;
 * GetResults ranks where the mode calls for it and passes the list on; ResetResults drops it. The
 * analyzer, rule base, topic pass and parser reach one another through a table of raw pointers
 * into this object. Much of the code reads the mode record, which exists only between Open and
 * Close.
 */
#include "server/engine_core.h"

#include <new>

#include "parser/parser_pass.h"
#include "platform/module.h"
#include "server/engine_options.h"
#include "server/topic_pass.h"
#include "topics/topic_ranking.h"

namespace {

// The character set whose upper half the scanner's classes are rebuilt for at every open.
constexpr int kDefaultCharacterSet = 100;

// The ranges of the analyzer's load codes: out of memory, and a data file that cannot be read.
constexpr int kFirstMemoryCode = -8;
constexpr int kLastMemoryCode = LOAD_NO_MEMORY;
constexpr int kFirstReadCode = -3;
constexpr int kLastReadCode = LOAD_MORPHOLOGY_FAILED;

// The analyzer's load codes as the engine reports them.
int StatusOfLoad(int code) {
  // Single codes are tested before the ranges, and a code that fits none of them becomes GQ_ERR.
  if (code == LOAD_OK) return GQ_OK;
  if (code == LOAD_NO_REQUEST_HANDLER) return GQ_NTK_NO_REQUESTHANDLER;
  if (code == LOAD_MODULE_MISSING) return GQ_NTK_LOADFAIL;
  if (code >= kFirstMemoryCode && code <= kLastMemoryCode) return GQ_NOMEMORY;
  if (code >= kFirstReadCode && code <= kLastReadCode) return GQ_READFAIL;
  return GQ_ERR;
}

bool IsEnglish(int language) {
  return language == TOPIC_LANGUAGE_ENGLISH;
}

}  // namespace

// The topic pass needs the analyzer, and the parser needs both the analyzer and the topic pass's
// linker. Members are initialized in the order the class declares them, so that declaration order
// has to respect this.
EngineCore::EngineCore()
    : analyzer_(std::make_unique<SentenceAnalyzer>()),
      ruleBase_(std::make_unique<RuleBase>()),
      topics_(std::make_unique<TopicPass>(*analyzer_)),
      parser_(std::make_unique<ParserPass>(*analyzer_, &topics_->linker)) {
  // These pointers own nothing and must stay valid while the analyzer runs. The mode is not among
  // them, because its record is replaced at each Open.
  AnalyzerLinks& links = analyzer_->links;
  links.core = this;
  links.stream = &stream_;
  links.topics = &topics_->builder;
  links.linker = &topics_->linker;
  links.passes = topics_.get();
  links.parser = parser_.get();
  links.ruleBase = ruleBase_.get();
  links.settings = &settings_;
  links.consumedBytes = &consumedTotal_;
  links.foundWords = &foundWords;
  links.failedLookups = &failedLookups;
  ruleBase_->Bind(analyzer_.get());
  // The rule base asks for the class bits of each token before it applies its advice: those
  // of every token for the topics, those of a noun-phrase head for the queries.
  TermLinker* const linker = &topics_->linker;
  // The hooks hold the linker by raw pointer, so the topic pass must outlive any call the rule
  // base makes through them.
  ruleBase_->topicAdviceHook = [linker](int t) { linker->AdviceClassBits(linker->At(t)); };
  ruleBase_->queryAdviceHook = [linker](int t) { linker->HeadAdviceBits(linker->At(t)); };
}

EngineCore::~EngineCore() = default;

// Tells the modes that report through the output callback. It reads the mode record, so callers
// must know that one exists.
bool EngineCore::WritesOutput() const {
  return mode_->mode == MODE_QUERY_OUTPUT || mode_->mode == MODE_KEY_TERMS;
}

// Prepares settings, then file names, then the analyzer, and returns the first failure. The opened
// flag is set only after all of these have succeeded.
int EngineCore::Open(const char* directory, const char* ruleBase, const char* explicitRulePath,
                     std::uint16_t language, int mode, const char* options) {
  mode_.reset(new (std::nothrow) ModeRecord());
  // The reset above freed the earlier record, so the analyzer's link is renewed at once, even if
  // the new pointer is null.
  analyzer_->links.mode = mode_.get();
  if (mode_ == nullptr) return GQ_NOMEMORY;
  const std::optional<LanguageCodes> codes = CodesOfLanguage(language);
  if (!codes) return GQ_BADLANGUAGE;
  language_ = *codes;

  // Settings start afresh at each open. Mode settings come first, options may then change them,
  // and the forced settings run last so that options cannot override them.
  settings_ = EngineSettings();
  mode_->mode = mode;
  mode_->language = language_.index;
  SetModeSettings(mode, IsEnglish(language_.index), settings_);
  ApplyEngineOptions(options, settings_, mode_->targetTopics);
  ForceModeSettings(mode, settings_);
  consumedTotal_ = 0;
  topics_->builder.pendingSentenceStart = 0;
  analyzer_->RebuildCharClasses(kDefaultCharacterSet);

  const int files = OpenFiles(directory, ruleBase, explicitRulePath, mode);
  if (files != GQ_OK) return files;
  const int loaded = LoadAnalyzer();
  if (loaded != GQ_OK) return loaded;

  span_ = {};
  consumedTotal_ = 0;
  opened_ = true;
  return GQ_OK;
}

// Both data files must exist before anything loads them, so that a missing file never loads
// the morphology module.
int EngineCore::OpenFiles(const char* directory, const char* ruleBase, const char* explicitRulePath,
                          int mode) {
  files_ = EngineFileNames(directory, ruleBase, explicitRulePath, mode, language_.fileCode);
  // The platform finds a data file by its name as given, or by one that differs only in case.
  const std::string morphology = ResolveModuleFile(files_.morphology);
  // A missing morphology file clears both names, while a missing rule file clears only its own and
  // keeps the resolved morphology name.
  if (morphology.empty()) {
    files_ = {};
    return GQ_OPENFAIL_MORPH;
  }
  files_.morphology = morphology;
  const std::string rules = ResolveModuleFile(files_.rules);
  if (rules.empty()) {
    files_.rules.clear();
    return GQ_OPENFAIL_RULE;
  }
  files_.rules = rules;
  return GQ_OK;
}

// Loading must come first, since the linker, the builder and the advice buffer work on what the
// load creates.
int EngineCore::LoadAnalyzer() {
  const int loaded = StatusOfLoad(analyzer_->Load(files_.morphology.c_str(), files_.rules.c_str(),
                                                  language_.language, language_.country));
  if (loaded != GQ_OK) return loaded;
  // The token array, the clause items and the rule file exist from here on.
  topics_->linker.Open();
  topics_->builder.Open();
  topics_->linker.stringTableEnd = LastEqualRule(ruleBase_->File());
  return ruleBase_->PrepareAdviceBuffer();
}

// Also cleans up after an Open that failed partway, hence the tests for a missing mode. The mode
// record goes last because freeing the topic state and choosing the callback both read it. The
// result list survives until ResetResults.
int EngineCore::Close() {
  opened_ = false;
  if (mode_ != nullptr) FreeTopicState();
  ruleBase_->Free();
  ruleBase_->ReleaseAdviceBuffer();
  analyzer_->Unload();
  if (mode_ != nullptr && WritesOutput()) {
    TopicBuilder& builder = topics_->builder;
    builder.outputCallback(OUTPUT_CLOSE, nullptr, 0, builder.outputUser);
  }
  files_ = {};
  analyzer_->links.mode = nullptr;
  mode_.reset();
  return GQ_OK;
}

// The list is made on the first call and reused afterwards, so several texts add to the same
// results until ResetResults.
int EngineCore::ProcessText(std::int32_t& consumed, int tag) {
  consumed = 0;
  if (!IsOpen()) return GQ_ERR;
  if (results_ == nullptr) {
    results_.reset(TopicList::Create());
    if (results_ == nullptr) return GQ_NOMEMORY;
    topics_->builder.results = results_.get();
  }
  mode_->textTag = tag;
  const int status = RunSentences();
  // Whole texts arrive in one call, so the offset is summed in 32 bits.
  consumed = span_.start + span_.length;
  // The total grows even when the run failed. A last sentence starting at 120 with length 30 makes
  // 150 consumed.
  consumedTotal_ += consumed;
  return status;
}

// Ranking runs only if a topic tree was built, and its failure returns before the list is handed
// out or the tree is freed. Afterwards the offsets return to zero for the next text.
int EngineCore::GetResults(ITopicList** list) {
  if (!IsOpen()) return GQ_ERR;
  if (RanksTopics() && mode_->topicRoot != nullptr) {
    if (const int status = RankAndEmit(); status != GQ_OK) return status;
  }
  // No reference is added here: the core keeps its hold on the list, and ResetResults drops it.
  if (list != nullptr) *list = results_.get();
  topics_->builder.FreeTree();
  if (RanksTopics()) topics_->builder.ReleaseSentences();
  span_ = {};
  consumedTotal_ = 0;
  candidatesFound_ = false;
  // Modes that write through the callback may leave the list empty, so that is not reported for
  // them.
  if (WritesOutput()) return GQ_OK;
  const bool empty = results_ == nullptr || results_->First() == nullptr;
  return empty ? GQ_EMPTY_OUTPUT : GQ_OK;
}

int EngineCore::RankAndEmit() {
  TopicBuilder& builder = topics_->builder;
  builder.RankTopics();
  builder.RankSentences();
  return builder.EmitTopics();
}

// The word counters belong to the text the results came from.
int EngineCore::ResetResults() {
  // The builder holds a plain pointer to this list, so it is cleared below; ProcessText sets it
  // again with the next list.
  results_.reset();
  TopicBuilder& builder = topics_->builder;
  builder.results = nullptr;
  if (mode_ != nullptr) {
    builder.FreeTree();
    builder.ReleaseSentences();
  }
  foundWords = 0;
  failedLookups = 0;
  return GQ_OK;
}

// Decides which of the builder's stores FreeTopicState gives back: the key term block or the
// sentences.
bool EngineCore::QueryMode() const {
  const int mode = mode_->mode;
  return mode == MODE_QUERY_OUTPUT || mode == MODE_QUERY_LIST || mode == MODE_WORD_CHECK ||
         mode == MODE_KEY_TERMS;
}

// The pools are emptied only once the tree has given its items back.
void EngineCore::FreeTopicState() {
  TopicBuilder& builder = topics_->builder;
  builder.FreeTree();
  if (QueryMode()) {
    builder.DropKeyTermBlock();
  } else {
    builder.ReleaseSentences();
  }
}

int EngineCore::CollectQueries() {
  TopicBuilder& builder = topics_->builder;
  int status = GQ_OK;
  // The loop has no step of its own: BuildQueryEntry has to move the index forward. The last key
  // term is included, so a value of -1 yields no entries.
  for (std::int32_t index = 0; status == GQ_OK && index <= mode_->lastKeyTerm;) {
    std::unique_ptr<topiclist::ListEntry> entry = builder.BuildQueryEntry(index);
    if (entry == nullptr) {
      status = GQ_NOMEMORY;
    } else {
      results_->AppendEntry(std::move(entry));
    }
  }
  // The key terms and the tree are released after a failure too; entries already appended stay in
  // the list.
  builder.FreeKeyTerms();
  builder.FreeTree();
  return status;
}

int EngineCore::SetParameters(const std::int32_t* values, int count) {
  return SetTuning(values, count);
}

int EngineCore::GetParameters(std::int32_t* values, int count, int defaults) {
  return GetTuning(values, count, defaults);
}

// Valid only in key term mode, so it must follow Open. A nonzero answer from the callback means
// the output could not be opened.
int EngineCore::SetOutputName(const char* name) {
  span_ = {};
  if (mode_ == nullptr || mode_->mode != MODE_KEY_TERMS) return GQ_BADMODE;
  if (name == nullptr || *name == '\0') return GQ_OPENFAIL;
  TopicBuilder& builder = topics_->builder;
  return builder.outputCallback(OUTPUT_OPEN, name, 0, builder.outputUser) != 0 ? GQ_OPENFAIL_INDEX
                                                                               : GQ_OK;
}

// Open rebuilds the settings, so flags given before it are lost, although a word checker passed
// earlier is kept. Leaving out the word check flag switches that setting off; the other flags can
// only switch theirs on.
void EngineCore::SetOptions(int flags, void* value) {
  if ((flags & ENGINE_OPTION_WORD_CHECKER) != 0 && value != nullptr) {
    wordCheck_ = static_cast<IWordCheck*>(value);
  }
  if ((flags & ENGINE_OPTION_WORD_CHECK) != 0) {
    settings_.Add(SETTING_WORD_CHECK);
  } else {
    settings_.Remove(SETTING_WORD_CHECK);
  }
  if ((flags & ENGINE_OPTION_MARKUP) != 0) settings_.Add(SETTING_MARKUP);
  if ((flags & ENGINE_OPTION_QUERY_PATHS) != 0) settings_.Add(SETTING_QUERY_PATHS);
  if ((flags & ENGINE_OPTION_SENTENCE_VARIANTS) != 0) settings_.Add(SETTING_SENTENCE_VARIANTS);
  if ((flags & ENGINE_OPTION_RANKED_SENTENCES) != 0) settings_.Add(SETTING_RANKED_SENTENCES);
}

void EngineCore::SetOutputCallback(TopicOutputCallback callback, void* user) {
  topics_->builder.SetOutputCallback(callback, user);
}

// Without a checker each word passes as known. With one, any answer other than WORD_CHECK_KNOWN
// makes the word a candidate.
int EngineCore::CheckWord(const char* word) const {
  if (wordCheck_ == nullptr) return WORD_KNOWN;
  return wordCheck_->CheckWord(word) == WORD_CHECK_KNOWN ? WORD_KNOWN : WORD_CANDIDATE;
}
