#include "morph_service.h"

#include <array>
#include <memory>

#include "bridges/handle_table.h"
#include "lexmod_link.h"
#include "portable_memory.h"
#include "portable_text.h"

namespace {

// The instance block has a fixed size: the size that LXM_RQ_INFO reports is not used.
constexpr std::size_t kInstanceBytes = 7169;
constexpr std::size_t kLanguageCharacters = 15;
constexpr std::size_t kFileNameCharacters = 127;
// Words and results: 64 UTF-16 characters with the terminator.
constexpr std::size_t kTextBytes = 128;
constexpr std::size_t kTextCharacters = kTextBytes / sizeof(char16_t);
// The fifth and sixth characters of the language text name the country.
constexpr std::size_t kCountryAt = 4;
// The span's word that no request reads; the bridges fill in the text size.
constexpr std::uint16_t kUnreadSpanWord = kTextBytes;

constexpr std::uint16_t kFormsOptions = 0x0800;
constexpr std::uint16_t kRootsOptions = 0x0800 | ROOTS_OPT_TEXT;

using InstanceBlock = std::unique_ptr<void, LxmFreeDeleter>;

LockedHandleTable<InstanceBlock>& Instances() {
  static auto* instances = new LockedHandleTable<InstanceBlock>();
  return *instances;
}

std::uint16_t Status(LxmRequest& request) {
  LxmRequestHandler handler = LexmodHandler();
  if (handler == nullptr) return LXM_ST_BAD_REQUEST;
  handler(&request);
  return request.code;
}

char CharacterAt(const std::string& text, std::size_t at) {
  return at < text.size() ? text[at] : '\0';
}

bool Open(void* instance, const std::string& fileName, const std::string& language) {
  const LxmFileName file{0, fileName.c_str()};
  LxmRequest request{};
  request.code = LXM_RQ_OPEN;
  request.instance = static_cast<LxmInstance*>(instance);
  request.open.stored = 0;
  request.open.file = &file;
  request.open.language = LxmLetterPair(CharacterAt(language, 0), CharacterAt(language, 1));
  request.open.flags = language.size() > kCountryAt ? LXM_OPEN_COUNTRY : 0;
  request.open.country =
      LxmLetterPair(CharacterAt(language, kCountryAt), CharacterAt(language, kCountryAt + 1));
  return Status(request) == LXM_ST_OK;
}

void Close(void* instance) {
  LxmRequest request{};
  request.code = LXM_RQ_CLOSE;
  request.instance = static_cast<LxmInstance*>(instance);
  Status(request);
}

// One result buffer; the spare character keeps it terminated whatever lexmod writes.
using ResultText = std::array<char16_t, kTextCharacters + 1>;

// Hands the result to Java; true when Java asks for no more.
bool Deliver(MorphObject& object, const ResultText& result) {
  object.AddResult(result.data(), LxmTextBytes(result.data()) / sizeof(char16_t));
  return object.ResultsDone() == 1;
}

struct Family {
  std::uint16_t first;
  std::uint16_t next;
  std::uint16_t options;
  bool withRecord;
};

constexpr Family kForms{LXM_RQ_FORMS, LXM_RQ_FORMS_NEXT, kFormsOptions, false};
constexpr Family kRoots{LXM_RQ_ROOTS, LXM_RQ_ROOTS_NEXT, kRootsOptions, true};

std::uint16_t FirstRequest(const Family& family, void* instance, const char16_t* word,
                           std::uint16_t endOffset, ResultText& result, LxmTagRecord& scratch) {
  LxmRequest request{};
  request.code = family.first;
  request.instance = static_cast<LxmInstance*>(instance);
  LxmSpan span{word, 0, kUnreadSpanWord, family.options};
  if (family.withRecord) {
    request.spanRecord.span = span;
    request.spanRecord.output = result.data();
    request.spanRecord.size = kTextBytes;
    request.spanRecord.record = &scratch;
    request.spanRecord.end = endOffset;
  } else {
    request.spanOutput.span = span;
    request.spanOutput.output = result.data();
    request.spanOutput.size = kTextBytes;
    request.spanOutput.end = endOffset;
  }
  return Status(request);
}

std::uint16_t NextRequest(const Family& family, void* instance, ResultText& result,
                          LxmTagRecord& scratch) {
  LxmRequest request{};
  request.code = family.next;
  request.instance = static_cast<LxmInstance*>(instance);
  request.next.output = result.data();
  request.next.size = kTextBytes;
  request.next.record = family.withRecord ? &scratch : nullptr;
  return Status(request);
}

// A result that does not fit the buffer ends the delivery: as failure on the
// first request, as the end of the list later.
std::int32_t Walk(MorphObject& object, const Family& family) {
  void* instance = Instances().Find(object.Context());
  if (instance == nullptr) return 0;
  const std::optional<std::u16string> word = object.InputWord();
  if (!word || word->size() >= kTextCharacters) return 0;
  std::array<char16_t, kTextCharacters> wordText{};
  word->copy(wordText.data(), word->size());
  const auto endOffset = static_cast<std::uint16_t>(word->size() * sizeof(char16_t));
  ResultText result{};
  LxmTagRecord scratch{};
  if (FirstRequest(family, instance, wordText.data(), endOffset, result, scratch) != LXM_ST_OK)
    return 0;
  if (Deliver(object, result)) return 1;
  while (NextRequest(family, instance, result, scratch) == LXM_ST_OK) {
    if (Deliver(object, result)) return 1;
  }
  return 1;
}

}  // namespace

std::optional<std::string> MorphDataFileName(const std::string& path, const std::string& language) {
  std::string name = path;
  if (!name.empty() && name.back() != '\\') name.push_back('\\');
  name += "HV40";
  name += language.substr(0, 2);
  name += ".mor";
  if (name.size() > kFileNameCharacters) return std::nullopt;
  return name;
}

std::int32_t MorphInit(MorphObject& object) {
  const std::string language = object.Language().substr(0, kLanguageCharacters);
  const std::optional<std::string> fileName = MorphDataFileName(object.Path(), language);
  if (!fileName) return 0;
  LxmRequest info{};
  info.code = LXM_RQ_INFO;
  if (Status(info) != LXM_ST_OK) return 0;
  InstanceBlock instance(LxmAlloc(kInstanceBytes));
  if (!instance) return 0;
  // A failed open leaves nothing to close: the block is only freed.
  if (!Open(instance.get(), *fileName, language)) return 0;
  const std::int32_t handle = Instances().Add(instance);
  if (handle == 0) Close(instance.get());
  return handle;
}

std::int32_t MorphForms(MorphObject& object) {
  return Walk(object, kForms);
}

std::int32_t MorphRoots(MorphObject& object) {
  return Walk(object, kRoots);
}

std::int32_t MorphTerminate(MorphObject& object) {
  InstanceBlock instance = Instances().Take(object.Context());
  if (!instance) return 0;
  Close(instance.get());
  return 1;
}

std::size_t OpenMorphInstances() {
  return Instances().Live();
}
