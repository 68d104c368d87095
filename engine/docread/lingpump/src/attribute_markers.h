// The markers through which the topic engine learns a word's formatting. A row opens as the
// three bytes 0x01, code, 0x01 and closes as 0x02, code, 0x02 in the analysis text; the engine
// reads them as markup classes.
#pragma once

#include <array>
#include <cstdint>

#include "api/word_records.h"

struct AttributeMarker {
  std::uint32_t attribute;  // TextAttributes bit
  char code;
};

inline constexpr char kMarkerOpen = 0x01;
inline constexpr char kMarkerClose = 0x02;
// Marks words of the attribute 0x200000, which no filter names.
inline constexpr std::uint32_t kUnnamedMarkedAttribute = 0x200000;

// In the order in which markers are opened and closed.
inline constexpr std::array<AttributeMarker, 15> kAttributeMarkers = {{
    {kUnnamedMarkedAttribute, 0x06},
    {ATTR_ITALIC, 0x08},
    {ATTR_HEADING_1, 0x09},
    {ATTR_HEADING_2, 0x0B},
    {ATTR_HEADING_3, 0x1B},
    {ATTR_HEADING_4, 0x0F},
    {ATTR_HEADING_5, 0x10},
    {ATTR_HEADING_6, 0x11},
    {ATTR_BOLD, 0x0C},
    {ATTR_UNDERLINE, 0x0E},
    {ATTR_STRONG, 0x16},
    {ATTR_TITLE, 0x0C},
    {ATTR_DEFINITION_LIST, 0x14},
    {ATTR_ORDERED_LIST, 0x13},
    {ATTR_UNORDERED_LIST, 0x12},
}};
