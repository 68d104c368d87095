// A particle attached to the clause verb through the word lookup's small English lexicon,
// whose "jump+up" is a phrasal entry that takes no object.
#include <gtest/gtest.h>

#include "lookup_fixture.h"
#include "parser/clause_attachment_rules.h"
#include "parser/phrase_parser.h"

namespace {

using lookup_test::LookupEngine;

TEST(ParticleLookup, ThePhrasalEntryTiesTheParticleToItsVerb) {
  struct Case {
    const char* sentence;
    int object;  // object1 already found, 0 none
    bool linked;
  };
  // "jump up": the particle; "jump [it] up" needs an entry with an object, which "jump+up"
  // is not.
  const Case cases[] = {{"jump up.", 0, true}, {"jump it up.", 2, false}, {"walk up.", 0, false}};
  for (const Case& c : cases) {
    LookupEngine engine;
    engine.First(c.sentence);
    PhraseParser parser(engine.analyzer, nullptr);
    for (int i = 1; i < parser.Count(); ++i) {
      parser.At(i).Modify([](TokenRecord& r) {
        r.phraseBits = PhraseBits{};
        r.parseLink = 0;
      });
    }
    const Token verb = parser.At(1);
    const Token up = parser.At(c.object == 0 ? 2 : 3);
    parser.At(1).Add(PB_VG_START | PB_VG | PB_VG_HEAD);
    parser.At(1).Modify([](TokenRecord& r) { r.wordClass3.Add(WC3_TRANSITIVE); });
    parser.clauseVerb = 1;
    parser.object1 = static_cast<std::int16_t>(c.object);
    EXPECT_EQ(AttachParticle(parser, up).Index(), up.Index()) << c.sentence;
    EXPECT_EQ(up.Has(PB_LINKED), c.linked) << c.sentence;
    EXPECT_EQ(verb.Has(PB_LINKED), c.linked) << c.sentence;
    EXPECT_EQ(verb->parseLink == up.Index(), c.linked) << c.sentence;
    // The verb with its particle takes the entry's frames: none with an object.
    EXPECT_EQ(verb.Has(WC3_TRANSITIVE), !c.linked) << c.sentence;
  }
}

}  // namespace
