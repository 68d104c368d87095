// The number of a character set, passed to the host's character information with the bytes to
// convert. The host gives the numbers their meaning.
#pragma once

#include <cstdint>

using CharacterSetCode = std::uint16_t;
