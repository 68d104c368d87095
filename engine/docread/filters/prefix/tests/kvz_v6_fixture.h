// A builder of generation-6 prefix-header documents: packets of the index, then the body.
#pragma once

#include <cstdint>
#include <vector>

#include "kvz_fixture.h"

class KvzV6Document {
 public:
  // Adds a packet and answers its entry number.
  std::uint16_t Packet(std::uint8_t flags, std::uint8_t type, const Bytes& data) {
    packets_.push_back({flags, type, data});
    return static_cast<std::uint16_t>(packets_.size());
  }
  KvzV6Document& Body(const Bytes& body) {
    body_ = body;
    return *this;
  }
  Bytes Build(std::uint8_t product = 1, std::uint8_t fileType = 10, std::uint8_t major = 2) const;

 private:
  struct PacketData {
    std::uint8_t flags;
    std::uint8_t type;
    Bytes data;
  };
  std::vector<PacketData> packets_;
  Bytes body_;
};

// A variable function: code, subcode, u16 total length, the data.
Bytes V6Function(std::uint8_t code, std::uint8_t subcode, const Bytes& data);
// A packet of sub-document text: two bytes, the u32 start of the text within the data, the text.
Bytes V6TextPacket(const Bytes& text);
// A footnote function naming packet `number`.
Bytes V6Footnote(std::uint16_t number);
// A summary field: length, tag, flags, an empty name, the value as {character, set 0} units.
Bytes V6SummaryField(std::uint16_t tag, const std::string& value, std::uint16_t flags = 0);
