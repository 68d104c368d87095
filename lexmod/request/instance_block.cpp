/*
 * Keeps the link between a caller's raw block and the module's state. Attach writes the state
 * pointer and the mark, and State hands the pointer back only while the mark matches. The request
 * pointer stands apart: it is stored and read without regard to the mark.
 */
#include "instance_block.h"

#include <cstring>

namespace {

constexpr std::size_t kMarkOffset = 0;
constexpr std::size_t kStateOffset = 8;
constexpr std::size_t kRequestOffset = 16;
constexpr std::uint64_t kInstanceMark = 0x4C584D4F50454E31;  // "LXMOPEN1"

template <typename T>
T LoadAt(const std::uint8_t* bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

template <typename T>
void StoreAt(std::uint8_t* bytes, std::size_t offset, T value) {
  std::memcpy(bytes + offset, &value, sizeof value);
}

}  // namespace

std::uint64_t InstanceBlock::MarkFor() const {
  // Mixing in the address ties the mark to one place: a block copied elsewhere byte for byte
  // counts as closed there.
  return kInstanceMark ^ reinterpret_cast<std::uintptr_t>(bytes_);
}

InstanceState* InstanceBlock::State() const {
  if (LoadAt<std::uint64_t>(bytes_, kMarkOffset) != MarkFor()) return nullptr;
  return reinterpret_cast<InstanceState*>(LoadAt<std::uintptr_t>(bytes_, kStateOffset));
}

void InstanceBlock::Attach(InstanceState* state) {
  StoreAt(bytes_, kStateOffset, reinterpret_cast<std::uintptr_t>(state));
  StoreAt<std::uint64_t>(bytes_, kMarkOffset, state != nullptr ? MarkFor() : 0);
}

void InstanceBlock::SetRequest(LxmRequest* request) {
  StoreAt(bytes_, kRequestOffset, reinterpret_cast<std::uintptr_t>(request));
}

LxmRequest* InstanceBlock::Request() const {
  return reinterpret_cast<LxmRequest*>(LoadAt<std::uintptr_t>(bytes_, kRequestOffset));
}
