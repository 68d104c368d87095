/*
 * Compiles the English morphology and rule sources into a temporary folder once per process, and
 * wires an analyzer to the stream, mode, settings and counters that each Engine owns. A test loads
 * the engine, starts a text, then pulls sentences one at a time through ReadNext or all together
 * through Read. Texts flattens what Read returns into one string for comparison.
 */
#include "frame_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "mor_source.h"
#include "mor_writer.h"
#include "rule_source.h"
#include "rule_writer.h"

namespace fs = std::filesystem;

namespace frame_test {

namespace {

std::string ReadSource(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Ends Read even when the analyzer does not report the end of the text, so such a failure cannot
// hang the run.
constexpr int kSentenceLimit = 100000;

}  // namespace

std::string WriteFile(const std::string& name, const std::string& bytes) {
  std::string path = (Data().folder / name).string();
  // The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and the
  // file closed before a caller opens the path.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

const DataFiles& Data() {
  // The static initializer runs on the first call only, and later calls get the same paths. The
  // process id in the folder name keeps test programs running side by side from overwriting each
  // other's files.
  static const DataFiles files = [] {
    DataFiles made;
    made.folder = fs::temp_directory_path() / ("frame_test_" + std::to_string(getpid()));
    fs::create_directories(made.folder);
    const std::string morSource = ReadSource(MORPH_SOURCE);
    const morphc::Bytes mor = morphc::WriteMorFile(morphc::ParseSource(morSource, "english"));
    made.morphology = (made.folder / "hv40en.mor").string();
    std::ofstream(made.morphology, std::ios::binary)
        .write(reinterpret_cast<const char*>(mor.data()), static_cast<std::streamsize>(mor.size()));
    const std::vector<std::uint8_t> rul =
        rulec::WriteRuleFile(rulec::ParseRuleSource(ReadSource(RULE_SOURCE), "english.rulsrc"));
    made.rules = (made.folder / "hv40tien.rul").string();
    std::ofstream(made.rules, std::ios::binary)
        .write(reinterpret_cast<const char*>(rul.data()), static_cast<std::streamsize>(rul.size()));
    return made;
  }();
  return files;
}

Engine::Engine() {
  settings = SETTING_MARKUP;
  // The links point into this object, which is why an Engine cannot be copied.
  analyzer.links.stream = &stream;
  analyzer.links.ruleBase = &ruleBase;
  analyzer.links.mode = &mode;
  analyzer.links.settings = &settings;
  analyzer.links.consumedBytes = &consumed;
  analyzer.links.foundWords = &foundWords;
  analyzer.links.failedLookups = &failedLookups;
  ruleBase.Bind(&analyzer);
  analyzer.RebuildCharClasses(100);
}

Engine::~Engine() {
  // Runs while the stream, the rule base and the other linked members still exist, as members are
  // destroyed after this body.
  analyzer.Unload();
}

int Engine::Load() {
  return Load(Data().morphology, Data().rules);
}

int Engine::Load(const std::string& morphology, const std::string& rules) {
  return analyzer.Load(morphology.c_str(), rules.c_str(), LxmLetterPair('E', 'N'),
                       LxmLetterPair('U', 'S'));
}

void Engine::Start(const std::string& text) {
  // The stream is handed a bare pointer, so the member keeps the characters alive when the caller
  // passed a temporary.
  text_ = text;
  stream.Reset();
  stream.SetSource(nullptr);
  stream.OwnSource().UseBuffer(text_.c_str());
}

int Engine::ReadNext() {
  analyzer.PrepareSentence();
  analyzer.BeginSentence();
  return analyzer.ReadSentence();
}

std::vector<Sentence> Engine::Read(const std::string& text) {
  Start(text);
  std::vector<Sentence> sentences;
  for (int n = 0; n < kSentenceLimit; ++n) {
    // The call that reports the end of the text adds no sentence.
    if (ReadNext() == SCAN_TEXT_END) break;
    Sentence sentence;
    for (std::uint16_t i = 1; i < analyzer.tokens.count; ++i) {
      const TokenRecord& r = analyzer.Record(i);
      sentence.push_back({r.text, r});
    }
    sentences.push_back(std::move(sentence));
  }
  consumed += static_cast<std::int32_t>(text.size());
  return sentences;
}

std::string Engine::Texts(const std::string& text) {
  std::string joined;
  for (const Sentence& sentence : Read(text)) {
    if (!joined.empty()) joined += " / ";
    // Blank records that the tokenizer inserts are not scanned text.
    bool first = true;
    // A flag marks the first token because the joined string may already hold earlier sentences.
    for (const Scanned& token : sentence) {
      if (token.text.empty() && token.record.wordClass.Has(INSERTED)) continue;
      if (!first) joined += '|';
      joined += token.text;
      first = false;
    }
  }
  return joined;
}

}  // namespace frame_test
