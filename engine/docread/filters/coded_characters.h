// The characters of a document in one character set, read byte by byte: the host says how many
// trail bytes each lead byte takes and converts the whole sequence.
#pragma once

#include <array>
#include <cstdint>

#include "api/host.h"
#include "char_source.h"
#include "host_answer_cache.h"
#include "stream_reader.h"

class CodedCharacters {
 public:
  CodedCharacters(ICharacterInfo* info, CharacterSetCode set);

  // The character of the next lead byte and its trail bytes, with the lead byte's offset. 1 at
  // the end of the text, also when the text ends inside a sequence.
  int Next(StreamReader* reader, CharRecord* record);
  // The character of the next single byte, for a set whose every character is one byte.
  int NextSingleByte(StreamReader* reader, CharRecord* record);

 private:
  // Asked for every byte of a document, so the known answer is found inline.
  int TrailBytesOf(std::uint8_t leadByte) {
    const std::int16_t known = trailBytes_[leadByte];
    return known >= 0 ? known : AskTrailBytes(leadByte);
  }
  int AskTrailBytes(std::uint8_t leadByte);

  ICharacterInfo* info_;
  CharacterSetCode set_;
  ConversionCache conversions_;
  std::array<std::int16_t, 256> trailBytes_;
};
