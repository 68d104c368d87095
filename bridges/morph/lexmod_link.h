// The bridge's link to the morphology module: its request entry, ordinal 1 of
// lexmod.dll, bound when the bridge library is attached. Without it the
// library refuses to load.
#pragma once

#include "lexmod_api/request.h"

bool AttachLexmod();
void DetachLexmod();
// The entry bound at attach; tests may put their own in its place.
LxmRequestHandler LexmodHandler();
void SetLexmodHandler(LxmRequestHandler handler);
