// topicrni.dll: the natives of Pellucor/JavaWrappers/Gloamwit/WrapperImp for the RNI flavour.
// It reads and writes the object's state fields at their positions, calls the result lists by
// name, and lets the VM collect while the engine works.
#include <cstdint>
#include <cstring>
#include <string>

#include "api/topic_engine.h"
#include "bridges/java_text.h"
#include "javavm/rni.h"
#include "platform/module.h"
#include "topic_service.h"

namespace {

// Field positions in a WrapperImp object.
constexpr int kThreadId1Position = 16;
// The positions are byte offsets, four apart because the fields are 32-bit ints. Nothing compares
// them with the Java class, so adding or reordering fields there means correcting them here, or
// other fields would be overwritten.
constexpr int kThreadId2Position = 20;
constexpr int kThreadId3Position = 24;

// The VM interprets the arguments after the signature by what it says, so their number, order and
// types at the call have to match: index, text, weight, hit count, subtopic count.
constexpr char kAddTopicSignature[] =
    "(ILjava/lang/String;SII)LPellucor/JavaWrappers/Gloamwit/Topic;";
constexpr char kAddSubtopicSignature[] =
    "(ILjava/lang/String;I)LPellucor/JavaWrappers/Gloamwit/Subtopic;";
// Shared by Topic and Subtopic, whose setHitID methods take the same arguments.
constexpr char kSetHitIdSignature[] = "(IS)V";
constexpr char kAddQuerySignature[] = "(ILjava/lang/String;S)V";

// Makes position arithmetic count in bytes; adding 16 to an HObject pointer would move by 16 whole
// objects.
unsigned char* Bytes(HObject* object) {
  return reinterpret_cast<unsigned char*>(object);
}

int PositionOf(WrapperField field) {
  // kResults leaves the switch for the last return, so each path yields a position inside the
  // three state fields.
  switch (field) {
    case WrapperField::kClient:
      return kThreadId1Position;
    case WrapperField::kMode:
      return kThreadId2Position;
    case WrapperField::kResults:
      break;
  }
  return kThreadId3Position;
}

// The dynamic call returns its result as an integer, whatever the Java method's type; this turns
// it back into a reference when the signature ends in an object.
HObject* ObjectResult(std::intptr_t result) {
  return reinterpret_cast<HObject*>(result);
}

// Reads the object through the slot that holds it: where a native lets the VM collect, that
// slot is the one the VM's frame keeps up to date.
class RniWrapperObject final : public WrapperObject {
 public:
  explicit RniWrapperObject(HObject*& self) : self_(self) {}

  std::int32_t Field(WrapperField field) override {
    std::int32_t value = 0;
    // The address is worked out afresh at each access from the slot, so an object the collector
    // has moved is found at its new place. Copying the bytes avoids reading the object through an
    // int pointer.
    std::memcpy(&value, Bytes(self_) + PositionOf(field), sizeof value);
    return value;
  }
  void SetField(WrapperField field, std::int32_t value) override {
    std::memcpy(Bytes(self_) + PositionOf(field), &value, sizeof value);
  }
  // While collection is on, objects may move. A plain copy of an object pointer taken before is
  // then stale, which is why the slot is kept and not its value.
  void AllowCollection(bool allowed) override {
    if (allowed)
      GCEnable();
    else
      GCDisable();
  }

 private:
  HObject*& self_;
};

// The references a native holds across calls into the VM.
struct HeldReferences {
  HObject* self = nullptr;
  HObject* list = nullptr;
  HObject* topic = nullptr;
  HObject* subtopic = nullptr;
};

// Keeps the held references in a frame of the VM for as long as it lives.
class HeldFrame {
 public:
  // Topic and subtopic start as null, so the collector does not meet uninitialised pointers. Both
  // members are ready before the body registers their addresses.
  HeldFrame(HObject* self, HObject* list) : held_{self, list, nullptr, nullptr} {
    GCFramePush(&frame_, &held_, sizeof held_);
  }
  // Frames have to be popped in the reverse order of pushing, which scope lifetime provides, also
  // when an exception leaves the scope.
  ~HeldFrame() { GCFramePop(&frame_); }
  // The VM keeps the addresses of frame_ and held_, so a copy would pop a frame that was never
  // pushed.
  HeldFrame(const HeldFrame&) = delete;
  HeldFrame& operator=(const HeldFrame&) = delete;

  HeldReferences& held() { return held_; }

 private:
  HeldReferences held_;
  GCFrame frame_{};
};

// The latest topic and subtopic are kept in the held frame and not in the sink, because each call
// into Java may run the collector and move them.
class RniMergedTopicSink final : public MergedTopicSink {
 public:
  explicit RniMergedTopicSink(HeldReferences& held) : held_(held) {}

  bool AddTopic(std::int32_t index, const char* text, std::int16_t weight, std::int32_t hitCount,
                std::int32_t subtopicCount) override {
    HString* string = BytesToJava(text);
    if (string == nullptr) return false;
    // The string is not in the frame, so it goes straight into the next VM call with nothing in
    // between that could collect. The list is read from its slot each time.
    held_.topic = ObjectResult(execute_java_dynamic_method(
        nullptr, held_.list, "addTopic", kAddTopicSignature, index, string,
        static_cast<std::int32_t>(weight), hitCount, subtopicCount));
    // Keeps later subtopic hits from reaching a subtopic of the previous topic.
    held_.subtopic = nullptr;
    return true;
  }

  bool AddSubtopic(std::int32_t index, const char* text, std::int32_t hitCount) override {
    HString* string = BytesToJava(text);
    if (string == nullptr) return false;
    // A missing topic also clears the subtopic, so its hits are skipped; the answer stays true.
    held_.subtopic = held_.topic == nullptr ? nullptr
                                            : ObjectResult(execute_java_dynamic_method(
                                                  nullptr, held_.topic, "addSubtopic",
                                                  kAddSubtopicSignature, index, string, hitCount));
    return true;
  }

  void SetSubtopicHit(std::int32_t index, std::int16_t hitId) override {
    if (held_.subtopic != nullptr)
      execute_java_dynamic_method(nullptr, held_.subtopic, "setHitID", kSetHitIdSignature, index,
                                  static_cast<std::int32_t>(hitId));
  }

  void SetTopicHit(std::int32_t index, std::int16_t hitId) override {
    if (held_.topic != nullptr)
      execute_java_dynamic_method(nullptr, held_.topic, "setHitID", kSetHitIdSignature, index,
                                  static_cast<std::int32_t>(hitId));
  }

 private:
  HeldReferences& held_;
};

class RniQuerySink final : public QuerySink {
 public:
  explicit RniQuerySink(HeldReferences& held) : held_(held) {}

  bool AddQuery(std::int32_t index, const char* text, std::int16_t weight) override {
    HString* string = BytesToJava(text);
    if (string == nullptr) return false;
    // The Java method returns nothing, so true says that the string was made and the call issued.
    execute_java_dynamic_method(nullptr, held_.list, "addQuery", kAddQuerySignature, index, string,
                                static_cast<std::int32_t>(weight));
    return true;
  }

 private:
  HeldReferences& held_;
};

// The two processing natives hand the engine the text's low bytes, read before the VM is
// called.
using ProcessText = std::int32_t (*)(WrapperObject& self, const std::string& text,
                                     std::int16_t max);

std::int32_t ProcessJavaText(HObject* self, HString* text, std::int32_t max, ProcessText process) {
  if (self == nullptr) return 0;
  // Pushed before the wrapper object is made, since that object refers to the frame's self slot,
  // and declared outside the lambda so that it outlives everything using it.
  HeldFrame frame(self, nullptr);
  return TopicGuarded<std::int32_t>(0, [&] {
    RniWrapperObject object(frame.held().self);
    // The text reference is not in the frame, so it is converted while the arguments are
    // evaluated, before process can let the VM collect.
    return process(object, JavaToLowBytes(text), static_cast<std::int16_t>(max));
  });
}

// The two list natives fill a Java list through its sink; a null list gets nothing.
template <typename Sink, typename List>
void BuildJavaList(HObject* self, HObject* list, std::int32_t max,
                   void (*build)(WrapperObject& self, List& list, std::int16_t max)) {
  if (self == nullptr || list == nullptr) return;
  HeldFrame frame(self, list);
  TopicGuarded<int>(0, [&] {
    RniWrapperObject object(frame.held().self);
    // The wrapper object and the sink use the same frame, so self, list, topic and subtopic stay
    // current together.
    Sink sink(frame.held());
    build(object, sink, static_cast<std::int16_t>(max));
    return 0;
  });
}

}  // namespace

extern "C" BOOL DllMain(HMODULE, DWORD, void*) {
  // There are no classes to bind: methods are found by name at each call and fields by fixed
  // position.
  return TRUE;
}

TESSARY_EXPORT std::int32_t Pellucor_JavaWrappers_Gloamwit_WrapperImp_initialize(
    HObject* self, std::int32_t mode) {
  // A null receiver is refused before its fields are touched; the processing natives answer 0 in
  // that case, this one GQ_ERR.
  if (self == nullptr) return GQ_ERR;
  return TopicGuarded<std::int32_t>(GQ_NOMEMORY, [&] {
    RniWrapperObject object(self);
    // The mode is a Java byte, so its low 8 bits are taken with their sign.
    return TopicInitialize(object, static_cast<std::int8_t>(mode));
  });
}

TESSARY_EXPORT void Pellucor_JavaWrappers_Gloamwit_WrapperImp_uninitialize(HObject* self) {
  if (self == nullptr) return;
  TopicGuarded<int>(0, [&] {
    RniWrapperObject object(self);
    TopicUninitialize(object);
    return 0;
  });
}

TESSARY_EXPORT std::int32_t Pellucor_JavaWrappers_Gloamwit_WrapperImp_doTopicMerging(
    HObject* self, HString* text, std::int32_t max) {
  return ProcessJavaText(self, text, max, TopicMerging);
}

TESSARY_EXPORT void Pellucor_JavaWrappers_Gloamwit_WrapperImp_buildMergedList(HObject* self,
                                                                              HObject* list,
                                                                              std::int32_t max) {
  BuildJavaList<RniMergedTopicSink>(self, list, max, TopicBuildMergedList);
}

TESSARY_EXPORT std::int32_t Pellucor_JavaWrappers_Gloamwit_WrapperImp_doQueryBuilding(
    HObject* self, HString* text, std::int32_t max) {
  return ProcessJavaText(self, text, max, TopicQueryBuilding);
}

TESSARY_EXPORT void Pellucor_JavaWrappers_Gloamwit_WrapperImp_buildQueryList(HObject* self,
                                                                             HObject* list,
                                                                             std::int32_t count) {
  // count is passed as max and cut to 16 bits in BuildJavaList.
  BuildJavaList<RniQuerySink>(self, list, count, TopicBuildQueryList);
}
