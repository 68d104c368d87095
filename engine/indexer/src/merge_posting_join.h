// Joining posting lists. A merged list is the first list's codes, then codes that only move
// the decoder's current value, then the second list's codes unchanged:
//
//   first list ... [B0-B7 step back to its last posting] [BA jump, delta to the base] second list
//
// The base is the first number the second list's numbers must follow, so that they decode as
// their own values plus the base. A step back is needed only when the first list ends in a
// bitmap, whose current value is the bitmap's end rather than its last posting.
#pragma once

#include <vector>

#include "common/buffered_stream.h"

// Where a copied list left the decoder: its last posting and its current value.
struct PostingListEnd {
  ULONG lastPosting = 0;
  ULONG current = 0;
};

// Copies the `length` bytes of the list at `source`'s position to `destination` code by code.
// POSTING_E_DAMAGED for a list that cannot stand in an index or ends inside a code.
HRESULT CopyPostingCodes(BufferedStream* source, ULONG length, BufferedStream* destination,
                         PostingListEnd* end);

// Where the whole list in `bytes` leaves the decoder; POSTING_E_DAMAGED as for the copy.
HRESULT FindPostingListEnd(const std::vector<BYTE>& bytes, PostingListEnd* end);

// Writes the jump marker and the delta that moves the current value by `delta`.
HRESULT WriteJumpCodes(BufferedStream* destination, ULONG delta, ULONG* written);
void AppendJumpCodes(ULONG delta, std::vector<BYTE>* codes);

// Writes the codes that take the current value from `end` to `base`; the bytes written go to
// `written`. POSTING_E_DAMAGED when the first list passes the base.
HRESULT WriteJoinCodes(BufferedStream* destination, const PostingListEnd& end, ULONG base,
                       ULONG* written);
HRESULT AppendJoinCodes(const PostingListEnd& end, ULONG base, std::vector<BYTE>* codes);
