#include "morphology_command.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "error_words.h"
#include "filter_code_table.h"
#include "lexmod_session.h"
#include "platform/module.h"
#include "platform/text.h"

namespace {

// The module takes words of 1 to 63 characters.
constexpr std::size_t kMostWordCharacters = 63;
// A result buffer of a word's size, as the module's other callers use; a longer result is
// fetched again with the size that the module asks for.
constexpr std::size_t kResultBytes = 128;
// A guard against a sequence that does not end: more suggestions than anyone reads.
constexpr std::size_t kMostResults = 100;

// The module's verification request checks the word when the low byte of its options is 1.
constexpr std::uint16_t kCheckWord = 0x0001;
// Typing errors first, then words that sound alike.
constexpr std::uint16_t kLookupTypoPhonetic = 4;
// The phonetic key request reads no options.
constexpr std::uint16_t kNoOptions = 0;

constexpr char kDataFilePrefix[] = "HV40";
constexpr char kDataFileExtension[] = ".mor";

// The module's characters are the filters' two-byte codes (a set number in the high byte), so
// text goes through that table both ways.
std::uint16_t ModuleCode(char16_t character) {
  static const std::unordered_map<char16_t, std::uint16_t> codes = [] {
    std::unordered_map<char16_t, std::uint16_t> table;
    for (unsigned code = 0xFFFF; code > 0; --code) {
      const char16_t unit = FilterCodeToUtf16(static_cast<std::uint16_t>(code));
      if (unit != kNoFilterCharacter) table[unit] = static_cast<std::uint16_t>(code);
    }
    return table;
  }();
  const auto found = codes.find(character);
  return found != codes.end() ? found->second : character;
}

std::u16string ModuleText(const std::string& word) {
  std::u16string text = Utf8ToUtf16(word);
  for (char16_t& character : text) character = ModuleCode(character);
  return text;
}

std::string Readable(std::u16string_view text) {
  std::u16string unicode;
  for (const char16_t code : text) unicode.push_back(FilterCodeToUtf16(code));
  return Utf16ToUtf8(unicode);
}

std::uint16_t ByteLength(const std::u16string& text) {
  return static_cast<std::uint16_t>(text.size() * sizeof(char16_t));
}

// A result buffer of the module's 16-bit text, zero-terminated.
class ResultBuffer {
 public:
  ResultBuffer() : units_(kResultBytes / sizeof(char16_t), 0) {}
  char16_t* data() { return units_.data(); }
  std::uint16_t size() const {
    return static_cast<std::uint16_t>(std::min<std::size_t>(units_.size() * 2, kMostBytes));
  }
  void Grow(std::uint16_t bytes) { units_.assign((bytes + 1u) / sizeof(char16_t), 0); }
  // The text up to its terminator, never beyond the buffer.
  std::string Text() const {
    const std::u16string_view all(units_.data(), units_.size());
    return Readable(all.substr(0, all.find(u'\0')));
  }

 private:
  // The most that a 16-bit size can name, in whole characters.
  static constexpr std::size_t kMostBytes = 0xFFFE;
  std::vector<char16_t> units_;
};

// What one word gave: the status that ended it and the results in order.
struct WordAnswer {
  std::uint16_t status = LXM_ST_NO_MORE;
  std::vector<std::string> results;
};

// The statuses that end a sequence of results without a fault: no further result, or a word
// that the data file's alphabet cannot write.
bool EndsQuietly(std::uint16_t status) {
  return status == LXM_ST_NO_MORE || status == LXM_ST_BAD_WORD;
}

// Sends `first` (its output already pointed at `buffer`), then `nextCode` until the module has
// no further result. A result that does not fit is fetched by the next request with the size
// the module asked for.
WordAnswer Enumerate(LexmodSession& session, LxmRequest& first, std::uint16_t nextCode,
                     ResultBuffer& buffer, LxmTagRecord* record = nullptr) {
  WordAnswer answer;
  session.Send(first);
  std::uint16_t status = first.code;
  std::uint16_t needed = first.reply.first;
  while (answer.results.size() < kMostResults) {
    if (status == LXM_ST_OK) {
      // A result that comes again (one form under two readings) is shown once.
      const std::string text = buffer.Text();
      if (std::find(answer.results.begin(), answer.results.end(), text) == answer.results.end())
        answer.results.push_back(text);
    } else if (status == LXM_ST_BUFFER_TOO_SMALL) {
      buffer.Grow(needed);
    } else {
      answer.status = status;
      return answer;
    }
    LxmRequest next = session.NewRequest(nextCode);
    next.next = {buffer.data(), buffer.size(), record};
    session.Send(next);
    status = next.code;
    needed = next.reply.first;
  }
  return answer;
}

// The results of a request over the word that writes into one output buffer: the suggestions
// (LXM_RQ_LOOKUP) and the forms (LXM_RQ_FORMS) with their next requests.
WordAnswer SpanResults(LexmodSession& session, std::uint16_t code, std::uint16_t nextCode,
                       std::uint16_t options, const std::u16string& word) {
  ResultBuffer buffer;
  LxmRequest first = session.NewRequest(code);
  first.spanOutput = {
      {word.c_str(), 0, 0, options}, buffer.data(), buffer.size(), ByteLength(word), 0};
  return Enumerate(session, first, nextCode, buffer);
}

// `ok`, or `wrong` and the suggestions.
WordAnswer Spell(LexmodSession& session, const std::u16string& word) {
  LxmRequest verify = session.NewRequest(LXM_RQ_VERIFY);
  verify.verify = {{word.c_str(), 0, 0, kCheckWord}, ByteLength(word)};
  session.Send(verify);
  WordAnswer answer;
  switch (verify.code) {
    case LXM_ST_OK:
    case LXM_ST_FOUND:
      answer.results = {"ok"};
      return answer;
    case LXM_ST_BAD_WORD:
    case LXM_ST_BAD_CASE:
    case LXM_ST_OTHER_DIALECT:
      answer = SpanResults(session, LXM_RQ_LOOKUP, LXM_RQ_LOOKUP_NEXT, kLookupTypoPhonetic, word);
      answer.results.insert(answer.results.begin(), "wrong");
      return answer;
    default:
      answer.status = verify.code;
      return answer;
  }
}

WordAnswer Roots(LexmodSession& session, const std::u16string& word) {
  ResultBuffer buffer;
  LxmTagRecord record{};
  LxmRequest roots = session.NewRequest(LXM_RQ_ROOTS);
  roots.spanRecord.span = {word.c_str(), 0, 0, ROOTS_OPT_TEXT};
  roots.spanRecord.output = buffer.data();
  roots.spanRecord.size = buffer.size();
  roots.spanRecord.record = &record;
  roots.spanRecord.end = ByteLength(word);
  return Enumerate(session, roots, LXM_RQ_ROOTS_NEXT, buffer, &record);
}

// The key's bytes in hexadecimal: they are sound classes, not characters.
std::string HexKey(const std::vector<unsigned char>& key) {
  std::string text;
  for (const unsigned char byte : key) {
    if (byte == 0) break;
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

WordAnswer Phonetic(LexmodSession& session, const std::u16string& word) {
  std::vector<unsigned char> key(kResultBytes, 0);
  LxmRequest request = session.NewRequest(LXM_RQ_PHONETIC_KEY);
  for (int attempt = 0; attempt < 2; ++attempt) {
    request = session.NewRequest(LXM_RQ_PHONETIC_KEY);
    request.spanOutput = {{word.c_str(), 0, 0, kNoOptions},
                          reinterpret_cast<char16_t*>(key.data()),
                          static_cast<std::uint16_t>(key.size()),
                          ByteLength(word),
                          0};
    session.Send(request);
    // This request keeps no pending result: it is asked again with room for the key.
    if (request.code != LXM_ST_BUFFER_TOO_SMALL) break;
    key.assign(std::size_t{request.reply.first} + 1, 0);
  }
  WordAnswer answer;
  if (request.code != LXM_ST_OK) {
    answer.status = request.code;
    return answer;
  }
  const std::string text = HexKey(key);
  if (!text.empty()) answer.results = {text};
  return answer;
}

WordAnswer Answer(MorphologyCommand command, LexmodSession& session, const std::u16string& word) {
  switch (command) {
    case MorphologyCommand::kSpell:
      return Spell(session, word);
    case MorphologyCommand::kRoots:
      return Roots(session, word);
    case MorphologyCommand::kForms:
      // Each root followed by its forms.
      return SpanResults(session, LXM_RQ_FORMS, LXM_RQ_FORMS_NEXT, ROOTS_OPT_TEXT, word);
    case MorphologyCommand::kPhonetic:
      return Phonetic(session, word);
  }
  return {};
}

const char* Verb(MorphologyCommand command) {
  switch (command) {
    case MorphologyCommand::kSpell:
      return "check";
    case MorphologyCommand::kRoots:
      return "find the roots of";
    case MorphologyCommand::kForms:
      return "find the forms of";
    case MorphologyCommand::kPhonetic:
      return "find the phonetic key of";
  }
  return "look up";
}

bool IsLanguageCode(const std::string& code) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  return code.size() == 2 && letter(code[0]) && letter(code[1]);
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The data file the request names, or the language's file beside the modules; empty when
// there is none (the message is then written).
std::string DataFile(const MorphologyRequest& request, std::ostream& errors) {
  if (!request.dataFile.empty()) return request.dataFile;
  std::string name = kDataFilePrefix;
  name += request.language;
  name += kDataFileExtension;
  std::string path = ResolveModuleFile(name);
  if (path.empty()) {
    errors << ErrorMessage("find the morphology data file " + ModuleFolder() + name,
                           STG_E_FILENOTFOUND)
           << '\n';
  }
  return path;
}

// Each word of the command line, or each line of `in` as it comes, so that a word typed at a
// terminal is answered at once.
template <typename Visit>
void ForEachWord(const MorphologyRequest& request, std::istream& in, Visit visit) {
  for (const std::string& word : request.words) visit(word);
  if (!request.words.empty()) return;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) visit(line);
  }
}

}  // namespace

ExitCode RunMorphology(const MorphologyRequest& request, std::istream& in, std::ostream& out,
                       std::ostream& errors) {
  if (!IsLanguageCode(request.language)) {
    errors << "tessary: cannot use language " << request.language
           << ": a language is named by two letters, such as en\n";
    return kExitError;
  }
  const std::string dataFile = DataFile(request, errors);
  if (dataFile.empty()) return kExitError;
  LexmodSession::Failure failure;
  const std::unique_ptr<LexmodSession> session = LexmodSession::Open(
      dataFile, LxmLetterPair(Upper(request.language[0]), Upper(request.language[1])), failure);
  if (!session) {
    errors << "tessary: cannot " << failure.what << ": " << failure.words << " (" << failure.code
           << ")\n";
    return kExitError;
  }

  bool anyError = false;
  bool anyResult = false;
  bool anyWrong = false;
  ForEachWord(request, in, [&](const std::string& word) {
    const std::u16string text = ModuleText(word);
    const WordAnswer answer = text.size() > kMostWordCharacters
                                  ? WordAnswer{LXM_ST_BAD_SPAN, {}}
                                  : Answer(request.command, *session, text);
    if (!EndsQuietly(answer.status)) {
      errors << "tessary: cannot " << Verb(request.command) << " " << word << ": "
             << LexmodStatusWords(answer.status) << " (" << LexmodStatusCode(answer.status)
             << ")\n";
      anyError = true;
      return;
    }
    out << word;
    for (const std::string& result : answer.results) out << '\t' << result;
    out << '\n';
    out.flush();
    anyResult = anyResult || !answer.results.empty();
    anyWrong = anyWrong || (!answer.results.empty() && answer.results.front() == "wrong");
  });
  if (anyError) return kExitError;
  if (request.command == MorphologyCommand::kSpell) return anyWrong ? kExitNothingFound : kExitDone;
  return anyResult ? kExitDone : kExitNothingFound;
}
