/*
 * Turns the text of a rule source into a RuleSource, one line at a time. ParseRuleSource feeds
 * numbered lines to a Parser, which picks a handler by the first token and stores the outcome in
 * the result. Order matters: a rule attaches to the word or pattern declared last, and an advice
 * line to the last rule of that entry. The first fault throws SourceError with the current line
 * number, so no partial result comes back.
 */
#include "rule_source.h"

#include <set>
#include <sstream>

#include "analysis/rule_file_layout.h"

namespace rulec {
namespace {

constexpr char kCommentStart[] = "//";

std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::istringstream stream(text);
  std::string token;
  while (stream >> token) tokens.push_back(token);
  return tokens;
}

// What follows the keyword, with the blank after the keyword dropped and the rest kept as it
// stands: header texts and advice lines may hold blanks and tabs.
std::string RestAfterKeyword(const std::string& raw, const std::string& keyword) {
  // The keyword is the first token, so the first match is the keyword itself even if its text
  // occurs again later. "  advice bank|x" gives start 2 + 6 = 8, then 9 past the blank, and
  // returns "bank|x".
  std::size_t start = raw.find(keyword) + keyword.size();
  if (start < raw.size() && (raw[start] == ' ' || raw[start] == '\t')) ++start;
  return raw.substr(start);
}

bool HasCapital(const std::string& text) {
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}

class Parser {
 public:
  Parser(const std::string& file_name) { source_.file_name = file_name; }

  void Line(int number, const std::string& raw) {
    line_ = number;
    std::vector<std::string> tokens = Tokens(raw);
    // Only a first token beginning with "//" makes a comment; a "//" after a rule's category is
    // stored as an element.
    if (tokens.empty() || tokens.front().starts_with(kCommentStart)) return;
    const std::string& keyword = tokens.front();
    if (keyword == "text") return HeaderText(RestAfterKeyword(raw, keyword));
    if (keyword == "words") return Words(tokens);
    if (keyword == "word") return Declare(tokens, source_.words, words_seen_, "word");
    if (keyword == "pattern") return Declare(tokens, source_.patterns, patterns_seen_, "pattern");
    if (keyword == "rule") return AddRule(tokens);
    if (keyword == "advice") return AddAdvice(RestAfterKeyword(raw, keyword));
    Fail("unknown keyword '" + keyword + "'");
  }

  // Moves the result out, so no line may be parsed afterwards.
  RuleSource Finish() { return std::move(source_); }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw SourceError(source_.file_name, line_, message);
  }

  void HeaderText(const std::string& text) {
    // The header has 48 bytes for this text, 206 to 253, and 47 characters leave one for the
    // closing 0 byte.
    if (text.size() > kMaxHeaderText) {
      Fail("the header text is longer than " + std::to_string(kMaxHeaderText) + " characters");
    }
    source_.header_text = text;
  }

  void Words(const std::vector<std::string>& tokens) {
    if (tokens.size() < 2) Fail("'words' names at least one word");
    for (std::size_t i = 1; i < tokens.size(); ++i)
      AddEntry(tokens[i], source_.words, words_seen_, "word");
    current_list_ = nullptr;  // a list of words takes no rules
  }

  void Declare(const std::vector<std::string>& tokens, std::vector<Entry>& entries,
               std::set<std::string>& seen, const char* what) {
    if (tokens.size() != 2) Fail(std::string("'") + what + "' names one text");
    AddEntry(tokens[1], entries, seen, what);
    current_list_ = &entries;
    current_index_ = entries.size() - 1;
  }

  void AddEntry(const std::string& text, std::vector<Entry>& entries, std::set<std::string>& seen,
                const char* what) {
    if (&entries == &source_.words) CheckWord(text);
    if (&entries == &source_.patterns && text.starts_with(rule_file::kDefaultPatternText) &&
        text != rule_file::kDefaultPatternText) {
      Fail("a pattern beginning with \"0=\" is the default pattern \"0=\" itself");
    }
    // 'word' and 'words' share one set, so "words a" then "word a" is refused, while a word and a
    // pattern may have the same text.
    if (!seen.insert(text).second)
      Fail(std::string("the ") + what + " '" + text + "' is given twice");
    entries.push_back(Entry{line_, text, {}});
  }

  // Token texts are folded to lower case, and a text that begins with the operator mark would
  // be taken for an operator where it stands as a rule element.
  void CheckWord(const std::string& text) const {
    if (HasCapital(text)) Fail("the word '" + text + "' has a capital; token texts are lower case");
    if (text.front() == rule_file::kOperatorMark)
      Fail("a word cannot begin with the operator mark '@'");
  }

  void AddRule(const std::vector<std::string>& tokens) {
    if (current_list_ == nullptr) Fail("a rule follows a 'word' or 'pattern' line");
    if (tokens.size() < 2 || tokens[1].size() != 1)
      Fail("a rule starts with a one-character category");
    // The check above keeps this subtraction from wrapping. The writer stores the element count
    // plus one as a signed byte, negated for the last rule of a list, so 126 elements give 127 or
    // -127.
    if (tokens.size() - 2 > kMaxElements) {
      Fail("a rule has at most " + std::to_string(kMaxElements) + " elements");
    }
    Rule rule;
    rule.line = line_;
    rule.category = tokens[1][0] == kNoCategory ? 0 : static_cast<std::uint8_t>(tokens[1][0]);
    rule.elements.assign(tokens.begin() + 2, tokens.end());
    for (const std::string& element : rule.elements) {
      if (element == std::string(1, rule_file::kOperatorMark))
        Fail("an operator element names its operator after '@'");
    }
    Current().rules.push_back(std::move(rule));
  }

  void AddAdvice(const std::string& line) {
    if (current_list_ == nullptr || Current().rules.empty()) {
      Fail("'advice' follows the rule it belongs to");
    }
    Rule& rule = Current().rules.back();
    if (!rule.advice.empty()) Fail("a rule has one advice line");
    // Empty advice stands for "none", and the check for a second advice line relies on that.
    if (line.empty()) Fail("an advice line is not empty");
    std::size_t bar = line.find(rule_file::kAdviceKeyEnd);
    // The first bar splits the line: "bank|financial institution" has a key of 4 and a text of 26
    // - 4 - 1 = 21. Later bars count as text, and without a bar the whole line is text.
    std::size_t key = bar == std::string::npos ? 0 : bar;
    std::size_t text = bar == std::string::npos ? line.size() : line.size() - bar - 1;
    if (key > rule_file::kAdviceLineLimit || text > rule_file::kAdviceLineLimit) {
      Fail("the key and the text of an advice line hold at most 255 characters each");
    }
    // The writer ends advice with a NUL, so one inside would cut the line short for a reader.
    if (line.find('\0') != std::string::npos) Fail("an advice line holds no NUL");
    rule.advice = line;
  }

  RuleSource source_;
  std::set<std::string> words_seen_;
  std::set<std::string> patterns_seen_;
  Entry& Current() { return (*current_list_)[current_index_]; }

  // The word or pattern that the following rule lines belong to.
  std::vector<Entry>* current_list_ = nullptr;
  // An index rather than a pointer to the entry, which would dangle once the vector grows.
  std::size_t current_index_ = 0;
  int line_ = 0;
};

}  // namespace

RuleSource ParseRuleSource(const std::string& text, const std::string& file_name) {
  Parser parser(file_name);
  std::istringstream stream(text);
  std::string raw;
  int number = 0;
  while (std::getline(stream, raw)) {
    // Header texts and advice are taken raw, so the CR of a CRLF line would otherwise become part
    // of them.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    parser.Line(++number, raw);
  }
  return parser.Finish();
}

}  // namespace rulec
