// What the HTML filter knows by name: the tags it acts on, the meta fields it files under a
// document field, the character sets a charset declaration may name, and the entities of the
// Latin-1 letters.
#pragma once

#include <cstdint>
#include <string_view>

#include "api/character_set.h"

// What a known tag does.
enum HtmlTagAction : std::uint16_t {
  HTML_TOGGLE = 0x01,  // sets or clears a text attribute and the current field
  HTML_BREAK = 0x02,   // a separator with break levels
  HTML_META = 0x04,    // a meta element
  HTML_FONT = 0x08,    // a font size
  HTML_SKIP = 0x10,    // content skipped up to the closing tag
};

struct HtmlTag {
  std::string_view name;
  std::uint32_t attribute;  // TextAttributes
  std::uint32_t charClass;  // for HTML_BREAK: the separator's break levels
  std::uint16_t field;      // DocumentFieldId
  std::uint16_t action;     // HtmlTagAction
};

// The tag of that lower-case name, or null.
const HtmlTag* FindHtmlTag(std::string_view name);

// The field of a meta name given with its double quotes ("author"); 0 when it has none.
std::uint16_t FindMetaField(std::string_view quotedName);

// The character set of a charset name; false when the name is not known.
bool FindHtmlCharset(std::string_view name, CharacterSetCode* set);

// The Latin-1 code of an entity name (eacute: 233); 0 when the name is not known.
std::uint8_t FindLatin1Entity(std::string_view name);
