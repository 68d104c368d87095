// "meg" and "win" are units only in other texts: "Meg Ryan", "a win".
#include "linker_words.h"
#include "terms/linker_passes.h"

using namespace linking;

namespace {

bool NoUnit(TermLinker& linker, Token t) {
  return linker.IsWord(t, "meg") || linker.IsWord(t, "win") || linker.IsWord(t, "megs");
}

}  // namespace

void ClearUnitWords(TermLinker& linker) {
  for (int i = linker.First().Index(); i <= linker.Last().Index(); ++i) {
    Token t = linker.At(i);
    if (t.Has(kUnitWord) && NoUnit(linker, t)) t.Remove(kUnitWord);
  }
}
