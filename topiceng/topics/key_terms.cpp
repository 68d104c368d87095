// The key-term list of the query modes and what becomes of it: query entries for the result
// list (modes 4 and 6), or one line per sentence through the output callback (modes 3 and 7),
// and the default callback that writes that output to a file.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "query_texts.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "topics/topic_builder.h"
#include "topics/topic_extraction.h"

namespace {

// The first token of a line that opens a paragraph of its own in the output.
constexpr MarkupBits MK_PARAGRAPH_LINE = MK_REGION_2 | MK_REGION_HEAD;

std::string Joint(const KeyTermItem& item) {
  switch (item.category) {
    case KT_JOIN_AND:
      return " & ";
    case KT_JOIN_LINKED:
      return std::string(" ") + static_cast<char>(kLinkedJoint) + " ";
    case KT_JOIN_DIRECT:
      return std::string(1, (item.code & KC_NAME_JOIN) != 0 ? kNameJoint : kWordJoint);
    default:
      return "";
  }
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

int TopicBuilder::AppendKeyTerm(std::int16_t category, std::int16_t group, std::int16_t weight,
                                const std::string& text, std::uint32_t code) {
  std::int32_t& last = Record().lastKeyTerm;
  if (last >= kLastKeyTermIndex) return GQ_OK;
  try {
    if (keyTermCapacity == 0) keyTermCapacity = kKeyTermBlock;
    if (last + 1 > keyTermCapacity) keyTermCapacity += kKeyTermBlock;
    keyTerms.reserve(static_cast<std::size_t>(keyTermCapacity) + 1);
    keyTerms.push_back(KeyTermItem{text, category, group, weight, code});
  } catch (const std::bad_alloc&) {
    return GQ_NOMEMORY;
  }
  last = static_cast<std::int32_t>(keyTerms.size()) - 1;
  return GQ_OK;
}

std::unique_ptr<topiclist::ListEntry> TopicBuilder::BuildQueryEntry(std::int32_t& index) {
  const auto count = static_cast<std::int32_t>(keyTerms.size());
  if (index < 0 || index >= count) return nullptr;
  const KeyTermItem& first = keyTerms[static_cast<std::size_t>(index)];
  std::string text = first.text;
  for (++index; index < count && keyTerms[static_cast<std::size_t>(index)].category != KT_NEW_QUERY;
       ++index) {
    const KeyTermItem& item = keyTerms[static_cast<std::size_t>(index)];
    text += Joint(item);
    text += item.text;
  }
  const std::uint32_t category =
      (first.code & KC_QUALITY) != 0 ? TOPIC_QUERY_QUALITY : TOPIC_QUERY_PLAIN;
  return TopicList::MakeQueryTerm(text.c_str(), first.weight, category);
}

// "big\x18large dog\x18hound" becomes every pairing of the last two words' alternatives,
// each opened by 0x18, as long as the whole stays within the phrase limit; the words before
// them keep their first alternative.
static std::string ExpandedAlternatives(const std::string& text, int mode) {
  if (text.size() >= kPhraseTextLimit) return text;
  std::vector<std::string> words = Split(text, ' ');
  std::string leading;
  const std::size_t kept = words.size() >= 2 ? words.size() - 2 : 0;
  for (std::size_t k = 0; k < kept; ++k) {
    leading += Split(words[k], kAlternativeSeparator).front();
    leading.push_back(' ');
  }
  const std::vector<std::string> lastForms = Split(words.back(), kAlternativeSeparator);
  const std::vector<std::string> secondForms =
      words.size() >= 2 ? Split(words[words.size() - 2], kAlternativeSeparator)
                        : std::vector<std::string>{};
  std::string expanded;
  auto append = [&expanded](const std::string& combination) {
    if (expanded.size() + combination.size() > kPhraseTextLimit) return false;
    expanded += combination;
    return true;
  };
  bool room = true;
  for (std::size_t l = 0; l < lastForms.size() && room; ++l) {
    if (secondForms.empty()) {
      room = append(std::string(1, kAlternativeSeparator) + leading + lastForms[l]);
      continue;
    }
    for (std::size_t s = 0; s < secondForms.size() && room; ++s) {
      room = append(std::string(1, kAlternativeSeparator) + leading + secondForms[s] + " " +
                    lastForms[l]);
    }
  }
  ReplacePlaceholders(expanded, mode);
  return expanded.empty() ? expanded : expanded.substr(1);
}

static bool OpensParagraph(TopicBuilder& b) {
  const Token first = b.First();
  if (b.Setting(SETTING_MARKUP)) return first.Has(MK_MARKER_4);
  const bool regions = first->markup.HasAll(MK_PARAGRAPH_LINE);
  return regions || (b.keyTerms.front().code & KC_REGION_1) != 0;
}

void TopicBuilder::WriteKeyTerms() {
  const std::string paragraph = std::string(1, kParagraphMark) + " ";
  if (!keyTerms.empty()) {
    if (OpensParagraph(*this)) Write(paragraph.c_str());
    const bool markup = Setting(SETTING_MARKUP);
    bool written = false;
    for (const KeyTermItem& item : keyTerms) {
      if (!markup && item.text.empty()) continue;
      if (!markup && (item.code & KC_HIDDEN) != 0) {
        Write(ExpandedAlternatives(item.text, Mode()).c_str());
      } else {
        Write(item.text.c_str());
      }
      Write(" ");
      written = true;
    }
    if (written) Write("\n");
  }
  FreeKeyTerms();
  FreeTree();
}

void TopicBuilder::FreeKeyTerms() {
  keyTerms.clear();
  Record().lastKeyTerm = kNoKeyTerm;
}

void TopicBuilder::DropKeyTermBlock() {
  keyTerms = std::vector<KeyTermItem>();
  keyTermCapacity = 0;
  Record().lastKeyTerm = kNoKeyTerm;
}

// Without a cell of the client's the default callback keeps its file in the builder's own; a
// client's callback gets the user pointer as the client gave it.
int TopicBuilder::SetOutputCallback(TopicOutputCallback callback, void* user) {
  outputCallback = callback != nullptr ? callback : DefaultOutputCallback;
  const bool ownFile = user == nullptr && callback == nullptr;
  outputUser = ownFile ? ownedCell.get() : static_cast<void**>(user);
  return GQ_OK;
}

void TopicBuilder::Write(const char* text) {
  if (outputCallback != nullptr) outputCallback(OUTPUT_WRITE, text, 0, outputUser);
}

// The cell holds the open file. Opening again first closes the file the cell holds, so that
// it is not lost.
int DefaultOutputCallback(int code, const char* text, int /*reserved*/, void** user) {
  if (user == nullptr) return code == OUTPUT_OPEN ? 1 : 0;
  auto* file = static_cast<std::FILE*>(*user);
  switch (code) {
    case OUTPUT_OPEN: {
      if (file != nullptr) std::fclose(file);
      *user = text != nullptr ? std::fopen(text, "w") : nullptr;
      return *user == nullptr ? 1 : 0;
    }
    case OUTPUT_WRITE:
      if (file != nullptr && text != nullptr) std::fputs(text, file);
      return 0;
    default:
      if (file != nullptr) std::fclose(file);
      *user = nullptr;
      return 0;
  }
}
