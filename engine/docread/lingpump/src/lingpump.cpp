// The lingpump server: it serves the linguistic word stream alone.
#include "api/class_ids.h"
#include "framework/server.h"
#include "linguistic_word_stream.h"

std::span<const ServedClass> ServedClasses() {
  static constexpr ServedClass kClasses[] = {
      Serve<LinguisticWordStream>(CLSID_LinguisticWordStream)};
  return kClasses;
}
