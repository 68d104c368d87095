// Global memory blocks, the records that cross between components.
//
// A block is a handle; a fixed block's handle is its address. Movable blocks
// are locked to reach their bytes. Every function is safe on a null handle.
#pragma once

#include "platform/types.h"

using HGLOBAL = void*;

enum GlobalAllocFlag : UINT {
  GMEM_FIXED = 0x0000,
  GMEM_MOVEABLE = 0x0002,
  GMEM_ZEROINIT = 0x0040,
  GPTR = GMEM_FIXED | GMEM_ZEROINIT,
  GHND = GMEM_MOVEABLE | GMEM_ZEROINIT,
};

HGLOBAL GlobalAlloc(UINT flags, std::size_t size);
// Grows or shrinks a block; null (and the old block kept) when that fails. A
// fixed block may move, and its handle with it; a locked movable block moves
// only when `flags` holds GMEM_MOVEABLE. GMEM_ZEROINIT zeroes what is added.
HGLOBAL GlobalReAlloc(HGLOBAL block, std::size_t size, UINT flags);
// Null on success, the block itself on failure.
HGLOBAL GlobalFree(HGLOBAL block);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// The handle of a locked block's address.
HGLOBAL GlobalHandle(const void* address);
