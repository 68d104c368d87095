// The caller's instance block. The module writes three things at its start, byte by byte
// (the block has no alignment that the module may rely on):
//
//   0   validity mark: kInstanceMark mixed with the block's own address (8 bytes)
//   8   pointer to the InstanceState (8 bytes)
//   16  pointer to the current request (8 bytes)
//
// The mark is written only while a state exists, so a block that was never opened, or was
// closed, has no state, whatever else it holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "instance_state.h"

class InstanceBlock {
 public:
  explicit InstanceBlock(LxmInstance* block) : bytes_(reinterpret_cast<std::uint8_t*>(block)) {}

  // The state of an open instance, or null.
  InstanceState* State() const;
  // Takes the state over; null marks the block closed.
  void Attach(InstanceState* state);
  void SetRequest(LxmRequest* request);
  LxmRequest* Request() const;

 private:
  std::uint64_t MarkFor() const;
  std::uint8_t* bytes_;
};
