/*
 * Loads lexmod.dll, finds its request entry by ordinal and keeps module and entry in file-level
 * state. AttachLexmod fills both and DetachLexmod clears both; SetLexmodHandler changes the entry
 * alone and leaves the module loaded.
 */
#include "lexmod_link.h"

#include "platform/module.h"

namespace {

constexpr char kLexmodModule[] = "lexmod.dll";

HMODULE lexmodModule = nullptr;
LxmRequestHandler handler = nullptr;

}  // namespace

bool AttachLexmod() {
  lexmodModule = LoadLibraryA(kLexmodModule);
  if (lexmodModule == nullptr) return false;
  handler = reinterpret_cast<LxmRequestHandler>(
      GetProcAddress(lexmodModule, MAKEINTRESOURCEA(kLxmRequestHandlerOrdinal)));
  if (handler != nullptr) return true;
  // Releases the module again, so a failed attach leaves nothing loaded.
  DetachLexmod();
  return false;
}

void DetachLexmod() {
  handler = nullptr;
  if (lexmodModule != nullptr) FreeLibrary(lexmodModule);
  lexmodModule = nullptr;
}

LxmRequestHandler LexmodHandler() {
  return handler;
}

void SetLexmodHandler(LxmRequestHandler replacement) {
  handler = replacement;
}
