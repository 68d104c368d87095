// The code-page state of one callback filter.
#include "char_codes.h"

#include "char_codes_dbcs.h"

namespace {

constexpr std::uint16_t kDefaultCodePage = 1252;
constexpr FilterCharCode kLastAsciiCode = 126;

bool InTable(const CodePageTable& table, std::uint16_t code) {
  return code >= table.first && code <= table.last;
}

}  // namespace

void CharsetState::Init() {
  SetCodePage(kDefaultCodePage);
}

void CharsetState::SetCodePage(std::uint16_t codePage) {
  table_ = &CodePageTableFor(codePage);
  codePage_ = table_->codePage;
}

FilterCharCode CharsetState::MapToFilterCode(std::uint16_t code) const {
  if (InTable(*table_, code)) return table_->entries[code - table_->first];
  if (code < 256) return code <= kLastAsciiCode ? code : kFilterBlank;
  return DbcsToFilterCode(code);
}

FilterCharCode CharsetState::DbcsToFilterCode(std::uint16_t code) const {
  return DbcsCodeToFilterCode(codePage_, code);
}
