// Form synthesis and generation, from a small source with one paradigm per rule, and the round
// trip of every form of a language source through the root analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "form_generation.h"
#include "form_synthesis.h"
#include "lexmod_fixture.h"
#include "mor_source.h"
#include "mor_writer.h"
#include "topiceng_runtime/case_mapping.h"

namespace {

// Paradigm 1 umlauts, 2 doubles a consonant and prefixes a participle, 3 infixes into a word
// with a separable prefix, 4 and 5 take and give a doubled vowel, 8 shifts a mark of the
// second letter series one vowel to the right and to the left.
constexpr char kSource[] = R"(
format long
separator /
letters . _ +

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
k 0x006B
l 0x006C
m 0x006D
n 0x006E
o 0x006F
p 0x0070
r 0x0072
s 0x0073
t 0x0074
u 0x0075
w 0x0077
z 0x007A
ä 0x011F
. 0x002E
_ 0x005F
+ 0x002B
/ 0x002F
α 0x0801
ε 0x080B
ά 0x0835
έ 0x0837

[tags]
reading 0
noun 1
verb 2
plural 6
ppart 87
sep 83

[features]
noun: reading noun
verb: reading verb
part: reading verb ppart
sepverb: reading verb ppart sep
add_pl: plural

[masks]
0: noun
1: verb
2: plural

[tag-pairs]
inflected: add_pl -

[class-ranges]
all: 1-20

[context-classes]
double: bdgmnprt

[endings]
s: s - ranges=all tags=inflected
umlaut: er - ranges=all action=-1 tags=inflected
dbl: ed - ranges=all context=double pe=__ pb=_ tags=inflected
part: t - ranges=all action=-2 tags=inflected
part-en: t en ranges=all action=-2 tags=inflected
zu: n n ranges=all action=-17 tags=inflected
undouble: en - ranges=all action=-9 tags=inflected
doubled: en - ranges=all action=-10 tags=inflected
wrong: ll kk ranges=all tags=inflected
rightwards: s - ranges=all action=-11 tags=inflected
leftwards: n - ranges=all action=-15 tags=inflected

[paradigms]
umlauting 1: s umlaut
strong 2: dbl part zu
separable 3: part-en zu
undoubling 4: undouble
doubling 5: doubled
unmatched 6: wrong
shifting 8: rightwards leftwards

[links]
go: go went gone

[lexicon]
mann paradigm=umlauting tags=noun
stop paradigm=strong tags=part
aufmachen paradigm=separable tags=sepverb prefix=3
boom paradigm=undoubling tags=noun
dal paradigm=doubling tags=noun
kat paradigm=unmatched tags=noun
go tags=verb link=go
went tags=verb link=go
gone tags=verb link=go
etc tags=noun abbrev
ad+hoc paradigm=umlauting tags=noun
bεbάbεb paradigm=shifting tags=noun
bάbέb paradigm=shifting tags=noun
)";

std::vector<std::uint8_t> SampleFile() {
  return morphc::WriteMorFile(morphc::ParseSource(kSource, "forms.morsrc"));
}

std::vector<std::uint8_t> Internal(InstanceState& state, const std::u16string& text) {
  std::vector<std::uint8_t> word;
  for (char16_t c : text) {
    ConvertChar(c, AlphabetView::Of(state.tables));
    word.push_back(static_cast<std::uint8_t>(c));
  }
  word.push_back(0);
  return word;
}

std::u16string External(InstanceState& state, const std::uint8_t* word) {
  std::u16string text;
  for (std::size_t i = 0; word[i] != 0; ++i) {
    text.push_back(AlphabetView::Of(state.tables).CharacterOf(word[i]));
  }
  return text;
}

// The forms that synthesis builds for a word of the lexicon, with its own reading.
std::vector<std::u16string> Synthesized(OpenedFile& file, const std::u16string& text) {
  InstanceState& state = file.state();
  const std::vector<std::uint8_t> word = Internal(state, text);
  LexiconContext lexicon = file.lexicon();
  EXPECT_EQ(LexiconFind(lexicon, word.data(), LexiconFindMode::kReadings), LXM_ST_OK);
  const LexiconItem item = state.lexicon.items.at(0);
  std::vector<std::u16string> forms;
  for (bool next = false; FormSynthesis(state, word.data(), word.size() - 1, item.classWord,
                                        item.featureIndex, item.prefixWord, next) == 0;
       next = true) {
    forms.push_back(External(state, SynthesizedFormOf(state).letters));
    if (forms.size() > 20) break;
  }
  return forms;
}

class SynthesisTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(file_.Open(SampleFile(), LxmLetterPair('D', 'E')), LXM_ST_OK); }
  OpenedFile file_;
};

TEST_F(SynthesisTest, EachActionCodeUndoesItsAlternation) {
  struct Case {
    std::u16string word;
    std::vector<std::u16string> forms;
  };
  const Case cases[] = {
      {u"mann", {u"manns", u"m\u011Fnner"}},            // an umlaut on the last a, o or u
      {u"stop", {u"stopped", u"gestopt"}},              // context class; a prefixed participle
      {u"aufmachen", {u"aufgemacht", u"aufzumachen"}},  // both behind the separable prefix
      {u"boom", {u"bomen"}},                            // a doubled vowel loses one
      {u"dal", {u"daalen"}},                            // a vowel is doubled
      {u"kat", {}},                                     // no entry fits the word's end
      // The marked letter passes its mark to the next plain one, over plain letters before it.
      {u"b\u080Bb\u0835b\u080Bb", {u"b\u080Bb\u0801b\u0837bs", u"b\u0837b\u0801b\u080Bbn"}},
      {u"b\u0835b\u0837b", {}},  // a second marked letter on the way: no form
      {u"went", {}},             // no paradigm class
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Synthesized(file_, c.word), c.forms) << std::string(c.word.begin(), c.word.end());
  }
}

TEST_F(SynthesisTest, ClassesWithoutAParadigmBuildNothing) {
  InstanceState& state = file_.state();
  const std::vector<std::uint8_t> word = Internal(state, u"mann");
  for (std::uint16_t paradigmClass : {0, 7, 4095}) {
    EXPECT_EQ(FormSynthesis(state, word.data(), 4, paradigmClass, 0, 0, false), -1)
        << paradigmClass;
  }
}

TEST_F(SynthesisTest, TheParticiplePhaseOfSuggestionsBuildsOnlyParticiples) {
  // The suggestions call synthesis while they serve a lookup request.
  file_.state().servedRequest = LXM_RQ_LOOKUP_NEXT;
  file_.state().speller.lookup.phase = 51;
  EXPECT_EQ(Synthesized(file_, u"stop"), (std::vector<std::u16string>{u"gestopt"}));
  // Other phases keep the forms near the typed word's length.
  file_.state().speller.lookup.phase = 10;
  const std::vector<std::uint8_t> typed = Internal(file_.state(), u"manz");
  std::copy(typed.begin(), typed.end(), file_.state().speller.lookup.typed);
  EXPECT_EQ(Synthesized(file_, u"mann"), (std::vector<std::u16string>{u"manns"}));
}

// The requests, through the module's table.
class GenerationRequests : public SynthesisTest {
 protected:
  LxmRequest Request(std::uint16_t code) {
    LxmRequest request{};
    request.code = code;
    request.instance = file_.instance();
    return request;
  }

  std::vector<std::u16string> Drain(LxmRequest first, std::uint16_t nextCode, LxmTagRecord* record,
                                    std::uint16_t expectedEnd = 3) {
    std::vector<std::u16string> results;
    LxmDispatch(&first);
    std::uint16_t status = first.code;
    while (status == LXM_ST_OK && results.size() < 40) {
      results.emplace_back(output_);
      LxmRequest next = Request(nextCode);
      next.next = {output_, sizeof output_, record};
      LxmDispatch(&next);
      status = next.code;
    }
    EXPECT_EQ(status, expectedEnd);
    return results;
  }

  LxmTagRecord ReadingOf(const std::u16string& word) {
    LexiconContext lexicon = file_.lexicon();
    const std::vector<std::uint8_t> internal = Internal(file_.state(), word);
    EXPECT_EQ(LexiconFind(lexicon, internal.data(), LexiconFindMode::kReadings), LXM_ST_OK);
    const LexiconItem item = file_.state().lexicon.items.at(0);
    return {item.caseWord,   item.classWord,  item.featureIndex,
            item.prefixWord, item.entryValue, 0xFFFF};
  }

  std::vector<std::u16string> Generated(const std::u16string& word, std::uint16_t code,
                                        std::uint16_t selector = 0xFFFF) {
    record_ = ReadingOf(word);
    LxmRequest request = Request(code);
    request.spanRecord.span = {word.c_str(), 0, 0, 0};
    request.spanRecord.output = output_;
    request.spanRecord.size = sizeof output_;
    request.spanRecord.record = &record_;
    request.spanRecord.end = static_cast<std::uint16_t>(2 * word.size());
    request.spanRecord.selector = selector;
    return Drain(request, code == LXM_RQ_GENERATE ? LXM_RQ_GENERATE_NEXT : LXM_RQ_GENERATE_EX_NEXT,
                 &record_);
  }

  char16_t output_[64] = {};
  LxmTagRecord record_{};
};

TEST_F(GenerationRequests, ABaseFormGivesItsParadigmThenEachLinkedEntry) {
  EXPECT_EQ(Generated(u"mann", LXM_RQ_GENERATE),
            (std::vector<std::u16string>{u"manns", u"m\u011Fnner"}));
  // The entry's own forms are none; each linked entry follows with its forms.
  EXPECT_EQ(Generated(u"go", LXM_RQ_GENERATE), (std::vector<std::u16string>{u"went", u"gone"}));
  // A selector that admits verbs only (category 0 is mask 1).
  EXPECT_EQ(Generated(u"mann", LXM_RQ_GENERATE_EX, 0x0001), (std::vector<std::u16string>{}));
  EXPECT_EQ(Generated(u"mann", LXM_RQ_GENERATE_EX, 0x0002),
            (std::vector<std::u16string>{u"manns", u"m\u011Fnner"}));
  EXPECT_EQ(Generated(u"stop", LXM_RQ_GENERATE_EX, 0xFFFF),
            (std::vector<std::u16string>{u"stopped", u"gestopt"}));
  EXPECT_EQ(record_.resultValue, 1);  // the last form's ending value
}

TEST_F(GenerationRequests, ALookupLeftUnfinishedDoesNotFilterLaterForms) {
  // A caller that read a few suggestions and moved on leaves the phase where it stood.
  file_.state().speller.lookup.phase = 51;
  EXPECT_EQ(Generated(u"stop", LXM_RQ_GENERATE),
            (std::vector<std::u16string>{u"stopped", u"gestopt"}));
}

TEST_F(GenerationRequests, AWordTheAlphabetCannotCarryIsRefused) {
  const std::u16string word = u"mavn";  // no v in the alphabet
  record_ = ReadingOf(u"mann");
  LxmRequest request = Request(LXM_RQ_GENERATE);
  request.spanRecord.span = {word.c_str(), 0, 0, 0};
  request.spanRecord.output = output_;
  request.spanRecord.size = sizeof output_;
  request.spanRecord.record = &record_;
  request.spanRecord.end = 8;
  LxmDispatch(&request);
  EXPECT_EQ(request.code, LXM_ST_BAD_WORD);
  // Nor do the next requests build on what was refused.
  LxmRequest next = Request(LXM_RQ_GENERATE_NEXT);
  next.next = {output_, sizeof output_, &record_};
  LxmDispatch(&next);
  EXPECT_EQ(next.code, LXM_ST_NO_MORE);
  request = Request(LXM_RQ_GENERATE);
  request.spanRecord.record = &record_;
  request.spanRecord.span = {word.c_str(), 0, 0, 0};
  request.spanRecord.end = 0;
  LxmDispatch(&request);
  EXPECT_EQ(request.code, LXM_ST_BAD_SPAN);
}

TEST_F(GenerationRequests, AFormThatDoesNotFitWaitsForTheNextRequest) {
  record_ = ReadingOf(u"mann");
  const std::u16string word = u"Mann";
  LxmRequest request = Request(LXM_RQ_GENERATE);
  request.spanRecord.span = {word.c_str(), 0, 0, 0};
  request.spanRecord.output = output_;
  request.spanRecord.size = 8;
  request.spanRecord.record = &record_;
  request.spanRecord.end = 8;
  LxmDispatch(&request);
  ASSERT_EQ(request.code, LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(request.reply.first, 12);
  LxmRequest next = Request(LXM_RQ_GENERATE_NEXT);
  next.next = {output_, 10, &record_};
  LxmDispatch(&next);
  EXPECT_EQ(next.code, 12);  // still too small: the status is the size
  next = Request(LXM_RQ_GENERATE_NEXT);
  next.next = {output_, sizeof output_, &record_};
  EXPECT_EQ(Drain(next, LXM_RQ_GENERATE_NEXT, &record_),
            (std::vector<std::u16string>{u"manns", u"m\u011Fnner"}));
}

TEST_F(GenerationRequests, FormsOfAWordFollowEachOfItsRoots) {
  const std::u16string word = u"m\u011Fnner";
  LxmRequest request = Request(LXM_RQ_FORMS);
  request.spanOutput.span = {word.c_str(), 0, 0, 0};
  request.spanOutput.output = output_;
  request.spanOutput.size = sizeof output_;
  request.spanOutput.end = static_cast<std::uint16_t>(2 * word.size());
  EXPECT_EQ(Drain(request, LXM_RQ_FORMS_NEXT, nullptr),
            (std::vector<std::u16string>{u"mann", u"manns", u"m\u011Fnner"}));

  // A root that does not fit is handed out by the next request, and its forms follow.
  request = Request(LXM_RQ_FORMS);
  request.spanOutput.span = {word.c_str(), 0, 0, 0};
  request.spanOutput.output = output_;
  request.spanOutput.size = 8;
  request.spanOutput.end = static_cast<std::uint16_t>(2 * word.size());
  LxmDispatch(&request);
  ASSERT_EQ(request.code, LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(request.reply.first, 10);
  LxmRequest next = Request(LXM_RQ_FORMS_NEXT);
  next.next = {output_, sizeof output_, nullptr};
  EXPECT_EQ(Drain(next, LXM_RQ_FORMS_NEXT, nullptr),
            (std::vector<std::u16string>{u"mann", u"manns", u"m\u011Fnner"}));

  // An abbreviation gives neither itself nor forms; a selector that matches nothing still
  // walks every root.
  const std::u16string abbreviation = u"etc";
  request = Request(LXM_RQ_FORMS);
  request.spanOutput.span = {abbreviation.c_str(), 0, 0, 0};
  request.spanOutput.output = output_;
  request.spanOutput.size = sizeof output_;
  request.spanOutput.end = 6;
  EXPECT_EQ(Drain(request, LXM_RQ_FORMS_NEXT, nullptr).size(), 0u);
  request = Request(LXM_RQ_FORMS_FILTERED);
  request.spanOutput.span = {word.c_str(), 0, 0, 0};
  request.spanOutput.output = output_;
  request.spanOutput.size = sizeof output_;
  request.spanOutput.end = static_cast<std::uint16_t>(2 * word.size());
  request.spanOutput.filter = 0x0001;
  EXPECT_EQ(Drain(request, LXM_RQ_FORMS_FILTERED_NEXT, nullptr).size(), 0u);
}

// A selector that the root does not pass withholds the root and admits its forms; a withheld
// root that would not have fit answers nothing for itself.
TEST_F(GenerationRequests, AFilteredRootGivesWayToItsForms) {
  const std::u16string word = u"m\u011Fnner";
  auto first = [&](std::uint16_t size) {
    LxmRequest request = Request(LXM_RQ_FORMS_FILTERED);
    request.spanOutput.span = {word.c_str(), 0, 0, 0};
    request.spanOutput.output = output_;
    request.spanOutput.size = size;
    request.spanOutput.end = static_cast<std::uint16_t>(2 * word.size());
    request.spanOutput.filter = 0x0004;  // category 2: plural forms
    return request;
  };
  EXPECT_EQ(Drain(first(sizeof output_), LXM_RQ_FORMS_FILTERED_NEXT, nullptr),
            (std::vector<std::u16string>{u"manns", u"m\u011Fnner"}));
  // "mann" needs 10 bytes and is withheld; "manns" needs 12 and waits.
  LxmRequest request = first(8);
  LxmDispatch(&request);
  ASSERT_EQ(request.code, LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(request.reply.first, 12);
  LxmRequest next = Request(LXM_RQ_FORMS_FILTERED_NEXT);
  next.next = {output_, sizeof output_, nullptr};
  EXPECT_EQ(Drain(next, LXM_RQ_FORMS_FILTERED_NEXT, nullptr),
            (std::vector<std::u16string>{u"manns", u"m\u011Fnner"}));
}

TEST_F(GenerationRequests, ARootWrittenAsTwoWordsGivesNoFormsAndEndsNothing) {
  // The plus letter is written as a space, so the root's text is no longer one word.
  const std::u16string word = u"ad+hoc";
  LxmRequest request = Request(LXM_RQ_FORMS);
  request.spanOutput.span = {word.c_str(), 0, 0, 0};
  request.spanOutput.output = output_;
  request.spanOutput.size = sizeof output_;
  request.spanOutput.end = static_cast<std::uint16_t>(2 * word.size());
  EXPECT_EQ(Drain(request, LXM_RQ_FORMS_NEXT, nullptr), (std::vector<std::u16string>{u"ad hoc"}));
}

TEST_F(GenerationRequests, LinkedEntriesSkipTheHeadWord) {
  record_ = ReadingOf(u"go");
  LxmRequest request = Request(LXM_RQ_LINKED_ENTRIES);
  request.linked = {&record_, output_, sizeof output_};
  EXPECT_EQ(Drain(request, LXM_RQ_LINKED_ENTRIES_NEXT, nullptr),
            (std::vector<std::u16string>{u"went", u"gone"}));

  std::vector<std::uint8_t> closed(kLxmInstanceSize, 0);
  request = Request(LXM_RQ_LINKED_ENTRIES);
  request.instance = reinterpret_cast<LxmInstance*>(closed.data());
  request.linked = {&record_, output_, sizeof output_};
  LxmDispatch(&request);
  EXPECT_EQ(request.code, LXM_ST_NO_MEMORY);
}

morphc::Source LanguageSource(const std::string& name) {
  const std::string path = std::string(MORPH_EXAMPLES_DIR) + "/" + name;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return morphc::ParseSource(text.str(), path);
}

// The roots that LXM_RQ_ROOTS hands out for a word, in lower case.
std::vector<std::u16string> RootsOf(OpenedFile& file, const std::u16string& word) {
  std::vector<std::u16string> roots;
  char16_t output[64];
  LxmTagRecord record{};
  LxmRequest request{};
  request.code = LXM_RQ_ROOTS;
  request.instance = file.instance();
  request.spanRecord = {{word.c_str(), 0, 0, 0},
                        output,
                        sizeof output,
                        &record,
                        static_cast<std::uint16_t>(2 * word.size()),
                        0,
                        0,
                        0};
  LxmDispatch(&request);
  for (std::uint16_t status = request.code; status == LXM_ST_OK && roots.size() < 40;) {
    // Roots come with their capitals; the lexicon's words are compared in lower case.
    std::u16string root(output);
    for (char16_t& c : root) c = CharToLower16(c);
    roots.push_back(root);
    LxmRequest next{};
    next.code = LXM_RQ_ROOTS_NEXT;
    next.instance = file.instance();
    next.next = {output, sizeof output, &record};
    LxmDispatch(&next);
    status = next.code;
  }
  return roots;
}

class GenerationRoundTrip : public ::testing::TestWithParam<const char*> {};

// Every form of every word of a language source analyses back to the word.
TEST_P(GenerationRoundTrip, EveryFormAnalysesBackToItsRoot) {
  const morphc::Source source = LanguageSource(GetParam());
  OpenedFile file;
  ASSERT_EQ(file.Open(morphc::WriteMorFile(source), LxmLetterPair('E', 'N')), LXM_ST_OK);
  InstanceState& state = file.state();
  for (const morphc::LexiconEntry& entry : source.lexicon) {
    if ((entry.record.class_word & 0x0FFF) == 0) continue;
    std::vector<std::uint8_t> base(entry.word.begin(), entry.word.end());
    base.push_back(0);
    std::vector<std::u16string> forms;
    for (bool next = false;
         FormSynthesis(state, base.data(), entry.word.size(), entry.record.class_word,
                       entry.record.feature_index, entry.record.prefix_word, next) == 0;
         next = true) {
      forms.push_back(External(state, SynthesizedFormOf(state).letters));
    }
    const std::u16string baseText = External(state, base.data());
    for (const std::u16string& form : forms) {
      const std::vector<std::u16string> roots = RootsOf(file, form);
      EXPECT_NE(std::find(roots.begin(), roots.end(), baseText), roots.end())
          << std::string(form.begin(), form.end()) << " of line " << entry.line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, GenerationRoundTrip,
                         ::testing::Values("english.morsrc", "german.morsrc", "dutch.morsrc",
                                           "french.morsrc", "spanish.morsrc", "italian.morsrc",
                                           "russian.morsrc"));

TEST(GenerationFromSource, AWordWithTwoRootsGivesEachRootThenItsForms) {
  OpenedFile file;
  ASSERT_EQ(
      file.Open(morphc::WriteMorFile(LanguageSource("english.morsrc")), LxmLetterPair('E', 'N')),
      LXM_ST_OK);
  const std::u16string word = u"walks";
  char16_t output[64];
  LxmRequest request{};
  request.code = LXM_RQ_FORMS;
  request.instance = file.instance();
  request.spanOutput = {{word.c_str(), 0, 0, 0}, output, sizeof output, 10, 0};
  LxmDispatch(&request);
  std::vector<std::u16string> results;
  for (std::uint16_t status = request.code; status == LXM_ST_OK && results.size() < 40;) {
    results.emplace_back(output);
    LxmRequest next{};
    next.code = LXM_RQ_FORMS_NEXT;
    next.instance = file.instance();
    next.next = {output, sizeof output, nullptr};
    LxmDispatch(&next);
    status = next.code;
    if (status != LXM_ST_OK) {
      EXPECT_EQ(status, LXM_ST_NO_MORE);
    }
  }
  EXPECT_EQ(results, (std::vector<std::u16string>{u"walk", u"walks", u"walk", u"walks", u"walked",
                                                  u"walking"}));
}

}  // namespace
