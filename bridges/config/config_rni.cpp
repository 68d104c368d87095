// configrni.dll: nativeGetConfig of Pellucor/JavaWrappers/Config/Config for the RNI flavour,
// calling the object back by name.
#include <cstdint>
#include <cstring>

#include "bridges/java_exception.h"
#include "bridges/outside_library_link.h"
#include "config_service.h"
#include "javavm/rni.h"
#include "platform/module.h"

namespace {

// Keeps a borrowed pointer to the receiver for the length of one native call.
class RniConfigObject final : public ConfigObject {
 public:
  explicit RniConfigObject(HObject* self) : self_(self) {}

  void SetConfiguration(const CollectionSettingsTexts& s) override {
    execute_java_dynamic_method(nullptr, self_, "setConfiguration",
                                "(ZLjava/lang/String;Ljava/lang/String;IIIIIII)V", s.flag,
                                Text(s.rootPath), Text(s.linguisticsPath), s.values[0], s.values[1],
                                s.values[2], s.values[3], s.values[4], s.values[5], s.values[6]);
  }

  void AddCollection(const char* name, const char* description) override {
    execute_java_dynamic_method(nullptr, self_, "addCollection",
                                "(Ljava/lang/String;Ljava/lang/String;)V", Text(name),
                                Text(description));
  }

 private:
  // The length excludes the terminating null. The text must not be null, since strlen reads it at
  // once.
  static HString* Text(const char* text) {
    return makeJavaString(text, static_cast<int>(std::strlen(text)));
  }

  HObject* self_;
};

}  // namespace

extern "C" BOOL DllMain(HMODULE, DWORD reason, void*) {
  return OutsideLibraryModuleEntry(reason);
}

TESSARY_EXPORT void Pellucor_JavaWrappers_Config_Config_nativeGetConfig(HObject* self) {
  // Stands when the receiver is null, so that case raises an exception too.
  HRESULT result = E_INVALIDARG;
  if (self != nullptr) {
    RniConfigObject object(self);
    result = ReadConfiguration(object);
  }
  if (FAILED(result)) {
    // The local owns the message text that c_str() points into, and must last until RniRaise
    // returns.
    const JavaFailure failure = ConfigFailure(result);
    RniRaise(failure.classPath, failure.hasMessage ? failure.message.c_str() : nullptr);
  }
}
