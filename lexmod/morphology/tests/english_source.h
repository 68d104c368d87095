// A small English source: nouns and verbs with their endings, a context rule for doubled
// consonants, a linked entry, two dialects and a reading left to the analysis.
#pragma once

#include <string>

// a-z and the letters the rules name.
inline std::string LatinAlphabet(const std::string& more = "") {
  // The header opens the section, so the result must be spliced in where a section may begin,
  // after the settings lines such as separator and letters.
  std::string lines = "[alphabet]\n";
  for (char c = 'a'; c <= 'z'; ++c) {
    // Starting from a std::string makes each + append text. The two lookups pick the high and low
    // hex digit of the character code: k is 0x6B, so 6 and B give the line "k 0x006B".
    lines += std::string(1, c) + " 0x" + "00" + "0123456789ABCDEF"[(c >> 4) & 0xF] +
             "0123456789ABCDEF"[c & 0xF] + "\n";
  }
  // The caller's lines come last and still belong to the alphabet section, so each needs its own
  // newline. A source that names another letter, such as -, must pass its code here.
  return lines + "/ 0x002F\n. 0x002E\n_ 0x005F\n+ 0x002B\n' 0x0027\n" + more;
}

// The format name goes unchanged into the first line; only "short" leaves out the masks section.
inline std::string EnglishSource(const std::string& format = "long") {
  return "format " + format + R"(
dialects US GB
block-size 64
link-block-size 32
separator /
letters . _ +
)" + LatinAlphabet() +
         R"(
[tags]
reading 0
noun 1
verb 2
adj 3
sg 5
pl 6
base 7
pres3 8
past 9
pastpart 10

[features]
n_sg: reading noun sg
v_base: reading verb base
v_past: reading verb past
v_mixed: reading verb base | reading adj
add_pl: noun pl
drop_sg: sg
add_pres3: pres3
add_past: verb past | verb pastpart
drop_base: base
)" + (format == "short" ? std::string() : "[masks]\n0: noun\n1: verb\n2: adj\n") +
         R"(
[tag-pairs]
plural: add_pl drop_sg
third: add_pres3 drop_base
past: add_past drop_base

[class-ranges]
nouns: 1
verbs: 2

[context-classes]
double: bdgmnprt

[endings]
s-pl: s - ranges=nouns tags=plural
ies-pl: ies y ranges=nouns tags=plural
s-3: s - ranges=verbs tags=third
ed: ed - ranges=verbs tags=past
ed-dbl: ed - ranges=verbs context=double pe=__ pb=_ tags=past

[paradigms]
noun 1: s-pl ies-pl
verb 2: s-3 ed ed-dbl

[links]
go-l: go went
went-l: went go

[lexicon]
walk paradigm=verb tags=v_base
walk paradigm=noun tags=n_sg
stop paradigm=verb tags=v_base
city paradigm=noun tags=n_sg
news paradigm=noun tags=n_sg
new paradigm=verb tags=v_mixed
go paradigm=verb tags=v_base link=go-l
went tags=v_past link=went-l
color paradigm=noun tags=n_sg dialect=first
colour paradigm=noun tags=n_sg dialect=second
lead paradigm=verb tags=v_base analyze
lead paradigm=noun tags=n_sg
McDonald tags=n_sg
)";
}
