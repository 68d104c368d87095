// The textpump server: it serves the plain word stream alone.
#include "api/class_ids.h"
#include "framework/server.h"
#include "word_stream.h"

std::span<const ServedClass> ServedClasses() {
  static constexpr ServedClass kClasses[] = {Serve<WordStream>(CLSID_WordStream)};
  return kClasses;
}
