// The data source of the filters' character codes: which character each FilterCharCode stands
// for, and which code pages are built from them (data/filter_codes/filter_codes.txt).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TablePlan {
  std::uint16_t codePage = 0;
  bool doubleByte = false;
  std::uint16_t first = 0;
  std::uint16_t last = 0;
  std::string converter;
};

struct DoubleBytePlan {
  std::uint16_t codePage = 0;
  std::string converter;
};

struct CodeSource {
  std::map<std::uint16_t, char32_t> characters;  // FilterCharCode -> code point
  std::map<char32_t, std::uint16_t> codes;       // code point -> FilterCharCode
  std::vector<TablePlan> tables;
  std::vector<DoubleBytePlan> doubleBytePages;  // in the order that settles shared positions
  int byteSet = -1;
};

// Reads the source; on a fault, writes what and where to `error` and returns false.
bool ReadCodeSource(const std::string& path, CodeSource* source, std::string* error);
