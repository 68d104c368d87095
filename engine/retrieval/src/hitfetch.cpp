// hitfetch: the retriever and the word-list enumerator, one factory each. The enumerator's
// class comes first: its script registers first and unregisters first.
#include "api/class_ids.h"
#include "framework/server.h"
#include "retriever.h"
#include "word_list_enum.h"

std::span<const ServedClass> ServedClasses() {
  static constexpr ServedClass kClasses[] = {
      Serve<WordListEnum, WLENUM_E_OUT_OF_MEMORY>(CLSID_WordListEnum),
      Serve<Retriever>(CLSID_Retriever),
  };
  return kClasses;
}
