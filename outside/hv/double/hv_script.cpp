/*
 * Turns the script file's text into collections, hits and answers, and decides call by call
 * whether a scripted answer replaces the normal work. Called logs first, then fetches the script,
 * raises the count for that name and looks for a fitting answer. CurrentScript reads the file each
 * time but parses it into the shared `loaded` only when the text differs, so a test can change the
 * script while the library stays loaded.
 */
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

// Keeps empty fields, so later ones hold their index: a, tab, tab, b gives three fields. The
// result has at least one entry, which is why Parse may read fields[0] unchecked.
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

// Base 0 lets strtoll take 0x80004005 as well as decimal, and a leading 0 as octal: 010 is 8. A
// missing or unreadable field counts as 0.
long long Number(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? std::strtoll(fields[index].c_str(), nullptr, 0) : 0;
}

std::string Text(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

// Where each directive's fields stand (field 0 is the directive itself), as the header draws them.
enum CollectionField : std::size_t {
  kCollectionName = 1,
  kCollectionDescription,
  kCollectionRoot,
  kCollectionLinguistics,
  kCollectionFlag,
  kCollectionValues,
};
enum HitField : std::size_t {
  kHitTexts = 1,
  kHitScore = kHitTexts + kHitTextCount,
  kHitLanguage,
  kHitDateTime,
  // With five texts from field 1 on, the score is field 6, the language 7, the date 8 to 13 and
  // this one 14.
  kHitFirstNumber = kHitDateTime + kDateTimeParts,
  kHitSecondNumber,
};
enum AnswerField : std::size_t { kAnswerCall = 1, kAnswerCode, kAnswerNth };

void AddCollection(const std::vector<std::string>& f, Script* script) {
  ScriptedCollection collection{Text(f, kCollectionName),
                                Text(f, kCollectionDescription),
                                Text(f, kCollectionRoot),
                                Text(f, kCollectionLinguistics),
                                static_cast<INT>(Number(f, kCollectionFlag)),
                                {}};
  for (std::size_t i = 0; i < kCollectionValueCount; ++i)
    collection.values[i] = static_cast<INT>(Number(f, kCollectionValues + i));
  script->collections.push_back(collection);
}

void AddHit(const std::vector<std::string>& f, Script* script) {
  ScriptedHit hit;
  for (std::size_t i = 0; i < kHitTextCount; ++i)
    hit.texts[i] = Utf8ToUtf16(Text(f, kHitTexts + i));
  hit.score = static_cast<INT>(Number(f, kHitScore));
  hit.language = static_cast<std::uint16_t>(Number(f, kHitLanguage));
  // A line without date fields keeps the default of 1 January 1980; once the year is there, parts
  // left out read as 0.
  if (f.size() > kHitDateTime) {
    for (std::size_t i = 0; i < kDateTimeParts; ++i)
      hit.dateTime[i] = static_cast<std::uint8_t>(Number(f, kHitDateTime + i));
  }
  hit.numbers[0] = static_cast<INT>(Number(f, kHitFirstNumber));
  hit.numbers[1] = static_cast<INT>(Number(f, kHitSecondNumber));
  script->hits.push_back(hit);
}

void AddAnswer(const std::vector<std::string>& f, Script* script) {
  ScriptedAnswer answer;
  answer.null = Text(f, kAnswerCode) == "null";
  // Goes through 32 unsigned bits because 0x80004005 is too large for a signed 32-bit value; the
  // outer cast then makes it an HRESULT.
  answer.code =
      answer.null ? S_OK : static_cast<HRESULT>(static_cast<std::uint32_t>(Number(f, kAnswerCode)));
  answer.nth = static_cast<unsigned>(Number(f, kAnswerNth));
  script->answers.emplace(Text(f, kAnswerCall), answer);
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
  // Opened and closed for each call, so the line is handed to the file before the call goes on.
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << call;
  for (const std::string& argument : arguments) out << '\t' << argument;
  out << '\n';
}

}  // namespace

Script& CurrentScript() {
  std::string text = ScriptText();
  // Replacing `loaded` destroys the old Script, so a reference from an earlier call must not be
  // kept across another one. Saving the same text again does not reset the counts.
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
  // Equal keys in a multimap keep insertion order, so the first fitting line of the file wins: an
  // every-time line above an NTH line for the same call hides it.
  const auto [first, last] = script.answers.equal_range(call);
  for (auto it = first; it != last; ++it) {
    if (it->second.nth == 0 || it->second.nth == count) return it->second;
  }
  return std::nullopt;
}
