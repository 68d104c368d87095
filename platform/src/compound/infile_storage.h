// A read-only storage over one storage element (or the root) of a compound file.
#pragma once

#include "gsf_handles.h"
#include "platform/com_ptr.h"
#include "platform/storage.h"

// A new storage (one reference) over `infile`, which it shares. `bytes` is the medium the file
// was read from, kept for as long as any storage of the file lives.
IStorage* MakeInfileStorage(GsfInfile* infile, ComPtr<ILockBytes> bytes);
