// The converter on small fixtures in the formats of the lexical database and the word lists.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "mor_source.h"
#include "mor_writer.h"
#include "source_writer.h"

namespace lexicon {
namespace {

constexpr char kGrammar[] = R"(format long
dialects US GB

[alphabet]
a 0x0061
b 0x0062
c 0x0063
d 0x0064
e 0x0065
f 0x0066
g 0x0067
h 0x0068
i 0x0069
j 0x006A
k 0x006B
l 0x006C
m 0x006D
n 0x006E
o 0x006F
p 0x0070
q 0x0071
r 0x0072
s 0x0073
t 0x0074
u 0x0075
v 0x0076
w 0x0077
x 0x0078
y 0x0079
z 0x007A
' 0x0027
+ 0x002B

[spelling-pairs]
or our
)";

// A few lines of each file, as the database writes them.
constexpr char kNounIndex[] =
    "  1 This software and database is being provided\n"
    "book n 11 5 @ ~ #m #p %p 11 3 06410904 02870092 07954211\n"
    "mouse n 4 4 @ ~ #p %p 4 1 02330245 03793489 10335931 09281777\n"
    "colour n 2 2 @ ~ 2 0 04956594 04957176\n"
    "color n 2 2 @ ~ 2 0 04956594 04957176\n"
    "harbor n 2 1 @ 2 0 08552138 03484083\n"
    "ice_cream n 1 1 @ 1 0 07614500\n"
    "break_down n 3 1 @ 3 0 07295629\n";
constexpr char kVerbIndex[] =
    "book v 4 2 @ ~ 4 0 02494356 02208537 01056073 00706557\n"
    "stop v 9 3 @ ~ $ 9 5 01860795 02680814 02609764\n"
    "run v 41 6 @ ~ * > $ + 41 36 01926311 02075049\n"
    "give_up v 12 3 @ ~ $ 12 12 02303349\n"
    "break_down v 8 2 @ ~ 8 4 00434374\n"
    "give v 44 4 @ ~ * $ 44 32 02199590\n"
    "see v 24 5 @ ~ * > $ 24 22 02129289\n"
    "work v 27 5 @ ~ * > $ 27 21 02413480\n"
    "seed v 5 2 @ ~ 5 0 01498713\n";
constexpr char kAdjIndex[] = "good a 21 5 ! & ^ = + 21 16 01123148 01129977\n";
constexpr char kVerbExceptions[] =
    "ran run\nstopped stop\nsaw see\nseen see\nwrought work\ngave give\n";
constexpr char kNounExceptions[] = "mice mouse\n";
constexpr char kAdjExceptions[] = "better good well\nbest good well\n";
constexpr char kSenseIndex[] =
    "book%1:10:00:: 06410904 1 46\n"
    "book%2:41:00:: 02494356 1 3\n";
// Synset 01926311 with the frames "Somebody ----s" (2) and "Somebody ----s something" (8) for
// its first word.
constexpr char kVerbData[] =
    "  1 This software and database is being provided\n"
    "01926311 38 v 01 run 0 000 02 + 02 01 + 08 01 | move fast\n";
constexpr char kAmerican[] =
    "book\nbooks\nbooked\nbooking\nbook's\nmouse\nmice\nstop\nstopped\n"
    "stopping\nstops\nrun\nruns\nrunning\ncolor\ncolors\ngood\ngive\n"
    "up\nice\ncream\nbreak\ndown\nParis\nsee\nsees\nseeing\nsaw\nseen\nseed\ngave\n"
    "work\nworked\nwrought\nharbor\nharbors\n";
constexpr char kBritish[] =
    "book\nbooks\nbooked\nbooking\nmouse\nmice\nstop\nstopped\nstopping\n"
    "stops\nrun\nruns\nrunning\ncolour\ncolours\ngood\ngive\nup\nice\nharbour\nharbours\n"
    "cream\nParis\n";

class ConverterTest : public testing::Test {
 protected:
  void SetUp() override {
    std::istringstream nouns(kNounIndex), verbs(kVerbIndex), adjectives(kAdjIndex);
    ReadIndex(nouns, Pos::kNoun, input_.net);
    ReadIndex(verbs, Pos::kVerb, input_.net);
    ReadIndex(adjectives, Pos::kAdjective, input_.net);
    std::istringstream verb_exc(kVerbExceptions), noun_exc(kNounExceptions),
        adj_exc(kAdjExceptions);
    ReadExceptions(verb_exc, Pos::kVerb, input_.net);
    ReadExceptions(noun_exc, Pos::kNoun, input_.net);
    ReadExceptions(adj_exc, Pos::kAdjective, input_.net);
    std::istringstream senses(kSenseIndex), verb_data(kVerbData);
    ReadSenseCounts(senses, input_.net);
    ReadSynsets(verb_data, Pos::kVerb, input_.net);
    std::istringstream american(kAmerican), british(kBritish);
    ReadWordList(american, kFirstDialect, input_.lists);
    ReadWordList(british, kSecondDialect, input_.lists);
    grammar_ = SplitGrammar(kGrammar);
    input_.glyphs = AlphabetGlyphs(grammar_);
    input_.spellingPairs = SpellingPairs(grammar_);
  }

  std::string Source() {
    lexicon_ = BuildLexicon(input_);
    std::ostringstream out;
    WriteSource(grammar_, lexicon_, out);
    return out.str();
  }

  // The lexicon lines of one spelling.
  static std::vector<std::string> EntryLines(const std::string& source, const std::string& word) {
    std::vector<std::string> lines;
    std::istringstream in(source.substr(source.find("[lexicon]")));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(word + " ", 0) == 0) lines.push_back(line);
    }
    return lines;
  }

  // The tag names of a feature, by the feature's name in an entry line.
  static std::string FeatureOf(const std::string& source, const std::string& line) {
    const std::size_t at = line.find("tags=") + 5;
    const std::string name = line.substr(at, line.find(' ', at) - at);
    const std::size_t start = source.find("\n" + name + ": ") + name.size() + 3;
    return source.substr(start, source.find('\n', start) - start);
  }

  BuildInput input_;
  Grammar grammar_;
  Lexicon lexicon_;
};

TEST_F(ConverterTest, TheFirstReadingCarriesTheUnionOfTheSpellingsClasses) {
  const std::string source = Source();
  const auto books = EntryLines(source, "books");
  ASSERT_EQ(books.size(), 1u);
  const std::string tags = FeatureOf(source, books[0]);
  for (const char* name : {"noun_entry", "noun_plural", "count", "verb_entry", "verb_3sg"}) {
    EXPECT_NE(tags.find(name), std::string::npos) << name << " in " << tags;
  }
  // The lemma is one reading too, with the classes of both parts of speech.
  const auto book = EntryLines(source, "book");
  ASSERT_EQ(book.size(), 1u);
  const std::string lemma = FeatureOf(source, book[0]);
  EXPECT_NE(lemma.find("verb_base"), std::string::npos) << lemma;
  EXPECT_NE(lemma.find("noun_singular"), std::string::npos) << lemma;
}

TEST_F(ConverterTest, IrregularAndRegularFormsLinkToTheirLemmas) {
  const std::string source = Source();
  for (const auto& [form, lemma] :
       std::vector<std::pair<std::string, std::string>>{{"mice", "mouse"},
                                                        {"ran", "run"},
                                                        {"stopped", "stop"},
                                                        {"better", "good"},
                                                        {"books", "book"},
                                                        {"worked", "work"},
                                                        {"harbours", "harbour"}}) {
    const auto lines = EntryLines(source, form);
    ASSERT_FALSE(lines.empty()) << form;
    const std::size_t at = lines[0].find("link=");
    ASSERT_NE(at, std::string::npos) << lines[0];
    const std::string label = lines[0].substr(at + 5, lines[0].find(' ', at) - at - 5);
    const std::string entry = "\n" + label + ": " + form + " " + lemma + "\n";
    EXPECT_NE(source.find(entry), std::string::npos) << form;
  }
  // A lemma that roots name carries a link value itself.
  EXPECT_NE(EntryLines(source, "mouse")[0].find("link="), std::string::npos);
  // A word of the second dialect that the database spells in the first has its classes.
  EXPECT_NE(FeatureOf(source, EntryLines(source, "harbour")[0]).find("noun_entry"),
            std::string::npos);
  // A form that the word lists lack is not made: "runned" is not entered.
  EXPECT_TRUE(EntryLines(source, "runned").empty());
}

TEST_F(ConverterTest, ParadigmsHoldOnlyTheEndingsWhoseFormsExist) {
  const std::string source = Source();
  auto endings_of = [&](const std::string& word) {
    const std::string entry = EntryLines(source, word).at(0);
    const std::size_t at = entry.find("paradigm=") + 9;
    const std::string paradigm = entry.substr(at, entry.find(' ', at) - at);
    const std::size_t line = source.find("\np" + paradigm + " " + paradigm + ":");
    EXPECT_NE(line, std::string::npos) << entry;
    return source.substr(line, source.find('\n', line + 1) - line) + " ";
  };
  const std::string stop = endings_of("stop");
  for (const char* label : {" v-s ", " v-pped ", " v-pping "}) {
    EXPECT_NE(stop.find(label), std::string::npos) << stop;
  }
  EXPECT_EQ(stop.find(" v-ed "), std::string::npos) << stop;
  // Beside an irregular past, a regular-looking verb is no form: "seed" is not the past of
  // "see", while "worked" is still that of "work" beside "wrought".
  const std::string see = endings_of("see");
  EXPECT_EQ(see.find(" v-d "), std::string::npos) << see;
  // The noun and the verb book share one paradigm: the plural, and the verb's forms.
  const std::string book = endings_of("book");
  for (const char* label : {" n-s ", " v-s ", " v-ed ", " v-ing ", " n-poss "}) {
    EXPECT_NE(book.find(label), std::string::npos) << book;
  }
  // Every ending names its paradigm classes.
  EXPECT_NE(source.find("v-pped: pped p ranges=r-v-pped tags=past"), std::string::npos);
}

TEST_F(ConverterTest, VerbFramesAndDialectsBecomeTagBits) {
  // "give up" with the frame "Somebody ----s something to somebody": two objects.
  std::istringstream give_up("02303349 40 v 01 give_up 0 000 01 + 15 00 | hand over\n");
  ReadSynsets(give_up, Pos::kVerb, input_.net);
  const std::string source = Source();
  const std::string run = FeatureOf(source, EntryLines(source, "run")[0]);
  EXPECT_NE(run.find("intransitive"), std::string::npos);
  EXPECT_NE(run.find("transitive"), std::string::npos);
  // A verb whose frames the database does not give is both intransitive and transitive;
  // "give" also leads a phrasal entry.
  const std::string give = FeatureOf(source, EntryLines(source, "give")[0]);
  EXPECT_NE(give.find("intransitive transitive"), std::string::npos) << give;
  EXPECT_NE(give.find("phrasal"), std::string::npos) << give;
  EXPECT_FALSE(EntryLines(source, "give+up").empty());
  // Its forms lead the entry too, which the verb-particle lookup reaches through their lemma:
  // "gave up"; a verb without a phrasal entry stays without the mark.
  const std::string gave = FeatureOf(source, EntryLines(source, "gave")[0]);
  EXPECT_NE(gave.find("phrasal"), std::string::npos) << gave;
  const std::string ran = FeatureOf(source, EntryLines(source, "ran")[0]);
  EXPECT_EQ(ran.find("phrasal"), std::string::npos) << ran;
  EXPECT_FALSE(EntryLines(source, "ice+cream").empty());
  // The second word of a two-word entry tells the parser to look the pair up.
  EXPECT_NE(FeatureOf(source, EntryLines(source, "cream")[0]).find("two_word_end"),
            std::string::npos);
  EXPECT_EQ(FeatureOf(source, EntryLines(source, "ice")[0]).find("two_word_end"),
            std::string::npos);
  // A phrasal verb that is also a two-word noun: the verb with its particle flags first, then
  // the noun without them.
  const auto breakdown = EntryLines(source, "break+down");
  ASSERT_EQ(breakdown.size(), 2u);
  const std::string verb = FeatureOf(source, breakdown[0]);
  EXPECT_NE(verb.find("particle_transitive"), std::string::npos) << verb;
  EXPECT_EQ(verb.find("noun_entry"), std::string::npos) << verb;
  const std::string noun = FeatureOf(source, breakdown[1]);
  EXPECT_NE(noun.find("noun_entry"), std::string::npos) << noun;
  EXPECT_EQ(noun.find("particle_"), std::string::npos) << noun;
  // Only the phrasal verb of two objects lets an object stand before its particle and another
  // after it: "drink tea in the morning" has no phrasal "drink in".
  EXPECT_EQ(verb.find("particle_double"), std::string::npos) << verb;
  const std::string giveUp = FeatureOf(source, EntryLines(source, "give+up")[0]);
  EXPECT_NE(giveUp.find("particle_transitive particle_double"), std::string::npos) << giveUp;

  const std::string color = EntryLines(source, "color")[0];
  EXPECT_NE(color.find("dialect=first"), std::string::npos) << color;
  EXPECT_NE(FeatureOf(source, color).find("first_dialect"), std::string::npos);
  const std::string colour = EntryLines(source, "colour")[0];
  EXPECT_NE(colour.find("dialect=second"), std::string::npos) << colour;
  EXPECT_EQ(EntryLines(source, "book")[0].find("dialect="), std::string::npos);
  // A listed possessive is no entry but an ending of its spelling.
  EXPECT_TRUE(EntryLines(source, "book's").empty());
  EXPECT_NE(source.find("n-poss: 's - ranges=r-n-poss tags=possessive"), std::string::npos);
  EXPECT_FALSE(EntryLines(source, "Paris").empty());
}

TEST_F(ConverterTest, HandWrittenClassesReplaceTheDatabasesAndBadNamesAreRefused) {
  input_.handWords = {"up preposition particle", "etc. adverb", "book also prefix"};
  input_.exceptions = {"up", "ox"};
  const std::string source = Source();
  const auto up = EntryLines(source, "up");
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(FeatureOf(source, up[0]), "preposition particle");
  const auto etc = EntryLines(source, "etc");
  ASSERT_EQ(etc.size(), 1u);
  EXPECT_NE(etc[0].find("abbrev"), std::string::npos);
  EXPECT_NE(FeatureOf(source, etc[0]).find("has_period"), std::string::npos);
  EXPECT_FALSE(EntryLines(source, "ox").empty());  // exception words are entered too
  // "also" adds to the database's classes.
  const std::string book = FeatureOf(source, EntryLines(source, "book")[0]);
  EXPECT_NE(book.find("prefix"), std::string::npos) << book;
  EXPECT_NE(book.find("noun_entry"), std::string::npos) << book;

  input_.handWords = {"up particel"};
  EXPECT_THROW(BuildLexicon(input_), std::runtime_error);
}

// What the word lists and the database say together: a rare database-only synonym of a listed
// word is left out, "-men" plurals link to "-man", nouns of uncounted kinds are mass as well,
// and a hand-written spelling is no regular form of another lemma.
TEST_F(ConverterTest, TheWordListsAndTheDatabaseDecideWhatIsEntered) {
  std::istringstream nouns(
      "woman n 4 7 @ 4 2 10787470\nwater n 6 3 @ 6 5 14845743\nu n 2 1 @ 2 0 06831177\n"
      "zygoma n 1 1 @ 1 0 05245410\n");
  std::istringstream verbs("supersede v 2 3 @ 2 2 02405408\nsupercede v 1 3 @ 1 0 02405408\n");
  ReadIndex(nouns, Pos::kNoun, input_.net);
  ReadIndex(verbs, Pos::kVerb, input_.net);
  std::istringstream sense("supersede%2:41:00:: 02405408 1 2\n");
  ReadSenseCounts(sense, input_.net);
  // Water in the substances' file, and the verb synset with both spellings.
  std::istringstream noun_data("14845743 27 n 01 water 0 000 | a liquid\n");
  std::istringstream verb_data("02405408 41 v 02 supersede 0 supercede 0 000 00 | replace\n");
  ReadSynsets(noun_data, Pos::kNoun, input_.net);
  ReadSynsets(verb_data, Pos::kVerb, input_.net);
  for (const char* word : {"woman", "women", "water", "waters", "supersede", "u", "us", "zygoma"}) {
    input_.lists.words[word] = kBothDialects;
  }
  input_.handWords = {"us pronoun pron_object pron_plural"};
  input_.lists.words.erase("zygoma");
  const std::string source = Source();

  EXPECT_TRUE(EntryLines(source, "supercede").empty());
  EXPECT_FALSE(EntryLines(source, "supersede").empty());
  EXPECT_FALSE(EntryLines(source, "zygoma").empty());  // no listed synonym beside it
  EXPECT_NE(source.find(": women woman\n"), std::string::npos);
  const std::string water = FeatureOf(source, EntryLines(source, "water")[0]);
  EXPECT_NE(water.find("count"), std::string::npos) << water;
  EXPECT_NE(water.find("mass"), std::string::npos) << water;
  const std::string woman = FeatureOf(source, EntryLines(source, "woman")[0]);
  EXPECT_EQ(woman.find("mass"), std::string::npos) << woman;
  const auto us = EntryLines(source, "us");
  ASSERT_EQ(us.size(), 1u);
  EXPECT_EQ(FeatureOf(source, us[0]), "pronoun pron_object pron_plural");
  EXPECT_EQ(us[0].find("link="), std::string::npos) << us[0];
  EXPECT_EQ(EntryLines(source, "u")[0].find("paradigm="), std::string::npos);
}

// A capitalised spelling of the lists is a name of its own unless it is only a common word
// that also serves as a surname: "Good" reads as "good" (at a sentence start it would be a
// name otherwise), while "Bell", which the database writes capitalised, and "Paris", with no
// small-letter word beside it, stay names.
TEST_F(ConverterTest, ACommonWordWrittenAsASurnameIsNoNameOfItsOwn) {
  std::istringstream nouns("bell n 2 1 @ 2 0 02824448 10842213\n");
  ReadIndex(nouns, Pos::kNoun, input_.net);
  std::istringstream noun_data("10842213 18 n 01 Bell 0 000 | an inventor\n");
  ReadSynsets(noun_data, Pos::kNoun, input_.net);
  for (const char* word : {"Good", "bell", "Bell"}) input_.lists.words[word] = kBothDialects;
  const std::string source = Source();

  EXPECT_TRUE(EntryLines(source, "Good").empty());
  EXPECT_FALSE(EntryLines(source, "good").empty());
  EXPECT_FALSE(EntryLines(source, "Bell").empty());
  EXPECT_FALSE(EntryLines(source, "Paris").empty());
}

// The whole source, around the English grammar, is one that the compiler takes.
TEST_F(ConverterTest, TheSourceAroundTheEnglishGrammarCompiles) {
  std::ifstream file(ENGLISH_GRAMMAR);
  ASSERT_TRUE(file);
  std::ostringstream text;
  text << file.rdbuf();
  grammar_ = SplitGrammar(text.str());
  input_.glyphs = AlphabetGlyphs(grammar_);
  input_.spellingPairs = SpellingPairs(grammar_);
  input_.handWords = {"etc. adverb", "a+lot adverb", "can't lemma=can modal verb_entry negated"};
  input_.exceptions = {"ox"};
  const std::string source = Source();
  morphc::Bytes bytes;
  EXPECT_NO_THROW(bytes = morphc::WriteMorFile(morphc::ParseSource(source, "english.morsrc")));
  EXPECT_FALSE(bytes.empty());
}

}  // namespace
}  // namespace lexicon
