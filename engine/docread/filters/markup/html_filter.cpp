/*
 * Turns an HTML byte stream into character records, taking the markup out on the way. NextChar
 * calls NextMarkupChar, which decodes bytes in the current character set, hands '&' to
 * HandleEntity and a '<' that opens a tag to ReadTag, and loops until there is a character to
 * return. ReadTag keeps a folded copy of the tag, and its actions work through shared state: the
 * attributes and current field that NextChar stamps on the record, and a queue of meta characters
 * that is drained before more of the stream is read.
 */
#include "html_filter.h"

#include <new>
#include <string>

#include "common/string_helpers.h"
#include "html_tables.h"
#include "markup_filters.h"

namespace {

// Positive, so it cannot be taken for a failing HRESULT, which is negative and travels through the
// same int results.
constexpr int kEndOfText = 1;
// Lies outside 0 to 255, so a cell not asked about yet differs from any folded byte; this is why
// folded_ holds 16-bit values.
constexpr std::int16_t kUnknown = -1;
constexpr CharacterSetCode kLatin1 = 2;
// A tag keeps this many bytes; the rest is read and dropped.
constexpr std::uint32_t kTagKept = 510;
constexpr std::uint32_t kEntityNameCapacity = 31;
// A numeric entity is '#' and at most three digits of a Latin-1 code.
constexpr std::uint32_t kNumericEntityLength = 4;
constexpr std::uint32_t kHighestLatin1 = 255;
// Ends the last word of a field without being a character of its own.
constexpr char16_t kZeroWidthNonJoiner = u'\u200C';
constexpr CharClass kBreakTagSeparator = CHARCLASS_SEPARATOR;
// The break tags' class bits that make their separator a TAB rather than a blank.
constexpr CharClass kTabBreaks = CHARCLASS_SENTENCE_BREAK | CHARCLASS_PARAGRAPH_BREAK;
constexpr std::uint32_t kMetaLanguageField = static_cast<std::uint32_t>(DocumentFieldId::LANGUAGE);
constexpr std::uint32_t kMetaNameField =
    static_cast<std::uint32_t>(DocumentFieldId::FIELD_META_NAME);
constexpr std::uint32_t kMetaValueField =
    static_cast<std::uint32_t>(DocumentFieldId::FIELD_META_VALUE);

bool IsBlank(std::uint8_t byte) {
  return byte <= ' ';
}

bool IsAsciiLetter(std::uint16_t byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// The bytes of a tag up to its first blank, '>' or closing '/'.
std::string_view TagName(std::string_view text) {
  std::size_t end = 0;
  // A '/' ends the name only after its first byte: "br/" gives "br", while a leading '/' stays and
  // makes a name that FindHtmlTag refuses.
  while (end < text.size() && !IsBlank(static_cast<std::uint8_t>(text[end])) && text[end] != '>' &&
         (end == 0 || text[end] != '/')) {
    ++end;
  }
  return text.substr(0, end);
}

}  // namespace

// Of params only the unit level is copied; the pointer is not kept. latin1_ is tied to Latin-1
// whatever the document's set, because entities are Latin-1 codes.
HtmlFilter::HtmlFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                       IStream* stream, ICharacterInfo* info, IDocumentSource* documentSource)
    : characterSet_(characterSet),
      unitLevel_(params->unitLevel),
      info_(info),
      documentSource_(documentSource),
      reader_(stream),
      classes_(info),
      coded_(info, characterSet),
      latin1_(info, kLatin1),
      jis_(info) {
  folded_.fill(kUnknown);
}

int HtmlFilter::NextChar(CharRecord* record) {
  record->classFlags = 0;
  if (reader_.Get() == nullptr) return kEndOfText;
  const int result = NextMarkupChar(record);
  // A class already set comes from a break tag or the end of a field and must stand.
  if (result == 0 && record->classFlags == 0) {
    record->classFlags =
        paragraphs_.Decide(record->character, classes_.Classify(record->character), unitLevel_);
  }
  // Stamped after the read, so that tags passed on the way to this character already count.
  record->attributes = attributes_;
  record->fieldId = currentField_;
  return result;
}

int HtmlFilter::NextMarkupChar(CharRecord* record) {
  for (;;) {
    // A meta value is text as it stands: '&' and '<' in it are plain characters.
    if (pending_) {
      if (NextPendingChar(record) == 0) return 0;
      pending_ = false;
    }
    const int result = ReadCharacter(record);
    if (result != 0) return result;
    if (record->character == u'&') return HandleEntity(record);
    if (record->character != u'<' || !OpensTag()) return 0;
    const int tagResult = ReadTag(record);
    // A tag that yields no character leaves classFlags at 0 and the loop goes on; after a meta tag
    // the next turn finds pending_ set and returns the value first.
    if (tagResult != 0 || record->classFlags != 0) return tagResult;
  }
}

int HtmlFilter::NextPendingChar(CharRecord* record) {
  if (pendingIndex_ >= pendingCount_) {
    // The queue's last field must not run on into the text behind the tag.
    currentField_ = 0;
    return kEndOfText;
  }
  const Pending& next = pendingChars_[pendingIndex_++];
  record->character = next.byte;
  record->position = next.position;
  currentField_ = next.field;
  return 0;
}

int HtmlFilter::ReadCharacter(CharRecord* record) {
  record->classFlags = 0;
  record->attributes = 0;
  // The set is tested again on each call, so a charset declaration takes effect with the first
  // character after its tag.
  if (characterSet_ == kIso2022JpSet) return NextJisChar(record);
  StreamReader* reader = reader_.Get();
  if (characterSet_ != kLatin1) return coded_.Next(reader, record);
  const std::uint16_t byte = reader->ReadByteAt(&record->position);
  if (byte == kReaderEnd) return kEndOfText;
  record->character = static_cast<char16_t>(byte);
  return 0;
}

// Asks the host once per byte value. A failure or an answer above 0xFF leaves the byte as it is,
// and that too is remembered.
std::uint8_t HtmlFilter::Fold(std::uint8_t byte) {
  std::int16_t& known = folded_[byte];
  if (known == kUnknown) {
    WORD lower = byte;
    if (FAILED(info_->ToLower(byte, &lower)) || lower > 0xFF) lower = byte;
    known = static_cast<std::int16_t>(lower);
  }
  return static_cast<std::uint8_t>(known);
}

HRESULT HtmlFilter::FoldCapital(std::uint8_t* byte) {
  std::int16_t& known = folded_[*byte];
  if (known == kUnknown) {
    WORD lower = *byte;
    const HRESULT result = info_->ToLower(*byte, &lower);
    // Returned before anything is stored, so a later call asks the host again.
    if (FAILED(result)) return result;
    known = static_cast<std::int16_t>(lower > 0xFF ? *byte : lower);
  }
  *byte = static_cast<std::uint8_t>(known);
  return S_OK;
}

// "a < b" is text: only a letter, '/', '!' or '?' after the '<' opens a tag.
bool HtmlFilter::OpensTag() {
  StreamReader* reader = reader_.Get();
  const std::uint16_t next = reader->ReadByte();
  if (next == kReaderEnd) return false;
  reader->Seek(-1, STREAM_SEEK_CUR, nullptr);
  return IsAsciiLetter(next) || next == '/' || next == '!' || next == '?';
}

// After "<!": a comment ("<!--") ends at a '>' after two or more '-'; any other declaration at
// the first '>'.
int HtmlFilter::SkipDeclaration() {
  StreamReader* reader = reader_.Get();
  int dashes = 0;
  bool comment = false;
  for (int read = 0;; ++read) {
    const std::uint16_t byte = reader->ReadByte();
    if (byte == kReaderEnd) return kEndOfText;
    if (byte == '-') {
      ++dashes;
      // The count in read makes this hold for the first two bytes after the '!' alone. Setting
      // dashes back to 0 keeps the opening pair from closing the comment: "<!-->" goes on,
      // "<!---->" ends.
      if (read == 1 && dashes == 2) {
        comment = true;
        dashes = 0;
      }
      continue;
    }
    if (byte == '>' && (!comment || dashes >= 2)) return 0;
    dashes = 0;
  }
}

// The caller's '<' is already consumed and still stands in the record. An action that makes a
// character replaces the character but not the position.
int HtmlFilter::ReadTag(CharRecord* record) {
  StreamReader* reader = reader_.Get();
  pendingCount_ = 0;
  pendingIndex_ = 0;
  tagLength_ = 0;
  // Counts the open '<', starting with the caller's: in "<a <b> c>" it goes 1, 2, 1, 0, and the
  // kept text is "a <b> c".
  int depth = 1;
  // A '<' inside a quoted attribute value ("x < y") is text: counted as a level, it would take
  // the rest of the document into the tag. A '>' there still ends the tag.
  std::uint16_t quote = 0;
  while (depth > 0) {
    std::uint32_t position = 0;
    const std::uint16_t byte = reader->ReadByteAt(&position);
    if (byte == kReaderEnd) return kEndOfText;
    if (quote == 0 && byte == '!' && (tagLength_ == 0 || tag_[tagLength_ - 1] == '<')) {
      if (SkipDeclaration() != 0) return kEndOfText;
      // SkipDeclaration has consumed the '>' of the declaration, so its level is taken off here.
      --depth;
      continue;
    }
    if (byte == '"' || byte == '\'') {
      if (quote == 0) {
        quote = byte;
      } else if (quote == byte) {
        quote = 0;
      }
    }
    if (byte == '<' && quote == 0) ++depth;
    if (byte == '>' && --depth == 0) break;
    if (tagLength_ < kTagKept) {
      tag_[tagLength_] = Fold(static_cast<std::uint8_t>(byte));
      // Runs parallel to tag_, so that a queued meta byte can report its place in the stream.
      tagPositions_[tagLength_] = position;
      ++tagLength_;
    }
  }
  if (tagLength_ == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(tag_.data()), tagLength_);
  const bool closing = text[0] == '/';
  if (closing) text.remove_prefix(1);
  const HtmlTag* tag = FindHtmlTag(TagName(text));
  if (tag == nullptr) return 0;
  ActOnTag(*tag, closing, record);
  if (tag->action == HTML_SKIP && !closing) return SkipToEndTag(tag->name);
  return 0;
}

void HtmlFilter::ActOnTag(const HtmlTag& tag, bool closing, CharRecord* record) {
  switch (tag.action) {
    case HTML_TOGGLE:
      ToggleTag(tag, closing, record);
      break;
    case HTML_BREAK: {
      // Plus, not or: a cell's separator class becomes punctuation.
      const CharClass charClass = tag.charClass + kBreakTagSeparator;
      // The closing flag is not looked at, so "<p>" and "</p>" both give a separator. The nonzero
      // class is also what makes NextMarkupChar return the record.
      record->classFlags = charClass;
      record->character = (charClass & kTabBreaks) != 0 ? kTab : kBlank;
      break;
    }
    case HTML_FONT:
      FontSize(tag.name == "basefont");
      break;
    case HTML_META:
      if (!closing) HandleMeta();
      break;
    default:
      // A stray closing script tag is ignored; an opening one is skipped by the caller.
      break;
  }
}

void HtmlFilter::ToggleTag(const HtmlTag& tag, bool closing, CharRecord* record) {
  if (!closing) {
    attributes_ |= tag.attribute;
    currentField_ = tag.field;
    return;
  }
  // Attributes are bits, not counts: after "<b><b>" a single "</b>" clears bold.
  attributes_ &= ~tag.attribute;
  // Without the test for 0, a tag that has no field, such as "</b>", would put a joiner into plain
  // text.
  if (currentField_ != 0 && currentField_ == tag.field) {
    currentField_ = 0;
    record->character = kZeroWidthNonJoiner;
    record->classFlags = CHARCLASS_SEPARATOR;
  }
}

void HtmlFilter::FontSize(bool isBaseFont) {
  const std::string_view text(reinterpret_cast<const char*>(tag_.data()), tagLength_);
  const std::size_t size = text.find("size=");
  if (size == std::string_view::npos) return;
  std::uint32_t value = 0;
  const std::size_t digits = size + 5;
  // The kept tag has no closing NUL, so the length bounds the parse. In "font size=3" the match is
  // at 5, the digits start at 10 and one byte is left. Without a number the earlier size stays.
  if (ParseDecimal(text.data() + digits, &value, static_cast<int>(text.size() - digits)) == 0) {
    return;
  }
  (isBaseFont ? baseFontSize_ : fontSize_) = value;
}

void HtmlFilter::UseCharacterSet(CharacterSetCode set) {
  characterSet_ = set;
  // coded_ is built for one set, so it has to be replaced together with characterSet_.
  coded_ = CodedCharacters(info_.Get(), set);
}

void HtmlFilter::QueueByte(std::uint8_t byte, std::uint32_t position, std::uint32_t field) {
  // Name and value are separate parts of at most 510 kept bytes, so with their two blanks they fit
  // the 512 entries.
  if (pendingCount_ >= kTagCapacity) return;
  pendingChars_[pendingCount_++] = Pending{byte, position, field};
}

// The text must begin at the first byte of tag_, because the same index is used for tagPositions_.
// Without a closing quote the value runs to the end of the kept text.
std::size_t HtmlFilter::QueueQuoted(std::string_view text, std::size_t from, std::uint32_t field) {
  const std::size_t open = text.find('"', from);
  if (open == std::string_view::npos) return text.size();
  std::size_t at = open + 1;
  for (; at < text.size() && text[at] != '"'; ++at) {
    QueueByte(static_cast<std::uint8_t>(text[at]), tagPositions_[at], field);
  }
  return at;
}

// The result tells whether the tag mentions a charset, not whether the set was found; true keeps
// HandleMeta from trying the other kinds.
bool HtmlFilter::QueueMetaCharset(std::string_view text) {
  const std::size_t charset = text.find("charset");
  if (charset == std::string_view::npos) return false;
  std::size_t at = text.find('=', charset);
  if (at == std::string_view::npos) return true;
  ++at;
  while (at < text.size() && text[at] == ' ') ++at;
  // Starts one past the first byte, so when nothing follows the '=' it stands beyond the text,
  // which the test below catches.
  std::size_t end = at + 1;
  while (end < text.size() && text[end] != '\0' && text[end] != '"' && text[end] != ' ') ++end;
  if (end > text.size() || end - at < 2) return true;
  CharacterSetCode set = 0;
  if (FindHtmlCharset(text.substr(at, end - at), &set)) UseCharacterSet(set);
  return true;
}

bool HtmlFilter::QueueContentLanguage(std::string_view text) {
  constexpr std::string_view kName = "\"content-language\"";
  const std::size_t name = text.find(kName);
  if (name == std::string_view::npos) return false;
  // Starts behind the quoted name, which itself holds the word "content".
  const std::size_t content = text.find("content", name + kName.size());
  if (content != std::string_view::npos) QueueQuoted(text, content, kMetaLanguageField);
  return true;
}

void HtmlFilter::QueueNamedMeta(std::string_view text) {
  const std::size_t meta = text.find("meta name");
  if (meta == std::string_view::npos) return;
  const std::size_t equals = text.find('=', meta);
  if (equals == std::string_view::npos) return;
  std::size_t open = equals + 1;
  while (open < text.size() && text[open] == ' ') ++open;
  if (open >= text.size() || text[open] != '"') return;
  const std::size_t close = text.find('"', open + 1);
  if (close == std::string_view::npos) return;
  // Both quotes are kept, since the names in the meta table include them.
  const std::string_view quoted = text.substr(open, close + 1 - open);
  const std::uint16_t field = FindMetaField(quoted);
  const std::size_t content = text.find("content", close + 1);
  if (field != 0) {
    if (content != std::string_view::npos) QueueQuoted(text, content, field);
    return;
  }
  // With an unknown name both parts go out: name="color" content="red" queues "color", a blank,
  // "red" and HandleMeta's final blank, 10 entries in all.
  for (std::size_t at = open + 1; at < close; ++at) {
    QueueByte(static_cast<std::uint8_t>(text[at]), tagPositions_[at], kMetaNameField);
  }
  QueueByte(' ', 0, 0);
  if (content != std::string_view::npos) QueueQuoted(text, content, kMetaValueField);
}

void HtmlFilter::HandleMeta() {
  const std::string_view text(reinterpret_cast<const char*>(tag_.data()), tagLength_);
  if (!QueueMetaCharset(text) && !QueueContentLanguage(text)) QueueNamedMeta(text);
  if (pendingCount_ == 0) return;
  // The value's last word ends with the value, not with the text after the tag.
  QueueByte(' ', 0, 0);
  pending_ = true;
}

// The record still holds the '&' unless a code is found, which is how "&amp;" comes out as '&'.
int HtmlFilter::HandleEntity(CharRecord* record) {
  StreamReader* reader = reader_.Get();
  char name[kEntityNameCapacity + 1];
  std::uint32_t length = 0;
  while (length < kEntityNameCapacity) {
    const std::uint16_t byte = reader->ReadByte();
    if (byte == kReaderEnd) return kEndOfText;
    if (byte == ' ' || byte == ';') break;
    // A tag or a line end is no part of a name: it is read again after the '&'.
    if (byte == '<' || byte == '\r' || byte == '\n') {
      reader->Seek(-1, STREAM_SEEK_CUR, nullptr);
      break;
    }
    name[length++] = static_cast<char>(byte);
  }
  name[length] = '\0';
  std::uint32_t code = 0;
  if (length > 0 && name[0] == '#') {
    // "#233" has length 4, parses to 233 and passes; "#8364" has length 5 and is refused.
    if (length > kNumericEntityLength ||
        ParseDecimal(name + 1, &code, static_cast<int>(length - 1)) == 0 || code > kHighestLatin1) {
      code = 0;
    }
  } else {
    code = FindLatin1Entity(std::string_view(name, length));
  }
  if (code != 0) record->character = latin1_.ConvertByte(static_cast<std::uint8_t>(code));
  return 0;
}

// Compares raw bytes, not decoded characters, with a pattern such as "/script>"; the '<' before it
// is not needed for a match.
int HtmlFilter::SkipToEndTag(std::string_view name) {
  std::string pattern = "/";
  pattern += name;
  pattern += '>';
  StreamReader* reader = reader_.Get();
  std::size_t matched = 0;
  for (;;) {
    const std::uint16_t byte = reader->ReadByte();
    if (byte == kReaderEnd) return kEndOfText;
    std::uint8_t folded = static_cast<std::uint8_t>(byte);
    // Only capitals are asked about; the host's failure to fold one ends the skip with its code.
    if (byte >= 'A' && byte <= 'Z') {
      const HRESULT result = FoldCapital(&folded);
      if (FAILED(result)) return result;
    }
    if (static_cast<char>(folded) == pattern[matched]) {
      if (++matched == pattern.size()) return 0;
    } else {
      // Falling back to 1 or 0 is enough because '/' stands only at the start of the pattern: in
      // "//script>" the second '/' fails as an 's' but counts as a new first match.
      matched = static_cast<char>(folded) == pattern[0] ? 1 : 0;
    }
  }
}

// jis_ is handed the filter's own reader, here and in the two methods below, so its decoding and
// the tag reading advance one shared position.
int HtmlFilter::HandleEscape(std::uint8_t byte) {
  return jis_.HandleEscape(byte, reader_.Get());
}

int HtmlFilter::ReadJisByte(std::uint16_t* byte, std::uint32_t* position) {
  return jis_.ReadByte(reader_.Get(), byte, position);
}

int HtmlFilter::NextJisChar(CharRecord* record) {
  return jis_.NextChar(reader_.Get(), record);
}

CharSourcePtr MakeHtmlFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                             IStream* stream, ICharacterInfo* info,
                             IDocumentSource* documentSource) {
  // A failed allocation gives an empty pointer instead of an exception, so the caller must test
  // the result.
  return CharSourcePtr(new (std::nothrow)
                           HtmlFilter(characterSet, params, stream, info, documentSource));
}
