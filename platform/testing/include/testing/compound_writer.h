// Compound files for tests: a tree of storages and streams written out as the bytes of one
// compound file, so that a test can build the document it reads from a readable description.
//
//   std::vector<std::uint8_t> file = WriteCompoundFile({
//       CompoundElement::Stream(u"Contents", BytesOf("hello world")),
//       CompoundElement::Storage(u"Parts", {CompoundElement::Stream(u"One", BytesOf("one"))}),
//       CompoundElement::Stream(u"\x05SummaryInformation", propertySetBytes),
//   });
//
// Elements are written in the order given. Names are UTF-16 and may start with a control
// character, as the reserved streams of the format do. Any failure of the writer throws
// std::runtime_error: a test's fixture either comes out whole or the test stops.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage.h"

struct CompoundElement {
  std::u16string name;
  bool isStorage = false;
  std::vector<std::uint8_t> bytes;        // a stream's content
  std::vector<CompoundElement> children;  // a storage's elements

  static CompoundElement Stream(std::u16string name, std::vector<std::uint8_t> bytes);
  static CompoundElement Storage(std::u16string name, std::vector<CompoundElement> children);
};

// The bytes of a compound file whose root storage holds `root`.
std::vector<std::uint8_t> WriteCompoundFile(const std::vector<CompoundElement>& root);

// Opens compound-file bytes (whole, cut or damaged) as a root storage, read through an ILockBytes
// over a copy of them: what OpenStorageOnLockBytes answers, with `mode` ORed into read-only.
HRESULT OpenCompoundBytes(std::vector<std::uint8_t> bytes, IStorage** out, DWORD mode = 0);

// The bytes of a text, unchanged, for stream contents.
std::vector<std::uint8_t> BytesOf(std::string_view text);
