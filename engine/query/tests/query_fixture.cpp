/*
 * Compiles test query strings and renders the result as plain text for comparison. Compile fills
 * the block that Terms and Postfix walk; Terms returns pointers to the list's own terms, not
 * copies.
 */
#include "query_fixture.h"

std::u16string Wide(const std::string& text) {
  std::u16string out;
  // Going through unsigned char keeps a byte above 127 from being sign-extended: 0xE9 becomes
  // U+00E9, not U+FFE9.
  for (char c : text) out += static_cast<char16_t>(static_cast<unsigned char>(c));
  return out;
}

std::string Narrow(const char16_t* text, std::size_t length) {
  std::string out;
  for (std::size_t i = 0; i < length; ++i) {
    // Code units from 128 up become '~', so distinct non-ASCII characters look alike in the
    // output.
    out += text[i] < 128 ? static_cast<char>(text[i]) : '~';
  }
  return out;
}

CompiledBlock Compile(const std::u16string& text, std::uint16_t level, std::uint32_t flags) {
  StandardQueryKeywords keywords;
  std::u16string buffer = text;
  CompiledBlock result;
  result.status = ParseQuery(buffer.data(), &result.block, &result.errorPosition, level, flags,
                             keywords, nullptr);
  return result;
}

std::vector<CompiledTerm*> Terms(const CompiledQuery* block) {
  std::vector<CompiledTerm*> terms;
  for (CompiledTerm* term = block->terms->First(); term != nullptr; term = term->next) {
    terms.push_back(term);
  }
  return terms;
}

std::string FormA(const CompiledTerm* term) {
  return Narrow(term->formA, term->lengthA);
}

std::string Postfix(const CompiledQuery* block) {
  static const char* const kNames[] = {"", "NOT", "OW", "AND", "OR"};
  std::string out;
  CompiledNode* nodes = block->nodes->Nodes();
  for (std::uint32_t i = 0; i < block->nodes->count; ++i) {
    const CompiledNode& node = nodes[i];
    if (!out.empty()) out += ' ';
    out += node.IsTerm() ? FormA(node.term) : kNames[static_cast<int>(node.op)];
    if (node.distance != 0) out += "/" + std::to_string(node.distance);
    // Finds the position of the unit's bit: 0x100 gives 8, which prints no suffix, while 0x10
    // gives "@4".
    int unit = 0;
    while ((1u << unit) < node.unitBit) ++unit;
    if (unit != 8) out += "@" + std::to_string(unit);
  }
  return out;
}
