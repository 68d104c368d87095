#include "server/engine_core.h"

#include <new>

#include "parser/parser_pass.h"
#include "platform/module.h"
#include "server/engine_options.h"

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

// The term linker takes its place beside the parser once it exists.
EngineCore::EngineCore()
    : analyzer_(std::make_unique<SentenceAnalyzer>()),
      ruleBase_(std::make_unique<RuleBase>()),
      parser_(std::make_unique<ParserPass>(*analyzer_, nullptr)) {
  AnalyzerLinks& links = analyzer_->links;
  links.core = this;
  links.stream = &stream_;
  links.parser = parser_.get();
  links.ruleBase = ruleBase_.get();
  links.settings = &settings_;
  links.consumedBytes = &consumedTotal_;
  links.foundWords = &foundWords;
  links.failedLookups = &failedLookups;
  ruleBase_->Bind(analyzer_.get());
}

EngineCore::~EngineCore() = default;

bool EngineCore::WritesOutput() const {
  return mode_->mode == MODE_QUERY_OUTPUT || mode_->mode == MODE_KEY_TERMS;
}

int EngineCore::Open(const char* directory, const char* ruleBase, const char* explicitRulePath,
                     std::uint16_t language, int mode, const char* options) {
  mode_.reset(new (std::nothrow) ModeRecord());
  analyzer_->links.mode = mode_.get();
  if (mode_ == nullptr) return GQ_NOMEMORY;
  const std::optional<LanguageCodes> codes = CodesOfLanguage(language);
  if (!codes) return GQ_BADLANGUAGE;
  language_ = *codes;

  settings_ = EngineSettings();
  mode_->mode = mode;
  mode_->language = language_.index;
  SetModeSettings(mode, IsEnglish(language_.index), settings_);
  ApplyEngineOptions(options, settings_, mode_->targetTopics);
  ForceModeSettings(mode, settings_);
  consumedTotal_ = 0;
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

int EngineCore::LoadAnalyzer() {
  const int loaded = StatusOfLoad(analyzer_->Load(files_.morphology.c_str(), files_.rules.c_str(),
                                                  language_.language, language_.country));
  if (loaded != GQ_OK) return loaded;
  return ruleBase_->PrepareAdviceBuffer();
}

// The key-term state and the sentence list of the results are freed here once the topic
// builder keeps them.
int EngineCore::Close() {
  opened_ = false;
  ruleBase_->Free();
  ruleBase_->ReleaseAdviceBuffer();
  analyzer_->Unload();
  if (mode_ != nullptr && WritesOutput() && output_.function != nullptr) {
    output_.function(OUTPUT_CLOSE, nullptr, 0, &output_.user);
  }
  files_ = {};
  analyzer_->links.mode = nullptr;
  mode_.reset();
  return GQ_OK;
}

int EngineCore::ProcessText(std::int32_t& consumed, int tag) {
  consumed = 0;
  if (!IsOpen()) return GQ_ERR;
  if (results_ == nullptr) {
    results_.reset(TopicList::Create());
    if (results_ == nullptr) return GQ_NOMEMORY;
  }
  mode_->textTag = tag;
  const int status = RunSentences();
  // Whole texts arrive in one call, so the offset is summed in 32 bits.
  consumed = span_.start + span_.length;
  consumedTotal_ += consumed;
  return status;
}

int EngineCore::GetResults(ITopicList** list) {
  if (!IsOpen()) return GQ_ERR;
  // The ranking and the topic output of the topic modes run here once the topic tree is built:
  // nothing builds one yet, so the list holds what the sentence loop put there.
  if (list != nullptr) *list = results_.get();
  span_ = {};
  consumedTotal_ = 0;
  candidatesFound_ = false;
  if (WritesOutput()) return GQ_OK;
  const bool empty = results_ == nullptr || results_->First() == nullptr;
  return empty ? GQ_EMPTY_OUTPUT : GQ_OK;
}

int EngineCore::ResetResults() {
  results_.reset();
  return GQ_OK;
}

int EngineCore::SetOutputName(const char* name) {
  span_ = {};
  if (mode_ == nullptr || mode_->mode != MODE_KEY_TERMS) return GQ_BADMODE;
  if (name == nullptr || *name == '\0') return GQ_OPENFAIL;
  // Without a callback the output has nowhere to go.
  if (output_.function == nullptr) return GQ_OPENFAIL_INDEX;
  return output_.function(OUTPUT_OPEN, name, 0, &output_.user) != 0 ? GQ_OPENFAIL_INDEX : GQ_OK;
}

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
  output_ = {callback, user};
}

int EngineCore::CheckWord(const char* word) const {
  if (wordCheck_ == nullptr) return WORD_KNOWN;
  return wordCheck_->CheckWord(word) == WORD_CHECK_KNOWN ? WORD_KNOWN : WORD_CANDIDATE;
}
