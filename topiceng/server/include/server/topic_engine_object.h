// The topic engine as a component object: the slots of ITopicEngine, each forwarding to the
// engine core that Initialize builds and opens.
#pragma once

#include <cstdint>
#include <memory>

#include "api/topic_engine.h"
#include "framework/com_class.h"
#include "server/engine_core.h"

// The text that GetVersion and the module's GetGQVersion hand out, one pointer for both.
extern const char* const kTopicEngineVersion;

class TopicEngine final : public ComClass<TopicEngine, Exposes<ITopicEngine, IID_ITopicEngine>> {
 public:
  explicit TopicEngine(IUnknown* outer) : ComClass(outer) {}
  ~TopicEngine();

  void Destroy(int freeMemory) override;
  int Initialize(int mode, int language, const char* options, int reserved,
                 const char* ruleFilePath, int extra) override;
  int ProcessText(const char* text, int* consumed, int tag) override;
  int ProcessFile(const char* path, int tag) override;
  int GetResults(ITopicList** list) override;
  int SetParameters(const std::int32_t* values, int count) override;
  int GetParameters(std::int32_t* values, int count, int defaults) override;
  int SetTextSource(int reserved, ITextSource* source) override;
  int SetOutputName(const char* name) override;
  int SetOptions(int flags, void* value) override;
  int Reserved(int a, int b) override;
  int ReleaseResults(int reserved) override;
  int DiscardResults(int a, int b) override;
  void SetFlag() override;
  std::uint16_t GetStatus() override;
  int Uninitialize() override;
  int SetOutputCallback(TopicOutputCallback callback, void* user) override;
  const char* GetVersion() override;

 private:
  int ReadAndProcessFile(ITextSource& source, int tag);

  std::uint32_t flag_ = 0;    // set by SetFlag, cleared by Initialize; nothing reads it
  std::uint16_t status_ = 0;  // GetStatus; cleared by ProcessFile
  std::int32_t mode_ = 0;
  std::int32_t language_ = 0;
  bool initialised_ = false;  // also after an open that failed, so that its state is freed
  std::unique_ptr<EngineCore> core_;
};
