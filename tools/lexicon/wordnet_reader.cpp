/*
 * Loads a directory of WordNet text files into one WordNet object, one part of speech at a time
 * and the sense index last. The index files create the lemma entries, the synsets add verb frames
 * to them, and the sense counts go only to lemmas already there, so ReadSenseCounts has to run
 * after the rest. Every reader adds to what `net` holds and clears nothing. A synset line that
 * ends early is abandoned at that field, and what was stored from it before stays. Numeric fields
 * pass through std::stoi and std::stoul, which throw on text that is not a number.
 */
#include "wordnet_reader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "class_names.h"

namespace lexicon {

namespace {

// The sense key's synset type: 1 noun, 2 verb, 3 adjective, 4 adverb, 5 adjective satellite.
bool PosOfSenseType(char type, Pos& pos) {
  // Satellites ('5') are folded into the adjectives. For any other character `pos` is left unset,
  // so the caller must test the result before using it.
  switch (type) {
    case '1':
      pos = Pos::kNoun;
      return true;
    case '2':
      pos = Pos::kVerb;
      return true;
    case '3':
    case '5':
      pos = Pos::kAdjective;
      return true;
    case '4':
      pos = Pos::kAdverb;
      return true;
    default:
      return false;
  }
}

void NoteCase(WordNet& net, const std::string& lower, const std::string& written) {
  if (written == lower) {
    net.writtenLower.insert(lower);
  } else {
    // Only the first differing spelling of a lemma is kept, as emplace leaves an existing key
    // alone. A lemma can be in both containers: "March" and "march" give capitalized["march"] =
    // "March" and put "march" in writtenLower.
    net.capitalized.emplace(lower, written);
  }
}

PosEntry& EntryOf(WordNet& net, const std::string& lemma, Pos pos) {
  // A lemma not seen before is created here with four default entries, so a lemma that gets only
  // frames has `present` false.
  return net.lemmas[lemma][static_cast<std::size_t>(pos)];
}

// The lexicographer files of the nouns that are often uncounted: attributes, knowledge,
// feelings, foods, phenomena, possessions, processes, states, substances and times.
bool IsMassFile(int file) {
  constexpr int kMassFiles[] = {7, 9, 12, 13, 19, 21, 22, 26, 27, 28};
  return std::find(std::begin(kMassFiles), std::end(kMassFiles), file) != std::end(kMassFiles);
}

// A synset line: offset, file number, type, word count (hex), the words with their lexical
// ids, the pointer count and pointers, then for verbs the frame count and frames, then '|'.
void ReadSynset(const std::string& line, Pos pos, WordNet& net) {
  std::istringstream fields(line);
  std::string offset, file, type, count_text;
  if (!(fields >> offset >> file >> type >> count_text)) return;
  // The word count is hexadecimal: "0a" announces ten words.
  const unsigned long word_count = std::stoul(count_text, nullptr, 16);
  std::vector<std::string> words;
  for (unsigned long i = 0; i < word_count; ++i) {
    std::string word, lex_id;
    if (!(fields >> word >> lex_id)) return;
    const std::size_t marker = word.find('(');  // an adjective's position marker
    if (marker != std::string::npos) word.erase(marker);
    std::string lower = word;
    // Only A to Z are folded, whatever the locale, which gives the lower-case keys that the index
    // uses.
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    NoteCase(net, lower, word);
    words.push_back(lower);
  }
  if (words.size() > 1) net.synsets.push_back(words);
  if (pos == Pos::kNoun && IsMassFile(std::stoi(file))) {
    net.massNouns.insert(words.begin(), words.end());
  }
  if (pos != Pos::kVerb) return;
  unsigned pointer_count = 0;
  if (!(fields >> pointer_count)) return;
  // The pointers are read only to get past them, four fields each, because the frame list comes
  // after them.
  for (unsigned i = 0; i < pointer_count; ++i) {
    std::string symbol, target, target_pos, source;
    if (!(fields >> symbol >> target >> target_pos >> source)) return;
  }
  unsigned frame_count = 0;
  if (!(fields >> frame_count)) return;
  for (unsigned i = 0; i < frame_count; ++i) {
    std::string plus, frame_text, word_text;
    if (!(fields >> plus >> frame_text >> word_text) || plus != "+") return;
    const std::uint32_t frame = FrameBits(std::stoi(frame_text));
    const unsigned long word = std::stoul(word_text, nullptr, 16);
    for (std::size_t w = 0; w < words.size(); ++w) {
      // The word number is hexadecimal and counts from 1, with 0 standing for the whole synset. "+
      // 08 02" gives the bits of frame 8 to words[1] alone, "+ 08 00" to all the words.
      if (word == 0 || word == w + 1) EntryOf(net, words[w], Pos::kVerb).frames |= frame;
    }
  }
}

}  // namespace

std::uint32_t FrameBits(int frame) {
  using namespace bits;
  // A frame with a more specific object pattern sets kTransitive as well, so a test for that one
  // bit finds them all: 24 gives kObjectTo | kTransitive. The clause and infinitive frames set a
  // single bit.
  switch (frame) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 12:
    case 13:
    case 22:
    case 23:
    case 27:
      return kIntransitive;
    case 5:
      return kObjectAdjective | kTransitive;
    case 6:
    case 7:
      return kLinking;
    case 8:
    case 9:
    case 10:
    case 11:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 31:
      return kTransitive;
    case 14:
    case 15:
      return kDitransitive | kTransitive;
    case 24:
      return kObjectTo | kTransitive;
    case 25:
      return kObjectBareVerb | kTransitive;
    case 26:
    case 34:
      return kThatClause;
    case 28:
      return kToInfinitive;
    case 29:
      return kWhClause;
    case 30:
      return kObjectIng | kTransitive;
    case 32:
    case 35:
      return kBareInfinitive;
    case 33:
      return kGerund;
    default:
      return 0;
  }
}

void ReadIndex(std::istream& in, Pos pos, WordNet& net) {
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == ' ') continue;
    const std::size_t blank = line.find(' ');
    // On a line without a blank `blank` is npos, and substr then takes the whole line as the
    // lemma.
    EntryOf(net, line.substr(0, blank), pos).present = true;
  }
}

void ReadExceptions(std::istream& in, Pos pos, WordNet& net) {
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string form, lemma;
    if (!(fields >> form)) continue;
    while (fields >> lemma) {
      // A line "a b c" gives two records, a to b and a to c. A form listed as its own lemma is not
      // irregular and gives none.
      if (lemma != form) net.irregular.push_back({form, lemma, pos});
    }
  }
}

void ReadSenseCounts(std::istream& in, WordNet& net) {
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t percent = line.find('%');
    if (percent == std::string::npos || percent + 1 >= line.size()) continue;
    Pos pos;
    if (!PosOfSenseType(line[percent + 1], pos)) continue;
    const std::size_t last_blank = line.find_last_of(' ');
    if (last_blank == std::string::npos) continue;
    const std::uint32_t count = static_cast<std::uint32_t>(std::stoul(line.substr(last_blank + 1)));
    std::string lemma = line.substr(0, percent);
    const auto found = net.lemmas.find(lemma);
    // The counts of all senses of a lemma add up per part of speech: noun senses tagged 5 and 2
    // times give 7. Using find instead of EntryOf keeps sense keys that have no lemma entry from
    // creating one.
    if (found != net.lemmas.end()) found->second[static_cast<std::size_t>(pos)].senseCount += count;
  }
}

void ReadSynsets(std::istream& in, Pos pos, WordNet& net) {
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == ' ') continue;
    ReadSynset(line, pos, net);
  }
}

bool ReadWordNet(const std::string& directory, WordNet& net, std::string& error) {
  auto open = [&](const std::string& name, std::ifstream& file) {
    file.open(directory + "/" + name);
    if (!file) error = directory + "/" + name + ": cannot be read";
    return static_cast<bool>(file);
  };
  static constexpr const char* kIndex[] = {"index.noun", "index.verb", "index.adj", "index.adv"};
  static constexpr const char* kExceptions[] = {"noun.exc", "verb.exc", "adj.exc", "adv.exc"};
  static constexpr const char* kData[] = {"data.noun", "data.verb", "data.adj", "data.adv"};
  // `p` picks the file names and is also cast to Pos, so the three name arrays must keep the order
  // of the enum.
  for (std::size_t p = 0; p < kPosCount; ++p) {
    std::ifstream index, exceptions, data;
    // All three files are opened before any is read, so a missing one leaves its part of speech
    // unread. Those loaded in earlier rounds stay in `net` even though the result is false.
    if (!open(kIndex[p], index) || !open(kExceptions[p], exceptions) || !open(kData[p], data)) {
      return false;
    }
    ReadIndex(index, static_cast<Pos>(p), net);
    ReadExceptions(exceptions, static_cast<Pos>(p), net);
    ReadSynsets(data, static_cast<Pos>(p), net);
  }
  std::ifstream senses;
  if (!open("index.sense", senses)) return false;
  ReadSenseCounts(senses, net);
  return true;
}

}  // namespace lexicon
