/*
 * Parses a line-based text into the character maps, table plans and byte set that the generator
 * works from. Each line is split into words and its first word picks the parser; a first word that
 * is no keyword is taken as a character code. The parsers fill the caller's source directly and
 * stop at the first fault, so a source is complete only after a true result.
 */
#include "code_source.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Base 0 lets the prefix choose the radix: "0x1F" is 31, "010" is 8 and "10" is ten. Comparing the
// used length refuses trailing text such as "12x"; empty or overflowing text throws inside and
// comes back as false.
bool ParseNumber(const std::string& text, unsigned long limit, unsigned long* value) {
  try {
    std::size_t used = 0;
    *value = std::stoul(text, &used, 0);
    return used == text.size() && *value <= limit;
  } catch (const std::exception&) {
    return false;
  }
}

// "U+41" becomes "0x41" and gives 65; the length check demands at least one character after the
// prefix.
bool ParseCodePoint(const std::string& text, char32_t* value) {
  unsigned long number = 0;
  if (text.size() < 3 || text.compare(0, 2, "U+") != 0) return false;
  if (!ParseNumber("0x" + text.substr(2), 0x10FFFF, &number)) return false;
  *value = static_cast<char32_t>(number);
  return true;
}

bool ReadCharacter(std::istringstream& words, const std::string& codeText, CodeSource* source,
                   std::string* error) {
  unsigned long code = 0;
  std::string pointText;
  char32_t point = 0;
  if (!ParseNumber(codeText, 0xFFFF, &code) || !(words >> pointText) ||
      !ParseCodePoint(pointText, &point)) {
    *error = "expected a code and a character";
    return false;
  }
  const auto filterCode = static_cast<std::uint16_t>(code);
  // The two maps must stay inverses of each other, so a repeated code and a repeated character are
  // each refused rather than overwritten.
  if (!source->characters.emplace(filterCode, point).second) {
    *error = "the code stands here twice";
    return false;
  }
  if (!source->codes.emplace(point, filterCode).second) {
    *error = "the character has a code already";
    return false;
  }
  return true;
}

bool ReadTable(std::istringstream& words, CodeSource* source, std::string* error) {
  std::string codePage, kind, first, last;
  TablePlan plan;
  unsigned long number[3] = {};
  // Words that the line lacks stay empty, and the checks below refuse an empty number or converter
  // name, so the stream needs no test of its own.
  words >> codePage >> kind >> first >> last >> plan.converter;
  if (!ParseNumber(codePage, 0xFFFF, &number[0]) || !ParseNumber(first, 0xFF, &number[1]) ||
      !ParseNumber(last, 0xFF, &number[2]) || number[1] > number[2] || plan.converter.empty() ||
      (kind != "single-byte" && kind != "double-byte")) {
    *error = "expected: table CP single-byte|double-byte FIRST LAST NAME";
    return false;
  }
  plan.codePage = static_cast<std::uint16_t>(number[0]);
  plan.doubleByte = kind == "double-byte";
  plan.first = static_cast<std::uint16_t>(number[1]);
  plan.last = static_cast<std::uint16_t>(number[2]);
  source->tables.push_back(plan);
  return true;
}

bool ReadDoubleByte(std::istringstream& words, CodeSource* source, std::string* error) {
  std::string codePage;
  DoubleBytePlan plan;
  unsigned long number = 0;
  words >> codePage >> plan.converter;
  if (!ParseNumber(codePage, 0xFFFF, &number) || plan.converter.empty()) {
    *error = "expected: double-byte CP NAME";
    return false;
  }
  plan.codePage = static_cast<std::uint16_t>(number);
  source->doubleBytePages.push_back(plan);
  return true;
}

bool ReadByteSet(std::istringstream& words, CodeSource* source, std::string* error) {
  std::string set;
  unsigned long number = 0;
  words >> set;
  if (!ParseNumber(set, 0xFF, &number)) {
    *error = "expected: byte-set SET";
    return false;
  }
  source->byteSet = static_cast<int>(number);
  return true;
}

bool ReadLine(const std::string& line, CodeSource* source, std::string* error) {
  std::istringstream words(line);
  std::string first;
  if (!(words >> first) || first[0] == '#') return true;
  if (first == "table") return ReadTable(words, source, error);
  if (first == "double-byte") return ReadDoubleByte(words, source, error);
  if (first == "byte-set") return ReadByteSet(words, source, error);
  return ReadCharacter(words, first, source, error);
}

}  // namespace

bool ReadCodeSource(const std::string& path, CodeSource* source, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!ReadLine(line, source, error)) {
      *error = path + ":" + std::to_string(number) + ": " + *error;
      return false;
    }
  }
  // The default of -1 is a value that no parsed line can set, so it shows that the byte set was
  // never given.
  if (source->byteSet < 0) {
    *error = path + ": no byte-set line";
    return false;
  }
  return true;
}
