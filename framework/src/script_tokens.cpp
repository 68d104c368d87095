#include "script_tokens.h"

#include <algorithm>

#include "ascii_case.h"

namespace {

constexpr char16_t kTokenStart = u'<';

// Appends `piece` and keeps the text terminated, growing the buffer as the
// piece needs.
class TokenWriter {
 public:
  explicit TokenWriter(TaskBuffer& out) : out_(out) {}

  HRESULT Append(std::u16string_view piece) {
    const HRESULT grown = out_.Reserve(length_ + piece.size() + 1);
    if (grown != S_OK) return grown;
    std::copy(piece.begin(), piece.end(), out_.Data() + length_);
    length_ += piece.size();
    out_.Data()[length_] = u'\0';
    return S_OK;
  }
  std::size_t Length() const { return length_; }

 private:
  TaskBuffer& out_;
  std::size_t length_ = 0;
};

const ScriptToken* TokenAt(std::u16string_view text, const ScriptTokens& tokens) {
  for (const ScriptToken& token : tokens) {
    if (StartsIgnoringCase(text, token.name)) return &token;
  }
  return nullptr;
}

}  // namespace

HRESULT ExpandScriptTokens(std::u16string_view text, const ScriptTokens& tokens, TaskBuffer& out,
                           std::size_t* length) {
  TokenWriter writer(out);
  HRESULT result = writer.Append({});
  while (result == S_OK && !text.empty()) {
    const std::size_t start = text.find(kTokenStart, 1);
    const ScriptToken* token = text.front() == kTokenStart ? TokenAt(text, tokens) : nullptr;
    if (token != nullptr) {
      result = writer.Append(token->replacement);
      text.remove_prefix(token->name.size());
    } else {
      const std::size_t plain = std::min(start, text.size());
      result = writer.Append(text.substr(0, plain));
      text.remove_prefix(plain);
    }
  }
  *length = writer.Length();
  return result;
}
