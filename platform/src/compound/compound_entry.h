// The entry point of libtessary-compound.so, which the platform library finds with dlsym.
#pragma once

#include "platform/storage.h"

inline constexpr char kCompoundLibraryFile[] = "libtessary-compound.so";
inline constexpr char kCompoundEntryName[] = "TessaryOpenCompoundFile";

using CompoundEntry = HRESULT (*)(ILockBytes* bytes, DWORD mode, IStorage** out);

extern "C" __attribute__((visibility("default"))) HRESULT TessaryOpenCompoundFile(ILockBytes* bytes,
                                                                                  DWORD mode,
                                                                                  IStorage** out);
