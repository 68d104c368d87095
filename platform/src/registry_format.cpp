// The registry file: UTF-8 text, one line for each key and one for each value,
// every line ending in "\n":
//
//   tessary registry 1
//   key HKEY_CLASSES_ROOT "CLSID"
//   key HKEY_CLASSES_ROOT "CLSID" "{8E41C750-6C2B-11D0-A7E4-0040F1C2D3E5}"
//     "" sz "ZXDETECT20"
//     "Count" dword 16
//     "Blob" bytes 3 "\x01\xff"
//
// The first line names the format; an empty file is an empty registry too.
// A key line gives a root and the names along the key's path below it, and
// comes after its parent's line. A root has a line only while it holds
// values. A value line, indented by two spaces, belongs to the key line above
// it: the value's name (empty for the default value), then its data in one of
// three forms:
//
//   sz "TEXT"          REG_SZ: TEXT and a terminating zero
//   dword N            REG_DWORD: four bytes, N in decimal
//   bytes T "BYTES"    type T in decimal, exactly these bytes (every other value)
//
// Between quotation marks `\\` is a backslash, `\"` a quotation mark and
// `\xHH` the byte HH. Every byte below 0x20, 0x7F, and every byte outside a
// well-formed UTF-8 sequence is written as `\xHH`; all else stands for itself,
// so any bytes survive and non-ASCII text stays readable.
//
// Keys and values come in the order of their names folded to lower case, so
// one tree always gives one text.
#include "registry_format.h"

#include <charconv>
#include <cstdio>

#include "hex_digit.h"
#include "platform/registry.h"
#include "text_utf8.h"

namespace registry {
namespace {

constexpr std::string_view kKeyWord = "key";
constexpr std::string_view kValueIndent = "  ";
constexpr std::string_view kStringForm = "sz";
constexpr std::string_view kNumberForm = "dword";
constexpr std::string_view kBytesForm = "bytes";
constexpr char kQuote = '"';
constexpr char kEscape = '\\';
constexpr char kHexEscape = 'x';
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr std::size_t kDwordSize = 4;
// `\"` and `\\` take two characters, `\xHH` four.
constexpr std::size_t kShortEscapeLength = 2;
constexpr std::size_t kHexEscapeLength = 4;

// ---- writing ----

void AppendHexEscape(std::string& out, unsigned char byte) {
  char hex[kHexEscapeLength + 1];
  std::snprintf(hex, sizeof hex, "\\x%02x", byte);
  out += hex;
}

void AppendQuoted(std::string& out, std::string_view bytes) {
  out += kQuote;
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte == kQuote || byte == kEscape) {
      out += kEscape;
      out += static_cast<char>(byte);
      ++at;
      continue;
    }
    // Control bytes and bytes that start no well-formed character are escaped.
    const bool control = byte < kFirstPrintable || byte == kDelete;
    const int length = control ? 0 : utf8::WellFormedLength(bytes, at);
    if (length > 0) {
      out.append(bytes.substr(at, length));
      at += length;
    } else {
      AppendHexEscape(out, byte);
      ++at;
    }
  }
  out += kQuote;
}

std::string_view AsChars(const std::vector<BYTE>& data) {
  return {reinterpret_cast<const char*>(data.data()), data.size()};
}

DWORD ReadDword(const std::vector<BYTE>& data) {
  return DWORD(data[0]) | DWORD(data[1]) << 8 | DWORD(data[2]) << 16 | DWORD(data[3]) << 24;
}

bool IsText(const Value& value) {
  return value.type == REG_SZ && !value.data.empty() && value.data.back() == 0;
}

bool IsNumber(const Value& value) {
  return value.type == REG_DWORD && value.data.size() == kDwordSize;
}

void AppendData(std::string& out, const Value& value) {
  const std::string_view data = AsChars(value.data);
  if (IsText(value)) {
    out.append(kStringForm).append(" ");
    AppendQuoted(out, data.substr(0, data.size() - 1));
  } else if (IsNumber(value)) {
    out.append(kNumberForm).append(" ").append(std::to_string(ReadDword(value.data)));
  } else {
    out.append(kBytesForm).append(" ").append(std::to_string(value.type)).append(" ");
    AppendQuoted(out, data);
  }
}

void AppendKeyLine(std::string& out, int root, const KeyPath& path) {
  out.append(kKeyWord).append(" ").append(kRootNames[root]);
  for (const std::string& part : path) {
    out += ' ';
    AppendQuoted(out, part);
  }
  out += '\n';
}

void AppendValues(std::string& out, const Key& key) {
  for (const auto& [folded, value] : key.values) {
    out.append(kValueIndent);
    AppendQuoted(out, value.name);
    out += ' ';
    AppendData(out, value);
    out += '\n';
  }
}

void AppendKey(std::string& out, int root, KeyPath& path, const Key& key) {
  AppendKeyLine(out, root, path);
  AppendValues(out, key);
  for (const auto& [folded, subKey] : key.subKeys) {
    path.push_back(subKey.name);
    AppendKey(out, root, path, subKey);
    path.pop_back();
  }
}

// ---- reading ----

// A cursor over one line; every reader answers false when the text there is
// not what it expects.
class LineCursor {
 public:
  explicit LineCursor(std::string_view line) : rest_(line) {}

  bool AtEnd() const { return rest_.empty(); }
  bool Skip(std::string_view literal);
  // A word up to the next space or the end.
  std::string_view Word();
  bool Number(DWORD* number);
  bool Quoted(std::string* bytes);

 private:
  bool Escaped(std::string* bytes);

  std::string_view rest_;
};

bool LineCursor::Skip(std::string_view literal) {
  if (!rest_.starts_with(literal)) return false;
  rest_.remove_prefix(literal.size());
  return true;
}

std::string_view LineCursor::Word() {
  const std::size_t end = std::min(rest_.find(' '), rest_.size());
  const std::string_view word = rest_.substr(0, end);
  rest_.remove_prefix(end);
  return word;
}

bool LineCursor::Number(DWORD* number) {
  const std::string_view word = Word();
  if (word.empty() || (word.size() > 1 && word[0] == '0')) return false;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), *number);
  return error == std::errc() && end == word.data() + word.size();
}

bool LineCursor::Quoted(std::string* bytes) {
  bytes->clear();
  if (!Skip(std::string_view(&kQuote, 1))) return false;
  while (!rest_.empty()) {
    const char c = rest_.front();
    if (c == kQuote) {
      rest_.remove_prefix(1);
      return true;
    }
    if (c == kEscape) {
      if (!Escaped(bytes)) return false;
      continue;
    }
    if (static_cast<unsigned char>(c) < kFirstPrintable) return false;
    bytes->push_back(c);
    rest_.remove_prefix(1);
  }
  return false;
}

bool LineCursor::Escaped(std::string* bytes) {
  if (rest_.size() >= kShortEscapeLength && (rest_[1] == kQuote || rest_[1] == kEscape)) {
    bytes->push_back(rest_[1]);
    rest_.remove_prefix(kShortEscapeLength);
    return true;
  }
  if (rest_.size() < kHexEscapeLength || rest_[1] != kHexEscape) return false;
  const int high = HexDigitValue(rest_[2]);
  const int low = HexDigitValue(rest_[3]);
  if (high < 0 || low < 0) return false;
  bytes->push_back(static_cast<char>(high * kHexBase + low));
  rest_.remove_prefix(kHexEscapeLength);
  return true;
}

std::vector<BYTE> BytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

std::vector<BYTE> DwordBytes(DWORD number) {
  return {BYTE(number), BYTE(number >> 8), BYTE(number >> 16), BYTE(number >> 24)};
}

bool ParseData(LineCursor& line, Value* value) {
  const std::string_view form = line.Word();
  std::string bytes;
  if (form == kStringForm) {
    if (!line.Skip(" ") || !line.Quoted(&bytes)) return false;
    value->type = REG_SZ;
    value->data = BytesOf(bytes);
    value->data.push_back(0);
    return true;
  }
  if (form == kNumberForm) {
    DWORD number = 0;
    if (!line.Skip(" ") || !line.Number(&number)) return false;
    value->type = REG_DWORD;
    value->data = DwordBytes(number);
    return true;
  }
  if (form != kBytesForm) return false;
  if (!line.Skip(" ") || !line.Number(&value->type)) return false;
  if (!line.Skip(" ") || !line.Quoted(&bytes)) return false;
  value->data = BytesOf(bytes);
  return true;
}

bool IsKeyName(std::string_view name) {
  return !name.empty() && name.find(kEscape) == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// A key line: the key it names, created in the tree below its parent; null
// when the line is malformed, its parent has no line yet, or a key of that
// name has one already.
Key* ParseKeyLine(LineCursor& line, Tree& tree) {
  const int root = RootIndexOf(line.Word());
  if (root < 0) return nullptr;
  Key* key = &tree.roots[root];
  KeyPath path;
  std::string name;
  while (!line.AtEnd()) {
    if (!line.Skip(" ") || !line.Quoted(&name) || !IsKeyName(name)) return nullptr;
    path.push_back(name);
  }
  if (path.empty()) return key;
  const std::string last = path.back();
  path.pop_back();
  Key* parent = tree.Find(root, path);
  if (parent == nullptr) return nullptr;
  bool created = false;
  Key& child = parent->AddSubKey(last, &created);
  return created ? &child : nullptr;
}

bool ParseValueLine(LineCursor& line, Key& key) {
  Value value;
  if (!line.Quoted(&value.name) || value.name.find('\0') != std::string::npos) return false;
  if (!line.Skip(" ") || !ParseData(line, &value) || !line.AtEnd()) return false;
  return key.values.try_emplace(FoldCase(value.name), std::move(value)).second;
}

}  // namespace

std::string FormatRegistryBody(const Tree& tree) {
  std::string out;
  for (int root = 0; root < kRootCount; ++root) {
    const Key& rootKey = tree.roots[root];
    KeyPath path;
    if (!rootKey.values.empty()) AppendKeyLine(out, root, path);
    AppendValues(out, rootKey);
    for (const auto& [folded, subKey] : rootKey.subKeys) {
      path.assign(1, subKey.name);
      AppendKey(out, root, path, subKey);
    }
  }
  return out;
}

std::string FormatRegistryFile(const Tree& tree) {
  return std::string(kFileHeader) + FormatRegistryBody(tree);
}

std::optional<Tree> ParseRegistryFile(std::string_view text) {
  Tree tree;
  if (text.empty()) return tree;
  if (!text.starts_with(kFileHeader)) return std::nullopt;
  text.remove_prefix(kFileHeader.size());
  Key* current = nullptr;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    LineCursor line(text.substr(0, end));
    text.remove_prefix(end + 1);
    if (line.Skip(kValueIndent)) {
      if (current == nullptr || !ParseValueLine(line, *current)) return std::nullopt;
    } else if (line.Skip(kKeyWord) && line.Skip(" ")) {
      current = ParseKeyLine(line, tree);
      if (current == nullptr) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return tree;
}

}  // namespace registry
