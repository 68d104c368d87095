// Every example of docs/query-language.md, run against an index of samples/: a table row
// "| `query` | files |" must find exactly those files, and "| `query` | code |" must fail with
// that code.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "index_command.h"
#include "search_command.h"

namespace fs = std::filesystem;

namespace {

struct Example {
  std::string query;
  std::string expected;  // file names, or an error code
  bool error;
};

// Splits a table row at its bars, starting at index 1 to skip the leading one. An escaped bar
// stays in the cell as a plain bar, so "| `a \| b` | x.txt |" gives "`a | b`" and "x.txt". Text
// after the last bar is dropped, because a cell is stored when its closing bar is met.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  for (std::size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (row[i] == '|') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  for (std::string& c : cells) {
    // For a cell of blanks alone the search gives npos, so this empties it, and npos + 1 wraps to
    // 0 in the next line, which is harmless.
    c.erase(0, c.find_first_not_of(' '));
    c.erase(c.find_last_not_of(' ') + 1);
  }
  return cells;
}

std::vector<Example> ReadExamples(const std::string& path) {
  std::ifstream file(path);
  std::vector<Example> examples;
  std::string line;
  bool inTable = false;
  bool errors = false;
  while (std::getline(file, line)) {
    // A table may stand indented inside a list.
    line.erase(0, line.find_first_not_of(' '));
    // The header is tested before the table state, so one table may follow another directly; its
    // second column decides how the rows below are judged.
    if (line.rfind("| query | finds |", 0) == 0 || line.rfind("| query | error |", 0) == 0) {
      inTable = true;
      errors = line.find("error") != std::string::npos;
      continue;
    }
    if (!inTable || line.rfind("|---", 0) == 0) continue;
    // An empty line or ordinary prose closes the table, and later rows are ignored until another
    // known header.
    if (line.empty() || line[0] != '|') {
      inTable = false;
      continue;
    }
    const std::vector<std::string> cells = Cells(line);
    // The size test also keeps the subtraction below, which strips both backquotes, from wrapping.
    if (cells.size() < 2 || cells[0].size() < 2 || cells[0].front() != '`') continue;
    examples.push_back({cells[0].substr(1, cells[0].size() - 2), cells[1], errors});
  }
  return examples;
}

std::set<std::string> Words(const std::string& text) {
  std::istringstream words(text);
  std::set<std::string> set;
  for (std::string word; words >> word;) set.insert(word);
  return set;
}

class QueryExamples : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "tessary-examples-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the pattern must be a writable
    // string.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // One index serves the whole suite; this allocation is released in TearDownTestSuite.
    folder_ = new fs::path(pattern);
    std::ostringstream out;
    std::ostringstream errors;
    IndexRequest request;
    request.index = (*folder_ / "index").string();
    request.paths = {std::string(TESSARY_SOURCE_DIR) + "/samples"};
    ASSERT_EQ(RunIndex(request, out, errors), kExitDone) << errors.str();
  }
  static void TearDownTestSuite() {
    fs::remove_all(*folder_);
    delete folder_;
  }

  static fs::path* folder_;
};

fs::path* QueryExamples::folder_ = nullptr;

TEST_F(QueryExamples, EveryExampleOfTheDocumentFindsWhatItSays) {
  const std::vector<Example> examples =
      ReadExamples(std::string(TESSARY_SOURCE_DIR) + "/docs/query-language.md");
  // Without this floor, a changed table header would leave the loop with nothing to check, and the
  // test would still pass.
  ASSERT_GT(examples.size(), 20u);
  for (const Example& example : examples) {
    SCOPED_TRACE(example.query);
    std::ostringstream out;
    std::ostringstream errors;
    SearchRequest request{(*folder_ / "index").string(), example.query, 0, false};
    const ExitCode code = RunSearch(request, out, errors);
    if (example.error) {
      EXPECT_EQ(code, kExitError);
      EXPECT_NE(errors.str().find("(" + example.expected + ")"), std::string::npos) << errors.str();
      // A caret that ends its line shows that the message also points into the query.
      EXPECT_NE(errors.str().find("^\n"), std::string::npos) << errors.str();
      continue;
    }
    std::set<std::string> found;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      // The path is what follows the first tab. The set ignores rank and repeats, so the document
      // may list files in any order.
      found.insert(fs::path(line.substr(line.find('\t') + 1)).filename().string());
    }
    EXPECT_EQ(found, Words(example.expected)) << errors.str();
    // An empty "finds" cell is a valid example: it expects no files and the nothing-found code.
    EXPECT_EQ(code, found.empty() ? kExitNothingFound : kExitDone) << errors.str();
  }
}

}  // namespace
