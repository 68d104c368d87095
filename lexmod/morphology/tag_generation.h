// Tag-directed generation: the form of a target word that carries the tags of another word's
// reading, or of given tag sets. The source tags become a work list of include/exclude pairs
// through the generation tables of the data file; the forms of the target are then walked and
// each form with a tag set that a pair admits is handed out.
//
//   GenerationTables   u16 g (groups, at most 16), u16 h (sub-lists)
//                      g groups of 40 bytes: 24 bytes, group TagSet GT
//                      h u16 sub-list sizes, then the sub-lists' records of 68 bytes:
//                        36 bytes, include TagSet, exclude TagSet
//                      per group: u16 count, then its rules of 70 bytes:
//                        u16 sub-list (0: none), 36 bytes, include TagSet, exclude TagSet
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tags.h"

struct InstanceState;

// The work list grows one record at a time within the portable layer's allocation limit.
inline constexpr std::size_t kMaxWorkRecords = 2047;

enum class LookupMarker : std::uint8_t { kNone, kRestart, kContinue };
enum class LookupPhase : std::uint8_t { kNextCandidate = 1, kWalking = 2 };

using GenerationWorkList = std::vector<GenerationWorkRecord>;

struct TagGenerationState {
  GenerationWorkList workList;
  std::uint16_t selector = kSelectAll;
  std::uint8_t options = 0;
  char16_t target[64] = {};  // 63 characters and a terminator
  std::uint16_t targetBytes = 0;
  // The lookup modes' walk through the stems of list 2.
  std::size_t candidate = 0;
  LookupPhase phase = LookupPhase::kNextCandidate;
  LookupMarker marker = LookupMarker::kNone;
};

// The generation tables of an open file, for the duration of one step: LXM_ST_OK, or
// LXM_ST_NO_MEMORY when the file has none.
std::uint16_t AcquireGenerationTables(const InstanceState& state);
// Adds the pairs that the tag set leads to: LXM_ST_OK or LXM_ST_NO_MEMORY.
std::uint16_t WorkListAdd(InstanceState& state, const LxmTagSet& tags);
// True when a pair of the work list admits the tag set under the kept selector.
bool WorkListMatch(const InstanceState& state, const LxmTagSet& tags);

enum class ByTagsMode { kFirst, kNext, kRestartWalk };

struct ByTagsCall {
  const char16_t* target = nullptr;
  const char16_t* text = nullptr;
  std::uint16_t start = 0;
  std::uint16_t end = 0;
  std::uint16_t options = 0;
  char16_t* output = nullptr;
  std::uint16_t size = 0;
  std::uint16_t* reply = nullptr;  // the bytes needed on LXM_ST_BUFFER_TOO_SMALL
  std::uint16_t selector = kSelectAll;
  ByTagsMode mode = ByTagsMode::kFirst;
};

// LXM_ST_OK with a form written, LXM_ST_NO_MORE, LXM_ST_BUFFER_TOO_SMALL (the form waits),
// LXM_ST_BAD_SPAN, LXM_ST_NO_MEMORY, or the status of a failed read.
std::uint16_t GenerateByTags(InstanceState& state, const ByTagsCall& call);

struct InflectCall {
  const char16_t* target = nullptr;
  const LxmTagSet* sets = nullptr;
  std::uint16_t count = 0;
  char16_t* output = nullptr;
  std::uint16_t size = 0;
  std::uint16_t options = 0;
  std::uint16_t* reply = nullptr;
  bool next = false;
};
std::uint16_t InflectByTags(InstanceState& state, const InflectCall& call);

// What LookupByGeneration answers when no (further) result exists.
inline constexpr int kNoGeneration = -1;
// The lookup modes that regenerate a word from the stems the ending analysis finds in it:
// a status, or kNoGeneration. `word` holds `length` internal letters.
int LookupByGeneration(InstanceState& state, const std::uint8_t* word, std::size_t length,
                       char16_t* output, std::uint16_t size, std::uint16_t& reply, bool next);
