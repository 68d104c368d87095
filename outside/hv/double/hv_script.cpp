#include "hv_script.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/text.h"

namespace {

struct Loaded {
  std::string text;
  Script script;
};
std::unique_ptr<Loaded> loaded;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

long long Number(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? std::strtoll(fields[index].c_str(), nullptr, 0) : 0;
}

std::string Text(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

void AddCollection(const std::vector<std::string>& f, Script* script) {
  ScriptedCollection collection{
      Text(f, 1), Text(f, 2), Text(f, 3), Text(f, 4), static_cast<INT>(Number(f, 5)), {}};
  for (std::size_t i = 0; i < 7; ++i) collection.values[i] = static_cast<INT>(Number(f, 6 + i));
  script->collections.push_back(collection);
}

void AddHit(const std::vector<std::string>& f, Script* script) {
  ScriptedHit hit;
  for (std::size_t i = 0; i < 5; ++i) hit.texts[i] = Utf8ToUtf16(Text(f, 1 + i));
  hit.score = static_cast<INT>(Number(f, 6));
  hit.language = static_cast<std::uint16_t>(Number(f, 7));
  if (f.size() > 8) {
    for (std::size_t i = 0; i < 6; ++i)
      hit.dateTime[i] = static_cast<std::uint8_t>(Number(f, 8 + i));
  }
  hit.numbers[0] = static_cast<INT>(Number(f, 14));
  hit.numbers[1] = static_cast<INT>(Number(f, 15));
  script->hits.push_back(hit);
}

void AddAnswer(const std::vector<std::string>& f, Script* script) {
  ScriptedAnswer answer;
  answer.null = Text(f, 2) == "null";
  answer.code = answer.null ? S_OK : static_cast<HRESULT>(static_cast<std::uint32_t>(Number(f, 2)));
  answer.nth = static_cast<unsigned>(Number(f, 3));
  script->answers.emplace(Text(f, 1), answer);
}

Script Parse(const std::string& text) {
  Script script;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string> fields = Fields(line);
    if (fields[0] == "collection") AddCollection(fields, &script);
    if (fields[0] == "hit") AddHit(fields, &script);
    if (fields[0] == "answer") AddAnswer(fields, &script);
    if (fields[0] == "copy") script.copyName = Text(fields, 1);
  }
  return script;
}

std::string ScriptText() {
  const char* path = std::getenv(kScriptVariable);
  if (path == nullptr) return {};
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Log(const std::string& call, const std::vector<std::string>& arguments) {
  const char* path = std::getenv(kLogVariable);
  if (path == nullptr || *path == '\0') return;
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << call;
  for (const std::string& argument : arguments) out << '\t' << argument;
  out << '\n';
}

}  // namespace

Script& CurrentScript() {
  std::string text = ScriptText();
  if (!loaded || loaded->text != text) {
    Script script = Parse(text);
    loaded = std::make_unique<Loaded>(Loaded{std::move(text), std::move(script)});
  }
  return loaded->script;
}

std::optional<ScriptedAnswer> Called(const std::string& call,
                                     const std::vector<std::string>& arguments) {
  Log(call, arguments);
  Script& script = CurrentScript();
  const unsigned count = ++script.calls[call];
  const auto [first, last] = script.answers.equal_range(call);
  for (auto it = first; it != last; ++it) {
    if (it->second.nth == 0 || it->second.nth == count) return it->second;
  }
  return std::nullopt;
}
