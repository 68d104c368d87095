#include "server/topic_engine_object.h"

#include <string>

#include "framework/guarded.h"
#include "framework/module_state.h"
#include "platform/module.h"

const char* const kTopicEngineVersion = "May 14 1998";

namespace {

// Slots that answer a GQ_ code turn running out of memory into GQ_NOMEMORY.
constexpr EntryGuard GuardedEngine{GQ_NOMEMORY};

constexpr char kFolderSeparator = '/';

// The folder of this module with its separator, where the data files and lexmod lie; empty
// when the module's path cannot be had.
std::string EngineFolder() {
  std::string path = ModulePath(ModuleHandle);
  const std::size_t separator = path.rfind(kFolderSeparator);
  if (separator == std::string::npos || separator == 0) return path;
  return path.substr(0, separator + 1);
}

}  // namespace

TopicEngine::~TopicEngine() {
  if (initialised_) Uninitialize();
}

void TopicEngine::Destroy(int freeMemory) {
  Delete(freeMemory != 0 ? kFreeMemory : kDestroyOnly);
}

int TopicEngine::Initialize(int mode, int language, const char* options, int /*reserved*/,
                            const char* ruleFilePath, int /*extra*/) {
  return GuardedEngine([&]() -> int {
    if (initialised_) {
      const int closed = Uninitialize();
      if (closed != GQ_OK) return closed;
    }
    mode_ = mode;
    language_ = language;
    flag_ = 0;
    const std::string folder = EngineFolder();
    if (folder.empty()) return GQ_ERR;
    core_ = std::make_unique<EngineCore>();  // out of memory: GQ_NOMEMORY, not initialised
    initialised_ = true;
    return core_->Open(folder.c_str(), kAlternativeRuleBase, ruleFilePath,
                       static_cast<std::uint16_t>(language), mode, options);
  });
}

int TopicEngine::ProcessText(const char* text, int* consumed, int tag) {
  return GuardedEngine([&]() -> int {
    if (core_ == nullptr) return GQ_ERR;
    if (text != nullptr) core_->Stream().Source()->UseBuffer(text);
    std::int32_t end = 0;
    const int status = core_->ProcessText(end, tag);
    if (consumed != nullptr) *consumed = end;
    return status;
  });
}

int TopicEngine::ProcessFile(const char* path, int tag) {
  return GuardedEngine([&]() -> int {
    if (core_ == nullptr) return GQ_ERR;
    ITextSource& source = *core_->Stream().Source();
    if (source.Open(path) == -1) return GQ_OPENFAIL;
    status_ = 0;
    const int status = ReadAndProcessFile(source, tag);
    source.Close();
    return status;
  });
}

// A file whose first block cannot be read is a failure, not an empty text: a read error
// answers 0 bytes of a file that has some, or a negative count.
int TopicEngine::ReadAndProcessFile(ITextSource& source, int tag) {
  const std::int32_t size = source.Size();
  const std::int32_t read = source.Read();
  if (read < 0 || (read == 0 && size != 0)) return GQ_READFAIL;
  std::int32_t end = 0;
  return core_->ProcessText(end, tag);
}

int TopicEngine::GetResults(ITopicList** list) {
  return GuardedEngine([&]() -> int {
    if (core_ == nullptr) return GQ_ERR;
    return core_->GetResults(list);
  });
}

// The tuning weights are the process's, so they need no open engine.
int TopicEngine::SetParameters(const std::int32_t* values, int count) {
  return GuardedEngine([&]() -> int { return EngineCore::SetParameters(values, count); });
}

int TopicEngine::GetParameters(std::int32_t* values, int count, int defaults) {
  return GuardedEngine([&]() -> int { return EngineCore::GetParameters(values, count, defaults); });
}

int TopicEngine::SetTextSource(int /*reserved*/, ITextSource* source) {
  if (core_ == nullptr) return 0;
  return core_->Stream().SetSource(source);
}

int TopicEngine::SetOutputName(const char* name) {
  return GuardedEngine([&]() -> int {
    if (core_ == nullptr) return 0;
    return core_->SetOutputName(name);
  });
}

int TopicEngine::SetOptions(int flags, void* value) {
  if (core_ != nullptr) core_->SetOptions(flags, value);
  return 0;
}

int TopicEngine::Reserved(int /*a*/, int /*b*/) {
  return 0;
}

int TopicEngine::ReleaseResults(int /*reserved*/) {
  if (core_ == nullptr) return GQ_ERR;
  return core_->ResetResults();
}

int TopicEngine::DiscardResults(int /*a*/, int /*b*/) {
  return ReleaseResults(0);
}

void TopicEngine::SetFlag() {
  flag_ = 1;
}

std::uint16_t TopicEngine::GetStatus() {
  return status_;
}

int TopicEngine::Uninitialize() {
  if (core_ == nullptr) return GQ_ERR;
  const int closed = core_->Close();
  core_.reset();
  initialised_ = false;
  return closed;
}

int TopicEngine::SetOutputCallback(TopicOutputCallback callback, void* user) {
  if (core_ == nullptr) return 0;
  core_->SetOutputCallback(callback, user);
  return 0;
}

const char* TopicEngine::GetVersion() {
  return kTopicEngineVersion;
}
