// The analyzer's frame: construction, and the load and unload of everything an open engine
// holds (token array, clause items, the morphology binding, the rule base, the parser's tables).
#include "analysis/sentence_analyzer.h"

#include <new>

#include "analysis/phrase_parsing.h"
#include "analysis/rule_base.h"
#include "topiceng_runtime/file_object.h"

namespace {

// The data file's header word at this offset is added to the rule base's counter.
constexpr std::int32_t kMorphologyCounterOffset = 12;

// The 16-bit little-endian word at an offset of a file; false when it cannot be read.
bool ReadFileWord(const char* path, std::int32_t offset, std::uint16_t& word) {
  LxmFileName* name = MakeFileName(path);
  if (name == nullptr) return false;
  FileObject* file = OpenFileObject(name, FO_READ);
  FreeFileName(name);
  if (file == nullptr) return false;
  std::uint8_t bytes[2] = {};
  const bool read =
      SeekFileObject(file, offset, FO_SEEK_BEGIN) == static_cast<std::uint32_t>(offset) &&
      ReadFileObject(file, bytes, sizeof bytes) == sizeof bytes;
  CloseFileObject(file);
  word = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
  return read;
}

}  // namespace

SentenceAnalyzer::SentenceAnalyzer() : charClasses(DefaultCharClasses()) {}

SentenceAnalyzer::~SentenceAnalyzer() {
  ReleaseMorphology(true);
}

int SentenceAnalyzer::Load(const char* morphologyPath, const char* rulePath, std::uint16_t language,
                           std::uint16_t country) {
  tokens.records.reset(new (std::nothrow) TokenRecords{});
  clauseItems.reset(new (std::nothrow) std::array<ClauseItem, kClauseItemCount>{});
  if (!tokens.records || !clauseItems) return LOAD_NO_MEMORY;
  for (std::size_t i = 0; i < kClauseGuardItems; ++i) ResetPhraseItem(i);
  tokens.count = 1;
  tokens.first = 1;
  tokens.last = 1;

  std::uint16_t counter = 0;
  if (!ReadFileWord(morphologyPath, kMorphologyCounterOffset, counter)) {
    return LOAD_MORPHOLOGY_FAILED;
  }
  switch (BindMorphology(morphologyPath, language, country, true)) {
    case 0:
      break;
    case BIND_MODULE_MISSING:
      return LOAD_MODULE_MISSING;
    case BIND_NO_ENTRY_POINT:
      return LOAD_NO_REQUEST_HANDLER;
    default:
      return LOAD_MORPHOLOGY_FAILED;
  }
  if (links.ruleBase == nullptr) return LOAD_RULES_FAILED;
  links.ruleBase->Bind(this);
  if (links.ruleBase->Open(rulePath) != RuleBase::kOpened) return LOAD_RULES_FAILED;
  links.ruleBase->File().AddToMorphologyCounter(counter);
  if (links.parser != nullptr && !links.parser->Load()) return LOAD_PARSER_FAILED;
  return LOAD_OK;
}

void SentenceAnalyzer::Unload() {
  if (links.parser != nullptr) links.parser->Unload();
  if (links.ruleBase != nullptr) links.ruleBase->Free();
  rules = nullptr;
  ReleaseLookupBuffers();
  ReleaseMorphology(true);
  clauseItems.reset();
  tokens.records.reset();
  tokens.count = 0;
  tokens.first = 0;
  tokens.last = 0;
  clauseCount = 0;
}
