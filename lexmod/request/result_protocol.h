// Results that do not fit the caller's buffer. The first request of a family writes its
// result with WriteResult; when that answers a byte count, the request answers
// LXM_ST_BUFFER_TOO_SMALL with the count in its length word, and the next request of the
// family hands the waiting result out before it searches on.
#pragma once

#include <cstdint>
#include <optional>

#include "instance_state.h"

// A first request drops whatever waits from an earlier search.
inline void LxmDropPending(InstanceState& state) {
  state.pending.bytes.Reset();
  state.pending.used = 0;
}

// The answer of a first request to WriteResult's answer: the status, with the bytes needed in
// `lengthWord` when the result waits.
inline std::uint16_t LxmAnswerWritten(const WriteAnswer& written, std::uint16_t& lengthWord) {
  if (written.status == LXM_ST_BUFFER_TOO_SMALL) {
    lengthWord = static_cast<std::uint16_t>(written.needed);
  }
  return written.status;
}

// A next request: the answer when a result waits (LXM_ST_OK once it was copied, else the
// bytes it needs as the status itself), or nothing when the search is to go on.
inline std::optional<std::uint16_t> LxmHandOutPending(InstanceState& state, char16_t* output,
                                                      std::size_t size) {
  if (!state.pending.bytes) return std::nullopt;
  if (output == nullptr) return static_cast<std::uint16_t>(state.pending.used);
  return static_cast<std::uint16_t>(TakePendingResult(state.pending, output, size));
}
