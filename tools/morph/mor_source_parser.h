// The morphology source parser's state, shared by the files that read its sections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/mor_format.h"
#include "mor_source.h"
#include "source_lines.h"

namespace morphc::source_parsing {

// The mask form of kContinuationTagBit: 1u << 31 is 0x80000000 in the first tag word. The two
// constants describe one bit and have to change together.
constexpr std::uint32_t kFeatureContinues = 0x80000000u;
// Tags are bits of four 32-bit words; bit 31 of the first is the feature run's continuation.
constexpr std::uint32_t kBitsPerTagWord = 32;
// Four words of 32 bits number their bits 0 to 127, so this is the last tag bit a TagSet can hold.
constexpr std::uint16_t kMaxTagBit = 127;
constexpr std::uint16_t kContinuationTagBit = 31;
// Capital masks cover letters 0-31 in their first word and 32-63 in their second.
constexpr std::size_t kLettersPerCaseMask = 32;
// A paradigm's ending list marks every entry but its last as continued.
constexpr std::uint16_t kParadigmEndingContinues = 0x8000;
// With 63 letters the last letter index is 62, which stays inside the 64 positions covered by the
// two capital masks.
constexpr std::size_t kMaxWordLetters = 63;
constexpr std::uint16_t kMaxParadigmClass = 0x0FFF;
constexpr std::uint16_t kMaxPrefixLength = 0x7FFF;
constexpr std::uint16_t kCaseNeedsAnalysis = 0x8000;

// A word as written in the source: its internal codes and which letters were capitals.
struct WrittenWord {
  Word letters;
  std::vector<bool> capitals;
};

// The order follows the link-number order of Source::links, and the values 0 to 2 fit the three
// elements of link_groups_. A further group needs a larger array there.
enum class LinkGroup { kDerived, kDerivation, kOrdinary };

// SourceLines::Fail reports the line read last, so a label looked up after reading has moved on
// must carry its own line number.
struct PendingLink {
  std::size_t entry;
  std::string label;
  int line;
};

// One Parser serves one text, because lines_ only moves forward and has no way back to the start.
class Parser {
 public:
  Parser(const std::string& text, const std::string& file_name) : lines_(text, file_name) {}

  Source Parse();

 private:
  // The reference points into the current line of lines_. SourceLines::Next replaces those tokens,
  // so copy what must outlive the line.
  const std::vector<std::string>& tokens() const { return lines_.line().tokens; }
  [[noreturn]] void Fail(const std::string& message) const { lines_.Fail(message); }

  void ParseLine(const std::string& section);
  void ParseSetting();
  void ParseLetter();
  void ParseTag();
  void ParseFeature();
  void ParseMask();
  void ParseTagPair();
  void ParseClassRange();
  void ParseContextClass();
  void ParseEnding();
  void ParseParadigm();
  void ParseSpellingPair();
  void ParseDerivationRule();
  void ParseException();
  void ParseLink(LinkGroup group);
  void ParseLexiconEntry();
  void ParseGeneration();
  void ParsePhonetic();
  void ParseAuxBytes(Bytes& block);
  void CheckLinkedWords(const LinkedEntry& entry) const;
  void Finish();

  WrittenWord Written(const std::string& token) const;
  Word LowerWord(const std::string& token) const;
  Word WordOrEmpty(const std::string& token) const;
  std::uint8_t SingleLetter(const std::string& token) const;
  std::uint16_t CharacterOf(const std::string& token) const;
  std::vector<std::uint16_t> CharactersOf(const std::string& token) const;
  std::string Label(std::size_t& first);
  TagSet TagsOf(const std::vector<std::string>& names) const;
  std::uint16_t FeatureIndex(const std::string& name);
  std::uint16_t TagPairIndex(const std::string& name) const;
  std::int8_t ActionOf(const std::string& key, const std::string& value) const;
  std::uint16_t CaseWordOf(const WrittenWord& word);
  std::uint8_t LetterNamedOn(const std::string& glyph, int line) const;
  void ResolveLanguageLetters();
  void OrderEndings();

  SourceLines lines_;
  Source source_;
  std::map<std::string, std::uint16_t> tags_;
  std::map<std::string, std::uint16_t> features_;
  std::optional<std::uint16_t> empty_feature_;
  std::map<std::string, std::uint16_t> tag_pairs_;
  std::map<std::string, std::uint16_t> class_ranges_;
  std::map<std::string, std::uint16_t> context_classes_;
  std::map<std::string, std::uint16_t> endings_by_label_;
  std::map<std::string, std::uint16_t> paradigms_;
  std::map<std::string, std::uint16_t> generation_groups_;
  std::map<std::string, std::uint16_t> generation_sublists_;
  std::map<std::string, std::pair<LinkGroup, std::size_t>> links_by_label_;
  // A position inside a group becomes a link number only once the sizes of the groups before it
  // are known: after 2 derived and 3 derivation entries, the first ordinary entry is link 6.
  std::vector<LinkedEntry> link_groups_[3];
  std::vector<PendingLink> pending_links_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> case_masks_;
  std::vector<std::pair<std::string, int>> separator_glyph_;
  std::vector<std::pair<std::string, int>> language_letter_glyphs_;
  std::map<std::size_t, std::vector<std::uint16_t>> paradigm_lists_;
};

}  // namespace morphc::source_parsing
