// The script of the stand-in outside library: what it serves and which calls answer what.
//
// The file that TESSARY_HV_SCRIPT names holds one directive a line, fields separated by tabs,
// '#' starting a comment line:
//
//   collection  NAME  DESCRIPTION  [ROOT  LINGUISTICS  FLAG  V45  V56  V57  V58  V59  V60  V61]
//   hit  LOCATION  TITLE  AUTHOR  SUMMARY  TOPICS  SCORE  LANGUAGE
//        [YEARS-SINCE-1980  MONTH  DAY  HOUR  MINUTE  SECOND  FIRST  SECOND-NUMBER]
//   answer  CALL  CODE  [NTH]
//   copy  NAME
//
// `answer` makes a call (Interface.Method as in bridges/outside_library.h, for example
// Search.Execute or Hit.GetLocation, or a factory such as HVCreateQuery) answer CODE (decimal
// or 0x hexadecimal; "null" makes a factory give null) without doing its work: every time, or
// only the NTH time (from 1). `copy` is the file name Highlight hands back.
//
// When TESSARY_HV_LOG names a file, every call is appended to it as a line: the call's name and
// its arguments, tab-separated.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

inline constexpr const char* kScriptVariable = "TESSARY_HV_SCRIPT";
inline constexpr const char* kLogVariable = "TESSARY_HV_LOG";

// A collection's numbers, in the order of their slots (45, 56, 57, 58, 59, 60, 61).
enum CollectionValue : std::size_t {
  kIndexLevel,
  kItemCountA,
  kItemCountB,
  kItemCountC,
  kItemCountD,
  kItemCountE,
  kItemCountF,
  kCollectionValueCount
};

struct ScriptedCollection {
  std::string name;
  std::string description;
  std::string root;
  std::string linguistics;
  INT flag = 0;
  INT values[kCollectionValueCount] = {};
};

// A hit's texts, in the order the script gives them.
enum HitText : std::size_t { kLocation, kTitle, kAuthor, kSummary, kTopics, kHitTextCount };

// A hit's time: years since 1980, month, day, hour, minute, second.
inline constexpr std::size_t kDateTimeParts = 6;

struct ScriptedHit {
  std::u16string texts[kHitTextCount];
  INT score = 0;
  std::uint16_t language = 0;
  std::uint8_t dateTime[kDateTimeParts] = {0, 1, 1, 0, 0, 0};
  INT numbers[2] = {};
};

struct ScriptedAnswer {
  HRESULT code = S_OK;
  bool null = false;
  unsigned nth = 0;  // 0: every call
};

struct Script {
  std::vector<ScriptedCollection> collections;
  std::vector<ScriptedHit> hits;
  std::multimap<std::string, ScriptedAnswer> answers;
  std::string copyName;
  std::map<std::string, unsigned> calls;
};

// The script as the file now reads (read again when its text changed, which starts the counts
// afresh).
Script& CurrentScript();

// Counts the call and logs it with its arguments; the scripted answer for this call, if any.
std::optional<ScriptedAnswer> Called(const std::string& call,
                                     const std::vector<std::string>& arguments = {});
