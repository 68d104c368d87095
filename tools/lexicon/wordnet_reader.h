// Reads the lexical database's plain-text files: the index of each part of speech, the
// exception lists of irregular forms, the sense index's frequency counts and the verb frames.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lexicon {

enum class Pos : std::uint8_t { kNoun = 0, kVerb = 1, kAdjective = 2, kAdverb = 3 };
constexpr std::size_t kPosCount = 4;

struct PosEntry {
  bool present = false;
  std::uint32_t senseCount = 0;  // tagged occurrences in the sense index
  std::uint32_t frames = 0;      // wordClass3 bits from the verb frames
};

// An irregular form and the lemma it belongs to.
struct IrregularForm {
  std::string form;
  std::string lemma;
  Pos pos = Pos::kNoun;
};

struct WordNet {
  // Keyed by the lemma as the index writes it: lower case, words joined by '_'.
  std::map<std::string, std::array<PosEntry, kPosCount>> lemmas;
  std::vector<IrregularForm> irregular;
  // The lemma as the synsets write it, where that differs from the index's lower case, and
  // the lemmas that some synset writes in lower case.
  std::map<std::string, std::string> capitalized;
  std::set<std::string> writtenLower;
  // Nouns with a sense among substances, foods, feelings, states, attributes, knowledge,
  // possessions, processes, phenomena or times: those that are also used uncounted.
  std::set<std::string> massNouns;
  // The lower-case words of each synset that has more than one.
  std::vector<std::vector<std::string>> synsets;
};

// index.noun, index.verb, index.adj, index.adv: one lemma a line; licence lines start with a
// blank.
void ReadIndex(std::istream& in, Pos pos, WordNet& net);
// noun.exc and its kin: "form lemma [lemma ...]".
void ReadExceptions(std::istream& in, Pos pos, WordNet& net);
// index.sense: "lemma%type:... offset sense count".
void ReadSenseCounts(std::istream& in, WordNet& net);
// data.noun and its kin: each synset's words as written, and for verbs the frame list
// "+ frame word".
void ReadSynsets(std::istream& in, Pos pos, WordNet& net);

// The wordClass3 bits of one numbered verb frame; 0 for a number without a meaning here.
std::uint32_t FrameBits(int frame);

// Reads all of the above from a directory; false (with `error` set) when a file is missing.
bool ReadWordNet(const std::string& directory, WordNet& net, std::string& error);

}  // namespace lexicon
