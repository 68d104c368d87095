/*
 * Answers roots and phonetic keys by sending requests to LxmDispatch and converting the results.
 * Open picks the file and allocates the instance block, GetRoots and PhoneticKey send their
 * requests through that block, and Close gives it up. Whether the block exists is the object's
 * whole open state, so the calls answer 0 without one. Each request is built afresh, since the
 * dispatcher overwrites its code with a status.
 */
#include "zxmor_object.h"

#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "build_parameters.h"
#include "data_file_name.h"
#include "dispatch.h"
#include "portable_text.h"

namespace {

// The options of the root and phonetic-key requests that the object sends.
constexpr std::uint16_t kRootOptions = 0x0800 | ROOTS_OPT_TEXT;
constexpr std::uint16_t kPhoneticOptions = 0x0800;
// The work buffer of one root or key: 63 characters and a terminator.
constexpr std::size_t kWorkBytes = 128;
constexpr std::size_t kWorkCharacters = kWorkBytes / 2;
// The most bytes a request's 16-bit offsets can name.
constexpr std::int64_t kMaxOffset = 0xFFFF;

// Category bits of LXM_RQ_RESULT_TAGS and the root flags they become.
struct FlagRule {
  std::uint16_t category;
  std::uint8_t rootFlag;
};
// The bits are not in the same order on both sides, so they cannot be copied across: categories
// 0x0102 become ZXMOR_ROOT_FLAG_01 | ZXMOR_ROOT_FLAG_10. A category bit without a row is dropped.
constexpr FlagRule kFlagRules[] = {
    {0x0002, ZXMOR_ROOT_FLAG_01}, {0x0001, ZXMOR_ROOT_FLAG_02}, {0x0004, ZXMOR_ROOT_FLAG_04},
    {0x0008, ZXMOR_ROOT_FLAG_08}, {0x0100, ZXMOR_ROOT_FLAG_10}, {0x0010, ZXMOR_ROOT_FLAG_20},
};

std::uint8_t RootFlagsOf(std::uint16_t categories) {
  std::uint8_t flags = 0;
  for (const FlagRule& rule : kFlagRules) {
    if ((categories & rule.category) != 0) flags |= rule.rootFlag;
  }
  return flags;
}

// No exception leaves the object: without memory an operation answers `failure`.
template <typename Work>
std::int32_t Guard(std::int32_t failure, Work work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return failure;
  }
}

// One root as the requests answer it: aligned text, kept for the comparison of later roots.
struct FoundRoot {
  std::u16string text;
  std::uint8_t flags = 0;
};

// The caller's records sit at odd offsets, so they are written byte by byte.
void StoreRoot(ZXMorRoot& record, const FoundRoot& root) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
  // Excludes the terminator: walk is recorded as 8 bytes while 10 are copied.
  const std::size_t textBytes = root.text.size() * sizeof(char16_t);
  // The text with its terminator.
  std::memcpy(bytes + offsetof(ZXMorRoot, text), root.text.c_str(), textBytes + sizeof(char16_t));
  record.byteLength = static_cast<std::uint32_t>(textBytes);
  record.flags = root.flags;
}

// Stops at the end of the buffer if it holds no terminator.
std::u16string WorkText(const std::array<char16_t, kWorkCharacters>& work) {
  std::size_t length = 0;
  while (length < work.size() && work[length] != 0) ++length;
  return std::u16string(work.data(), length);
}

}  // namespace

ZXMor::~ZXMor() {
  Close();
}

HRESULT ZXMor::QueryInterface(REFIID, void** out) {
  if (out != nullptr) *out = nullptr;
  return E_NOTIMPL;
}

ULONG ZXMor::AddRef() {
  return static_cast<ULONG>(++references_);
}

ULONG ZXMor::Release() {
  // After the delete no member may be read, hence the literal 0.
  if (--references_ >= 1) return static_cast<ULONG>(references_);
  delete this;
  return 0;
}

// Zeroes the whole request, so a caller sets just the fields its code needs.
LxmRequest ZXMor::NewRequest(std::uint16_t code) {
  LxmRequest request;
  std::memset(&request, 0, sizeof request);
  request.code = code;
  request.instance = reinterpret_cast<LxmInstance*>(instance_.data());
  return request;
}

std::int32_t ZXMor::Close() {
  if (!IsOpen()) return 0;
  // The close request works through the instance block, so it must be sent before Reset frees the
  // block.
  LxmRequest close = NewRequest(LXM_RQ_CLOSE);
  LxmDispatch(&close);
  instance_.Reset();
  return 1;
}

std::int32_t ZXMor::Open(const char* directory, std::int32_t language) {
  return Guard(0, [&] {
    // Comes first because OpenFile replaces path_, which an open instance still refers to. An
    // unknown language therefore also ends with the object closed.
    Close();
    const std::optional<ZXMorLanguage> chosen = ZXMorLanguageOf(language);
    if (!chosen) return 0;
    return OpenFile(ZXMorDataFileName(directory, LxmBuild().fileNamePrefix, chosen->fileCode),
                    chosen->codeWord);
  });
}

std::int32_t ZXMor::OpenFile(const std::string& path, std::uint16_t languageCode) {
  // Carries no instance, as none is allocated yet; a failure here leaves nothing to undo.
  LxmRequest info;
  std::memset(&info, 0, sizeof info);
  info.code = LXM_RQ_INFO;
  LxmDispatch(&info);
  if (info.code != LXM_ST_OK) return 0;
  instance_ = LxmBytes::Allocate(LxmBuild().instanceSize);
  if (!instance_) return 0;
  // The argument is a temporary of Open, so the path is copied first and fileName_ points into the
  // copy.
  path_ = path;
  fileName_ = {0, path_.c_str()};
  LxmRequest open = NewRequest(LXM_RQ_OPEN);
  open.open.file = &fileName_;
  open.open.language = languageCode;
  LxmDispatch(&open);
  if (open.code == LXM_ST_OK) return 1;
  // Frees the block, since IsOpen would otherwise take the failed instance for an open one.
  Close();
  return 0;
}

std::int32_t ZXMor::GetRoots(const char16_t* word, std::int32_t byteLength, ZXMorRoot* roots,
                             std::int32_t maximum) {
  // Only records the caller has room for are touched.
  if (roots != nullptr && maximum >= 1) roots[0].flags = 0;
  if (!IsOpen() || word == nullptr || byteLength <= 0 || byteLength > kMaxOffset) return 0;
  return Guard(0, [&] {
    std::array<char16_t, kWorkCharacters> work{};
    LxmTagRecord record{};
    std::uint16_t categories = 0;
    LxmRequest request = NewRequest(LXM_RQ_ROOTS);
    request.spanRecord.span = {word, 0, 0, kRootOptions};
    request.spanRecord.output = work.data();
    request.spanRecord.size = kWorkBytes;
    request.spanRecord.record = &record;
    request.spanRecord.end = static_cast<std::uint16_t>(byteLength);
    LxmDispatch(&request);
    if (request.code != LXM_ST_OK) return 0;
    // Reads the categories of the root now in `record`, so it must run after each root request and
    // before the next one overwrites the record.
    auto resultTags = [&] {
      LxmRequest tags = NewRequest(LXM_RQ_RESULT_TAGS);
      tags.resultTags = {&record, &categories};
      LxmDispatch(&tags);
      return tags.code;
    };
    if (resultTags() != LXM_ST_OK || roots == nullptr || maximum < 1) return 0;

    std::vector<FoundRoot> found{{WorkText(work), RootFlagsOf(categories)}};
    StoreRoot(roots[0], found[0]);
    // Reads as 0 if no second root follows.
    if (maximum > 1) roots[1].flags = 0;
    for (;;) {
      work.fill(0);
      LxmRequest next = NewRequest(LXM_RQ_ROOTS_NEXT);
      next.next = {work.data(), kWorkBytes, &record};
      LxmDispatch(&next);
      // The end of the roots and a failure look alike here: both stop the loop, and the roots
      // stored so far are answered.
      if (next.code != LXM_ST_OK || resultTags() != LXM_ST_OK) break;
      // Once the records are full, later answers are skipped before the comparison, so they add no
      // flags to stored roots either.
      if (found.size() >= static_cast<std::size_t>(maximum)) continue;
      FoundRoot root{WorkText(work), RootFlagsOf(categories)};
      FoundRoot* same = nullptr;
      for (FoundRoot& earlier : found) {
        if (LxmTextCompare(earlier.text.c_str(), root.text.c_str(), 0, true) == 0) same = &earlier;
      }
      if (same != nullptr) {
        same->flags |= root.flags;
        // `found` and the caller's records run in parallel, so the position in one is the index in
        // the other. The pointer is used before a push_back could move the elements.
        StoreRoot(roots[same - found.data()], *same);
        continue;
      }
      found.push_back(root);
      StoreRoot(roots[found.size() - 1], root);
    }
    return static_cast<std::int32_t>(found.size());
  });
}

std::int32_t ZXMor::PhoneticKey(const char16_t* word, char16_t* key) {
  if (!IsOpen() || word == nullptr || key == nullptr) return 0;
  const std::size_t wordBytes = LxmTextBytes(word);
  if (wordBytes > static_cast<std::size_t>(kMaxOffset)) return 0;
  std::array<std::uint8_t, kWorkBytes> work{};
  LxmRequest request = NewRequest(LXM_RQ_PHONETIC_KEY);
  request.spanOutput.span = {word, 0, 0, kPhoneticOptions};
  request.spanOutput.output = reinterpret_cast<char16_t*>(work.data());
  request.spanOutput.size = kWorkBytes;
  request.spanOutput.end = static_cast<std::uint16_t>(wordBytes);
  LxmDispatch(&request);
  if (request.code != LXM_ST_OK) return 0;
  std::size_t length = 0;
  // Widens the key byte by byte. The bound leaves room for the terminator: at most 127 characters
  // and the zero are written.
  while (length + 1 < work.size() && work[length] != 0) {
    key[length] = work[length];
    ++length;
  }
  key[length] = 0;
  return static_cast<std::int32_t>(length);
}

IZXMor* CreateZXMorObject() {
  return new (std::nothrow) ZXMor;
}
