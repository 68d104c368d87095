// The parser's pending lists: term records and nodes in postfix order, with what the parser
// learned about the whole query, packed into a CompiledQuery block at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/compiled_query.h"

// Units, from the smallest.
inline constexpr std::uint16_t kUnitLine = 1;
inline constexpr std::uint16_t kUnitSentence = 2;
inline constexpr std::uint16_t kUnitParagraph = 3;
inline constexpr std::uint16_t kUnitPage = 4;
inline constexpr std::uint16_t kUnitHardPage = 5;
inline constexpr std::uint16_t kUnitField = 6;
inline constexpr std::uint16_t kUnitRecord = 7;
inline constexpr std::uint16_t kUnitDocument = 8;
inline constexpr std::uint16_t kNoUnit = 0xFFFF;
inline constexpr int kUnitSlots = 9;  // units 0 to 8

// Kinds of term a query holds, for the term-list flags.
enum TermKinds : std::uint32_t {
  KIND_FIRST_PAGES = 0x1,
  KIND_NOT_FIRST_PAGES = 0x2,
  KIND_NOWILDCARD = 0x4,
  KIND_SUMMARY_FIELD = 0x10,
  KIND_OTHER = 0x20,
};

struct PendingTerm {
  std::uint32_t flags = 0;  // TermFlags
  std::uint32_t fieldNumber = 0;
  std::uint32_t firstPages = 0;
  std::u16string formA;
  std::u16string formB;
  std::u16string formC;
};

struct PendingNode {
  std::uint32_t termNumber = kOperatorTermNumber;
  QueryOperator op = QueryOperator::kTerm;
  std::uint32_t distance = 0;
  std::uint16_t unit = kUnitDocument;
};

struct PendingQuery {
  std::vector<PendingTerm> terms;
  std::vector<PendingNode> nodes;
  std::uint32_t nodeFlags = 0;  // NodeListFlags
  std::uint32_t termKinds = 0;  // TermKinds
  std::uint32_t smallestDistance = 0;
  std::uint16_t largestNotUnit = 0;
  bool noScan = false;
  std::u16string_view text;  // after preprocessing
};

// Packs the pending lists into one block; QUERY_E_OUT_OF_MEMORY when it cannot be had.
HRESULT EmitCompiledQuery(const PendingQuery& query, CompiledQuery** compiled);
