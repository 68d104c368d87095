// The binding of the morphology module: lexmod is loaded from the engine's own folder, its
// request entry found by name, and an instance opened on the language's data file. The
// module handle and the entry are shared by the engines of the process; the loader counts the
// loads, and each engine that loaded the module frees it once at close.
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "analysis/sentence_analyzer.h"
#include "framework/module_state.h"
#include "platform/module.h"
#include "topiceng_runtime/file_object.h"

namespace {

// Connects an engine to lexmod and carries its requests, from loading the module to closing the
// instance. BindMorphology finds the entry, asks for the size of the work area and opens the
// instance inside it; LexmodLookup then sends words to that instance, and ReleaseMorphology closes
// it. Each request goes through one entry function, which replaces the request code with a status,
// so a request is built afresh before it is sent.
constexpr char kModuleName[] = "lexmod.dll";
constexpr DWORD kPathLimit = 260;
constexpr std::uint16_t kLookupSpanMark = 0x80;

HMODULE sharedModule = nullptr;

// The folder of the module that holds the engine, with its closing separator.
std::string EngineFolder() {
  char path[kPathLimit] = {};
  const DWORD length = GetModuleFileNameA(ModuleHandle, path, kPathLimit);
  // The separator stays, so a file name can be appended directly: "C:\app\engine.dll" gives
  // "C:\app\".
  std::string folder(path, length);
  while (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder.pop_back();
  return folder;
}

struct FileNameDeleter {
  void operator()(LxmFileName* name) const { FreeFileName(name); }
};

}  // namespace

// Without loadModule the entry bound by an earlier call is used, and only a new instance is
// opened.
int SentenceAnalyzer::BindMorphology(const char* morphologyPath, std::uint16_t language,
                                     std::uint16_t country, bool loadModule) {
  if (loadModule) {
    const std::string path = EngineFolder() + kModuleName;
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) return BIND_MODULE_MISSING;
    auto* handler =
        reinterpret_cast<LxmRequestHandler>(GetProcAddress(module, kLxmRequestHandlerExport));
    if (handler == nullptr) {
      // Gives back the load just made; loadedModule is not set yet, so ReleaseMorphology would not
      // do it.
      FreeLibrary(module);
      return BIND_NO_ENTRY_POINT;
    }
    sharedModule = module;
    SentenceAnalyzer::lexmodEntry = handler;
    // Set before the instance is opened, so that ReleaseMorphology still frees the module when a
    // later step fails.
    loadedModule = true;
  }
  if (SentenceAnalyzer::lexmodEntry == nullptr) return BIND_NO_ENTRY_POINT;

  instanceRequest = LxmRequest{};
  instanceRequest.code = LXM_RQ_INFO;
  SentenceAnalyzer::lexmodEntry(&instanceRequest);
  if (instanceRequest.code != LXM_ST_OK) return instanceRequest.code;
  // The reply to the information request is the work area's size in bytes; the area is allocated
  // zeroed.
  const std::uint16_t size = instanceRequest.reply.first;
  workArea.reset(new (std::nothrow) std::byte[size]());
  if (!workArea) return BIND_NO_MEMORY;
  instance = reinterpret_cast<LxmInstance*>(workArea.get());

  // Owned here until the method returns, so the name outlives the open request and is freed on
  // every path.
  const std::unique_ptr<LxmFileName, FileNameDeleter> file(MakeFileName(morphologyPath));
  instanceRequest = LxmRequest{};
  instanceRequest.code = LXM_RQ_OPEN;
  instanceRequest.instance = instance;
  instanceRequest.open.file = file.get();
  instanceRequest.open.language = language;
  instanceRequest.open.flags = country != 0 ? LXM_OPEN_COUNTRY : 0;
  instanceRequest.open.country = country;
  if (file == nullptr) {
    // Area and instance are dropped together, so a failed open leaves no instance and LexmodLookup
    // answers 0.
    workArea.reset();
    instance = nullptr;
    return LXM_ST_OPEN_FAILED;
  }
  SentenceAnalyzer::lexmodEntry(&instanceRequest);
  if (instanceRequest.code != LXM_ST_OK) {
    const int status = instanceRequest.code;
    workArea.reset();
    instance = nullptr;
    return status;
  }
  return 0;
}

// The order matters: the close request runs code inside the module and works on the work area, so
// both must still exist. A second call finds no work area, sends nothing and returns
// BIND_NO_MEMORY, and the cleared loadedModule keeps it from freeing the module twice.
int SentenceAnalyzer::ReleaseMorphology(bool freeModule) {
  int status = BIND_NO_MEMORY;
  if (workArea && SentenceAnalyzer::lexmodEntry != nullptr) {
    instanceRequest = LxmRequest{};
    instanceRequest.code = LXM_RQ_CLOSE;
    instanceRequest.instance = instance;
    SentenceAnalyzer::lexmodEntry(&instanceRequest);
    status = instanceRequest.code;
  }
  if (freeModule && loadedModule) {
    FreeLibrary(sharedModule);
    loadedModule = false;
  }
  workArea.reset();
  instance = nullptr;
  return status;
}

int SentenceAnalyzer::LexmodLookup(const char* word, std::uint16_t mode, bool first, char* output) {
  if (instance == nullptr || SentenceAnalyzer::lexmodEntry == nullptr) return 0;
  // The caller's buffer first receives 16-bit characters and then the 8-bit text, so it must hold
  // 128 bytes and be aligned for char16_t.
  auto* wide = reinterpret_cast<char16_t*>(output);
  const std::size_t capacity = kLookupOutputSize / sizeof(char16_t);
  lookupRequest = LxmRequest{};
  if (first) {
    const std::size_t length = std::strlen(word);
    const std::unique_ptr<char16_t[]> text(new (std::nothrow) char16_t[length + 1]);
    if (!text) return 0;
    // Without the unsigned cast a byte such as 0xE9 could widen to 0xFFE9 where char is signed.
    // The loop includes the terminating 0.
    for (std::size_t i = 0; i <= length; ++i) text[i] = static_cast<unsigned char>(word[i]);
    lookupRequest.code = LXM_RQ_LOOKUP;
    lookupRequest.instance = instance;
    lookupRequest.spanOutput.span.text = text.get();
    lookupRequest.spanOutput.span.start = 0;
    lookupRequest.spanOutput.span.unused = kLookupSpanMark;
    lookupRequest.spanOutput.span.options = mode;
    lookupRequest.spanOutput.output = wide;
    lookupRequest.spanOutput.size = kLookupOutputSize;
    // Counted in bytes without the terminator: a word of 5 letters gives 10.
    lookupRequest.spanOutput.end = static_cast<std::uint16_t>(length * sizeof(char16_t));
    SentenceAnalyzer::lexmodEntry(&lookupRequest);
  } else {
    lookupRequest.code = LXM_RQ_LOOKUP_NEXT;
    lookupRequest.instance = instance;
    lookupRequest.next.output = wide;
    lookupRequest.next.size = kLookupOutputSize;
    SentenceAnalyzer::lexmodEntry(&lookupRequest);
  }
  if (lookupRequest.code != LXM_ST_OK) return 0;
  // The 16-bit result becomes 8-bit text in place; the narrow copy never overtakes the read.
  std::size_t i = 0;
  // The buffer holds 64 characters, so at most 63 are copied and the terminating 0 always fits,
  // even if the result has none.
  for (; i + 1 < capacity && wide[i] != 0; ++i) {
    const char16_t c = wide[i];
    output[i] = static_cast<char>(c <= 0xFF ? c : '?');
  }
  output[i] = '\0';
  return 1;
}
