// The topic bridges' hold on one topic engine: the engine is created through the
// component runtime by the class that the mode and language select, and every
// other operation forwards to the engine's slot of the same name.
#pragma once

#include <cstdint>

#include "api/topic_engine.h"
#include "platform/com_ptr.h"

// Create's flags: bit 0 starts the component runtime and creates a new engine;
// without it the engine the client already has is opened again.
inline constexpr int TOPIC_CLIENT_CREATE_ENGINE = 0x1;

// What the client answers without an engine.
inline constexpr std::uint16_t TOPIC_CLIENT_NO_STATUS = 0xFFFF;

// The largest piece ProcessTextChunked hands to the engine in one call.
inline constexpr std::int32_t kTopicTextPiece = 0x7FFF;

// How the client makes an engine; CoCreateInstance unless a test puts its own in its place.
using TopicEngineCreator = HRESULT (*)(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                                       void** out);
void SetTopicEngineCreator(TopicEngineCreator creator);

// The class that Create asks for: modes 6 and 7 have an engine of their own, the others one
// per language.
const CLSID& TopicEngineClassFor(int mode, int language);

// The text of a GQ_ code: its name, then what it means; empty for a code without a text.
const char* GqErrorText(int code);

class TopicEngineClient {
 public:
  TopicEngineClient() = default;
  TopicEngineClient(const TopicEngineClient&) = delete;
  TopicEngineClient& operator=(const TopicEngineClient&) = delete;
  virtual ~TopicEngineClient();

  virtual int Create(int mode, int language, const char* options, int reserved, int ignored,
                     const char* ruleFilePath, int extra, int flags);
  // Feeds `*length` bytes in pieces of at most kTopicTextPiece, each from where the engine
  // stopped; writes the bytes consumed back and answers the last status.
  virtual int ProcessTextChunked(const char* text, std::int32_t* length, int tag);
  virtual int ProcessText(const char* text, int* consumed, int tag);
  virtual int ProcessFile(const char* path, int tag);
  virtual int GetResults(ITopicList** list);
  virtual int SetParameters(const std::int32_t* values, int count);
  virtual int GetParameters(std::int32_t* values, int count, int defaults);
  virtual int SetTextSource(int reserved, ITextSource* source);
  virtual int SetOutputName(const char* name);
  virtual int SetOptions(int flags, void* value);
  virtual int Reserved(int a, int b);
  virtual int ReleaseResults(int ignored);
  virtual int DiscardResults(int a, int b);
  virtual void ReleaseEngine();
  virtual void SetFlag();
  virtual std::uint16_t GetStatus();
  virtual const char* ErrorText(int code);
  virtual int SetOutputCallback(TopicOutputCallback callback, void* user);

  bool HasEngine() const { return static_cast<bool>(engine_); }

 private:
  int CreateEngine(int mode, int language);

  ComPtr<ITopicEngine> engine_;
  bool startedRuntime_ = false;
};
