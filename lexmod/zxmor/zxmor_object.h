// The morphology object that the indexer asks for roots and phonetic keys. It is a client of
// the module's own request entry: it owns one instance block and sends the same requests as
// any other caller, and turns the answers into the records the indexer keeps.
#pragma once

#include <cstdint>
#include <string>

#include "api/morphology.h"
#include "lexmod_api/request.h"
#include "portable_memory.h"

class ZXMor final : public IZXMor {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  std::int32_t Open(const char* directory, std::int32_t language) override;
  std::int32_t GetRoots(const char16_t* word, std::int32_t byteLength, ZXMorRoot* roots,
                        std::int32_t maximum) override;
  std::int32_t PhoneticKey(const char16_t* word, char16_t* key) override;

  // 1 when an open instance was closed, 0 when none was open.
  std::int32_t Close();

  // The object ends only through Release.
  ~ZXMor();

 private:
  bool IsOpen() const { return static_cast<bool>(instance_); }
  LxmRequest NewRequest(std::uint16_t code);
  std::int32_t OpenFile(const std::string& path, std::uint16_t languageCode);

  std::int32_t references_ = 1;
  LxmBytes instance_;
  // The open request names the file through these; they live as long as the instance.
  std::string path_;
  LxmFileName fileName_{};
};

// A new object with a reference count of 1 and nothing open; null without memory.
IZXMor* CreateZXMorObject();
