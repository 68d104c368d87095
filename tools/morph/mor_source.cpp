// Reads a morphology source line by line: the settings, the alphabet and the words, with the
// sections dispatched to their readers and the links resolved at the end.
#include <algorithm>
#include <functional>

#include "mor_source_parser.h"

namespace morphc {
namespace source_parsing {

// Reads the source in one pass, sends each line to the reader of its section and finishes what
// could not be settled on the way. Words are spelled through the alphabet: Written matches glyphs
// to internal codes, and the other word helpers add their own limits on top of it. The alphabet
// therefore has to stand above any section that spells words, while letters named by settings wait
// for Finish. Finish also orders the endings and numbers the links. The result is moved out at the
// end, so a parser serves for one source only.
Source Parser::Parse() {
  source_.file_name = lines_.file_name();
  source_.alphabet.push_back(Letter{});  // internal code 0 is never a letter
  while (lines_.Next()) {
    if (lines_.IsSectionHeader()) continue;
    ParseLine(lines_.section());
  }
  Finish();
  return std::move(source_);
}

// Looks the section up in a table built once. Lines above the first header have an empty section
// name and count as settings. The lambdas supply the extra argument that the link and byte readers
// need.
void Parser::ParseLine(const std::string& section) {
  static const std::map<std::string, std::function<void(Parser&)>> kSections = {
      {"", &Parser::ParseSetting},
      {"settings", &Parser::ParseSetting},
      {"alphabet", &Parser::ParseLetter},
      {"tags", &Parser::ParseTag},
      {"features", &Parser::ParseFeature},
      {"masks", &Parser::ParseMask},
      {"tag-pairs", &Parser::ParseTagPair},
      {"class-ranges", &Parser::ParseClassRange},
      {"context-classes", &Parser::ParseContextClass},
      {"endings", &Parser::ParseEnding},
      {"paradigms", &Parser::ParseParadigm},
      {"spelling-pairs", &Parser::ParseSpellingPair},
      {"derivation", &Parser::ParseDerivationRule},
      {"exceptions", &Parser::ParseException},
      {"links", [](Parser& p) { p.ParseLink(LinkGroup::kOrdinary); }},
      {"derived-links", [](Parser& p) { p.ParseLink(LinkGroup::kDerived); }},
      {"derivation-links", [](Parser& p) { p.ParseLink(LinkGroup::kDerivation); }},
      {"lexicon", &Parser::ParseLexiconEntry},
      {"generation", &Parser::ParseGeneration},
      {"phonetic", &Parser::ParsePhonetic},
      {"aux1", [](Parser& p) { p.ParseAuxBytes(p.source_.aux1); }},
      {"aux2", [](Parser& p) { p.ParseAuxBytes(p.source_.aux2); }},
  };
  auto handler = kSections.find(section);
  if (handler == kSections.end()) Fail("unknown section [" + section + "]");
  handler->second(*this);
}

namespace {

// Packs the two letters with the first in the low byte, so "US" gives 0x5355. The casts to an
// unsigned byte keep a character above 127 from spreading its sign into the high byte.
std::uint16_t CountryCode(const SourceLines& lines, const std::string& token) {
  if (token.size() != 2) lines.Fail("a country code has two letters: '" + token + "'");
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(token[0]) |
                                    (static_cast<std::uint8_t>(token[1]) << 8));
}

}  // namespace

void Parser::ParseSetting() {
  const auto& t = tokens();
  const std::string& key = t[0];
  // Demands an exact number of values behind the key, so the branches can index t[1] to t[3] after
  // calling it.
  auto expect = [&](std::size_t values) {
    if (t.size() != values + 1) {
      Fail("the setting " + key + " takes " + std::to_string(values) + " value(s)");
    }
  };
  if (key == "format") {
    expect(1);
    if (t[1] == "short") {
      source_.long_format = false;
      source_.format_byte = mor::kShortFormat;
    } else if (t[1] == "long") {
      source_.long_format = true;
      source_.format_byte = mor::kLongFormat;
    } else if (t[1] == "long-all") {
      // Both long formats set long_format, which the section checks use; they differ only in the
      // format byte.
      source_.long_format = true;
      source_.format_byte = mor::kLongFormatAllCapabilities;
    } else {
      Fail("the format is short, long or long-all, not '" + t[1] + "'");
    }
  } else if (key == "kind") {
    expect(1);
    if (t[1].size() != 2) Fail("the kind has two letters");
    source_.kind = {static_cast<std::uint8_t>(t[1][0]), static_cast<std::uint8_t>(t[1][1])};
  } else if (key == "dialects") {
    expect(2);
    source_.country1 = CountryCode(lines_, t[1]);
    source_.country2 = CountryCode(lines_, t[2]);
  } else if (key == "charset") {
    expect(1);
    source_.character_set = static_cast<std::uint8_t>(lines_.Number(t[1], 0xFF));
  } else if (key == "topic-value") {
    expect(1);
    source_.topic_value = static_cast<std::uint16_t>(lines_.Number(t[1], 0xFFFF));
  } else if (key == "block-size" || key == "link-block-size") {
    expect(1);
    auto size = static_cast<std::uint16_t>(lines_.Number(t[1], mor::kMaxTableBytes));
    if (size < 2) Fail("a block holds at least 2 bytes");
    (key == "block-size" ? source_.block_size : source_.link_block_size) = size;
  } else if (key == "records-in-memory") {
    expect(1);
    source_.records_in_memory = static_cast<std::uint16_t>(lines_.Number(t[1], 0xFFFF));
  } else if (key == "separator") {
    expect(1);
    // Kept as text with its line number, so that an unknown glyph found at the end is still
    // reported where it was written. A later separator line replaces this one.
    separator_glyph_ = {{t[1], lines_.line().number}};
  } else if (key == "letters") {
    expect(3);
    // Cleared so that a second line replaces the three letters instead of adding to them.
    language_letter_glyphs_.clear();
    for (std::size_t i = 1; i <= 3; ++i) {
      language_letter_glyphs_.emplace_back(t[i], lines_.line().number);
    }
  } else {
    Fail("unknown setting '" + key + "'");
  }
}

// Adds a letter whose internal code is its place in the alphabet, so the order of the lines fixes
// the codes that words are stored and compared by.
void Parser::ParseLetter() {
  const auto& t = tokens();
  if (t.size() < 2 || t.size() > 3) Fail("a letter is: glyph code [capital glyph]");
  // The size includes the unused slot 0, so 255 slots mean 254 letters, with codes 1 to 254.
  if (source_.alphabet.size() >= 255) Fail("the alphabet holds at most 254 letters");
  Letter letter;
  letter.glyph = t[0];
  letter.character = static_cast<std::uint16_t>(lines_.Number(t[1], 0xFFFF));
  if (t.size() == 3) {
    // Only a to z get a capital by themselves. Any other letter without a third token keeps an
    // empty capital glyph, which Written never matches.
    letter.upper_glyph = t[2];
  } else if (t[0].size() == 1 && t[0][0] >= 'a' && t[0][0] <= 'z') {
    letter.upper_glyph = std::string(1, static_cast<char>(t[0][0] - 'a' + 'A'));
  }
  for (const Letter& other : source_.alphabet) {
    // Slot 0 has an empty glyph and is passed over. A new glyph may repeat neither a small nor a
    // capital glyph above it.
    if (!other.glyph.empty() &&
        (other.glyph == letter.glyph || other.upper_glyph == letter.glyph)) {
      Fail("the letter '" + letter.glyph + "' is already in the alphabet");
    }
  }
  source_.alphabet.push_back(letter);
}

// Returns the first token without its colon and moves first past it. With no label it returns an
// empty string and leaves first alone, so callers start it at 0. A lone ":" is not a label.
std::string Parser::Label(std::size_t& first) {
  const auto& t = tokens();
  if (t[0].size() < 2 || t[0].back() != ':') return "";
  first = 1;
  return t[0].substr(0, t[0].size() - 1);
}

// Sets one bit per tag in an array of words. A tag numbered kBitsPerTagWord + 3 sets bit 3 of word
// 1. Naming a tag twice changes nothing.
TagSet Parser::TagsOf(const std::vector<std::string>& names) const {
  TagSet set{};
  for (const std::string& name : names) {
    auto tag = tags_.find(name);
    if (tag == tags_.end()) Fail("unknown tag '" + name + "'");
    set[tag->second / kBitsPerTagWord] |= 1u << (tag->second % kBitsPerTagWord);
  }
  return set;
}

// Tokens are hexadecimal without a prefix, so "1F" becomes 31. The bytes of several lines are
// joined in order.
void Parser::ParseAuxBytes(Bytes& block) {
  for (const std::string& token : tokens()) {
    block.push_back(static_cast<std::uint8_t>(lines_.Number("0x" + token, 0xFF)));
  }
}

// Splits a token into letters by taking the longest glyph that fits at each place. With c, h and
// ch in the alphabet, "ch" is read as one letter. The capitals run parallel to the letters, one
// flag for each.
WrittenWord Parser::Written(const std::string& token) const {
  WrittenWord word;
  std::size_t at = 0;
  while (at < token.size()) {
    std::size_t best_length = 0;
    std::uint8_t best_code = 0;
    bool best_capital = false;
    for (std::size_t code = 1; code < source_.alphabet.size(); ++code) {
      const Letter& letter = source_.alphabet[code];
      for (bool capital : {false, true}) {
        const std::string& glyph = capital ? letter.upper_glyph : letter.glyph;
        // The strict comparison lets the first of equally long matches win: the lower code, and
        // the small glyph before the capital one. It also shuts out empty glyphs, which would
        // otherwise match anywhere without advancing.
        if (glyph.size() > best_length && token.compare(at, glyph.size(), glyph) == 0) {
          best_length = glyph.size();
          best_code = static_cast<std::uint8_t>(code);
          best_capital = capital;
        }
      }
    }
    if (best_length == 0) Fail("'" + token + "' holds a letter that is not in the alphabet");
    word.letters.push_back(best_code);
    word.capitals.push_back(best_capital);
    // Glyph lengths are in bytes, so a glyph of several bytes is stepped over whole.
    at += best_length;
  }
  // Reached for an empty token, such as the letters part of "/x" in a context class.
  if (word.letters.empty()) Fail("an empty word");
  if (word.letters.size() > kMaxWordLetters) Fail("'" + token + "' has more than 63 letters");
  return word;
}

// Refuses capitals instead of folding them, for places where case cannot be stored.
Word Parser::LowerWord(const std::string& token) const {
  WrittenWord written = Written(token);
  if (std::count(written.capitals.begin(), written.capitals.end(), true) != 0) {
    Fail("'" + token + "' is written in lower case here");
  }
  return written.letters;
}

// The "-" is tested before the alphabet, so it means the empty word even if the alphabet has a
// hyphen.
Word Parser::WordOrEmpty(const std::string& token) const {
  return token == "-" ? Word{} : LowerWord(token);
}

// One letter of the alphabet, which may be several characters long, such as a "ch" defined as a
// letter.
std::uint8_t Parser::SingleLetter(const std::string& token) const {
  Word word = LowerWord(token);
  if (word.size() != 1) Fail("'" + token + "' is not one letter");
  return word[0];
}

// Gives a character code, either written directly with 0x or taken from the alphabet entry of a
// letter.
std::uint16_t Parser::CharacterOf(const std::string& token) const {
  if (token.starts_with("0x")) return static_cast<std::uint16_t>(lines_.Number(token, 0xFFFF));
  return source_.alphabet[SingleLetter(token)].character;
}

// Translates letter by letter, without the 0x form that CharacterOf accepts.
std::vector<std::uint16_t> Parser::CharactersOf(const std::string& token) const {
  std::vector<std::uint16_t> characters;
  for (std::uint8_t code : LowerWord(token)) characters.push_back(source_.alphabet[code].character);
  return characters;
}

// A letter named by a setting, which may stand above the alphabet.
std::uint8_t Parser::LetterNamedOn(const std::string& glyph, int line) const {
  for (std::size_t code = 1; code < source_.alphabet.size(); ++code) {
    if (source_.alphabet[code].glyph == glyph) return static_cast<std::uint8_t>(code);
  }
  throw SourceError(lines_.file_name(), line, "'" + glyph + "' is not a letter of the alphabet");
}

// Without the settings both loops do nothing and the fields of source_ keep their initial values.
void Parser::ResolveLanguageLetters() {
  for (std::size_t i = 0; i < language_letter_glyphs_.size(); ++i) {
    auto [glyph, line] = language_letter_glyphs_[i];
    source_.language_letters[i] = LetterNamedOn(glyph, line);
  }
  for (auto [glyph, line] : separator_glyph_) {
    source_.separator = LetterNamedOn(glyph, line);
  }
}

// The order matters: the separator has to be resolved before CheckLinkedWords uses it, and all
// groups have to be complete before link numbers are given out.
void Parser::Finish() {
  ResolveLanguageLetters();
  OrderEndings();
  // Tested at the end, so the format setting may stand below the links and rules.
  if (!source_.long_format && (!link_groups_[0].empty() || !link_groups_[1].empty())) {
    lines_.Fail("derivation links need the long format");
  }
  if (!source_.long_format && !source_.derivation_rules.empty()) {
    lines_.Fail("derivation rules need the long format");
  }
  source_.derived_link_count = static_cast<std::uint16_t>(link_groups_[0].size());
  source_.derivation_link_count = static_cast<std::uint16_t>(link_groups_[1].size());
  // The groups are laid end to end in source_.links. With 2 and 3 entries in the first two they
  // start at 0, 2 and 5, so the second entry of the third group gets number 5 + 1 + 1 = 7.
  std::size_t group_start[3] = {0, link_groups_[0].size(),
                                link_groups_[0].size() + link_groups_[1].size()};
  for (auto& group : link_groups_) {
    for (auto& entry : group) source_.links.push_back(std::move(entry));
  }
  for (const LinkedEntry& entry : source_.links) CheckLinkedWords(entry);
  // Labels are looked up only now, so a lexicon entry may name a linked entry defined further
  // down.
  for (const PendingLink& link : pending_links_) {
    auto named = links_by_label_.find(link.label);
    if (named == links_by_label_.end()) {
      throw SourceError(lines_.file_name(), link.line, "unknown linked entry '" + link.label + "'");
    }
    // Link numbers count from 1.
    source_.lexicon[link.entry].names_link = true;
    source_.lexicon[link.entry].value = static_cast<std::uint16_t>(
        group_start[static_cast<int>(named->second.first)] + named->second.second + 1);
  }
  source_.case_masks = case_masks_;
}

}  // namespace source_parsing

// Makes a new parser for each call, since Parse moves its result out and leaves the name tables
// filled.
Source ParseSource(const std::string& text, const std::string& file_name) {
  return source_parsing::Parser(text, file_name).Parse();
}

}  // namespace morphc
