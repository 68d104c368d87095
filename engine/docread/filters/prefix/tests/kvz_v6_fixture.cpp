/*
 * Builds generation-6 documents in memory, along with the functions, text packets and summary
 * fields that go into them. Packets and body are gathered first; Build then fixes all offsets and
 * writes header, index, packet data and body in that order.
 */
#include "kvz_v6_fixture.h"

Bytes KvzV6Document::Build(std::uint8_t product, std::uint8_t fileType, std::uint8_t major) const {
  constexpr std::uint32_t kIndexArea = 16;
  constexpr std::uint32_t kEntrySize = 14;
  // The extra entry is the index's own head, so packets are numbered from 1. One packet of 10
  // bytes gives two entries, data at 16 + 28 = 44 and the body at 54.
  const auto entries = static_cast<std::uint32_t>(packets_.size() + 1);
  std::uint32_t dataAt = kIndexArea + entries * kEntrySize;
  std::uint32_t documentArea = dataAt;
  for (const PacketData& packet : packets_) {
    documentArea += static_cast<std::uint32_t>(packet.data.size());
  }
  ByteBuilder document;
  document.Append(PrefixHeader(documentArea, product, fileType, major, 0, kIndexArea));
  document.U8(0).U8(0).U16(entries).U16(0).U32(0).U32(0);
  for (const PacketData& packet : packets_) {
    const auto size = static_cast<std::uint32_t>(packet.data.size());
    document.U8(packet.flags).U8(packet.type).U16(0).U16(0).U32(size).U32(dataAt);
    dataAt += size;
  }
  for (const PacketData& packet : packets_) document.Append(packet.data);
  document.Append(body_);
  return document.bytes();
}

Bytes V6Function(std::uint8_t code, std::uint8_t subcode, const Bytes& data) {
  ByteBuilder function;
  function.U8(code).U8(subcode).U16(static_cast<std::uint32_t>(data.size() + 4)).Append(data);
  return function.bytes();
}

Bytes V6TextPacket(const Bytes& text) {
  ByteBuilder packet;
  packet.U16(0).U32(6).Append(text);
  return packet.bytes();
}

Bytes V6Footnote(std::uint16_t number) {
  ByteBuilder data;
  data.U16(0).U16(number);
  return V6Function(0xD6, 0, data.bytes());
}

Bytes V6SummaryField(std::uint16_t tag, const std::string& value, std::uint16_t flags) {
  ByteBuilder units;
  for (const char character : value) units.U8(static_cast<std::uint8_t>(character)).U8(0);
  units.U16(0);
  ByteBuilder field;
  // The length counts the eight bytes written here and the closing zero unit: "ab" gives 8 + 6 =
  // 14.
  field.U16(static_cast<std::uint32_t>(8 + units.Size())).U16(tag).U16(flags).U16(0);
  field.Append(units.bytes());
  return field.bytes();
}
