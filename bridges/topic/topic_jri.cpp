// topicjri.dll: the natives of Pellucor/JavaWrappers/Gloamwit/WrapperImp for the JRI flavour.
// initialize binds the five classes; the other natives use the identifiers bound there.
#include <string>

#include "api/topic_engine.h"
#include "bridges/java_text.h"
#include "bridges/jri_class_binder.h"
#include "platform/module.h"
#include "topic_service.h"

namespace {

// Descriptor of a Java string, as the binding tables spell field types.
constexpr char kString[] = "Ljava/lang/String;";

// Each value is the position of the same member in kWrapperMembers: kThreadId1 is 8, and entry 8,
// counted from 0, is nativeThreadID1. Adding or moving an entry in one means doing the same in the
// other, or Id would be asked for the wrong field.
enum WrapperMember : std::size_t {
  kCounter,
  kId,
  kLanguage,
  kModeField,
  kNumOfResults,
  kQuery,
  kKeytopicList,
  kQueryListField,
  kThreadId1,
  kThreadId2,
  kThreadId3,
  kThreadId4,
  kAvailable,
  kDebug,
};

// Names and descriptors have to match the Java class exactly: "(B)V" takes a byte and returns
// nothing, "[" marks an array. The natives look up the ids of nativeThreadID1 to nativeThreadID3
// from this table. The methods come after the fields and have no enumerators.
constexpr JriMember kWrapperMembers[] = {
    {JriMemberKind::kStaticField, "counter", "I"},
    {JriMemberKind::kField, "ID", "I"},
    {JriMemberKind::kField, "language", "[Ljava/lang/String;"},
    {JriMemberKind::kField, "mode", "B"},
    {JriMemberKind::kField, "numOfResults", "S"},
    {JriMemberKind::kField, "query", kString},
    {JriMemberKind::kField, "keytopicList", "LPellucor/JavaWrappers/Gloamwit/KeytopicList;"},
    {JriMemberKind::kField, "queryList", "LPellucor/JavaWrappers/Gloamwit/QueryList;"},
    {JriMemberKind::kField, "nativeThreadID1", "I"},
    {JriMemberKind::kField, "nativeThreadID2", "I"},
    {JriMemberKind::kField, "nativeThreadID3", "I"},
    {JriMemberKind::kField, "nativeThreadID4", "I"},
    {JriMemberKind::kStaticField, "available", "Z"},
    {JriMemberKind::kStaticField, "DEBUG", "Z"},
    {JriMemberKind::kStaticMethod, "isAvailable", "()Z"},
    {JriMemberKind::kMethod, "<init>", "(B)V"},
    {JriMemberKind::kMethod, "topicMerging",
     "(Ljava/lang/String;S)LPellucor/JavaWrappers/Gloamwit/MergedTopicList;"},
    {JriMemberKind::kMethod, "queryBuilding",
     "(Ljava/lang/String;S)LPellucor/JavaWrappers/Gloamwit/QueryList;"},
    {JriMemberKind::kMethod, "finalize", "()V"},
    {JriMemberKind::kMethod, "initialize", "(B)I"},
    {JriMemberKind::kMethod, "uninitialize", "()V"},
    {JriMemberKind::kMethod, "doTopicMerging", "(Ljava/lang/String;S)I"},
    {JriMemberKind::kMethod, "buildMergedList",
     "(LPellucor/JavaWrappers/Gloamwit/MergedTopicList;S)V"},
    {JriMemberKind::kMethod, "doQueryBuilding", "(Ljava/lang/String;S)I"},
    {JriMemberKind::kMethod, "buildQueryList", "(LPellucor/JavaWrappers/Gloamwit/QueryList;S)V"},
    {JriMemberKind::kStaticMethod, "<clinit>", "()V"},
};

// Positions of the first three entries of kTopicMembers, which therefore have to stay first and in
// this order.
enum TopicMember : std::size_t { kSetTopic, kTopicSetHitId, kTopicAddSubtopic };

constexpr JriMember kTopicMembers[] = {
    {JriMemberKind::kMethod, "setTopic", "(Ljava/lang/String;SII)V"},
    {JriMemberKind::kMethod, "setHitID", "(IS)V"},
    {JriMemberKind::kMethod, "addSubtopic",
     "(ILjava/lang/String;I)LPellucor/JavaWrappers/Gloamwit/Subtopic;"},
    {JriMemberKind::kMethod, "getTopic", "()Ljava/lang/String;"},
    {JriMemberKind::kMethod, "getWeight", "()S"},
    {JriMemberKind::kMethod, "getHits", "()[S"},
    {JriMemberKind::kMethod, "getSubtopics", "()[LPellucor/JavaWrappers/Gloamwit/Subtopic;"},
    {JriMemberKind::kMethod, "getHitCount", "()I"},
    {JriMemberKind::kMethod, "getSubtopicCount", "()I"},
};

// Positions in kSubtopicMembers. setHitID is at 1 here and at 1 in kTopicMembers, yet the two are
// different Java methods, so kSubtopicSetHitId belongs with subtopicClass and kTopicSetHitId with
// topicClass.
enum SubtopicMember : std::size_t { kSetSubtopic, kSubtopicSetHitId };

constexpr JriMember kSubtopicMembers[] = {
    {JriMemberKind::kMethod, "setSubtopic", "(Ljava/lang/String;I)V"},
    {JriMemberKind::kMethod, "setHitID", "(IS)V"},
    {JriMemberKind::kMethod, "toString", "()Ljava/lang/String;"},
    {JriMemberKind::kMethod, "getHits", "()[S"},
    {JriMemberKind::kMethod, "getHitCount", "()I"},
    {JriMemberKind::kMethod, "getSubtopic", "()Ljava/lang/String;"},
};

// Positions in kMergedListMembers; addTopic has to stay the second entry.
enum MergedListMember : std::size_t { kCreateTopicArray, kAddTopic };

// The arguments of addTopic are, in order, index, text, weight as a short, hit count and subtopic
// count. The call in JriMergedTopicSink::AddTopic passes them in this order.
constexpr JriMember kMergedListMembers[] = {
    {JriMemberKind::kMethod, "createTopicArray", "(I)V"},
    {JriMemberKind::kMethod, "addTopic",
     "(ILjava/lang/String;SII)LPellucor/JavaWrappers/Gloamwit/Topic;"},
    {JriMemberKind::kMethod, "getTopicArray", "()[LPellucor/JavaWrappers/Gloamwit/Topic;"},
    {JriMemberKind::kMethod, "addSubtopic",
     "(IILjava/lang/String;I)LPellucor/JavaWrappers/Gloamwit/Subtopic;"},
};

// Position in kQueryListMembers, where addQuery has to stay first.
enum QueryListMember : std::size_t { kAddQuery };

constexpr JriMember kQueryListMembers[] = {
    {JriMemberKind::kMethod, "addQuery", "(ILjava/lang/String;S)V"},
    {JriMemberKind::kMethod, "createQueryArray", "(I)V"},
    {JriMemberKind::kMethod, "getQueryArray", "()[LPellucor/JavaWrappers/Gloamwit/Query;"},
};

// The five binders are shared by all natives in the library and keep their state between calls,
// which is why initialize can bind once for the processing and list natives that come later.
JriClassBinder wrapperClass("Pellucor/JavaWrappers/Gloamwit/WrapperImp", kWrapperMembers);
JriClassBinder topicClass("Pellucor/JavaWrappers/Gloamwit/Topic", kTopicMembers);
JriClassBinder subtopicClass("Pellucor/JavaWrappers/Gloamwit/Subtopic", kSubtopicMembers);
JriClassBinder queryListClass("Pellucor/JavaWrappers/Gloamwit/QueryList", kQueryListMembers);
JriClassBinder mergedListClass("Pellucor/JavaWrappers/Gloamwit/MergedTopicList",
                               kMergedListMembers);

// Stops at the first class that fails. Binders handled before it are not undone, so after a
// failure some may be bound and others not; AllBound covers that case.
bool BindAll(JRIEnv* env) {
  for (JriClassBinder* binder :
       {&wrapperClass, &topicClass, &subtopicClass, &queryListClass, &mergedListClass}) {
    if (binder->Use(env) == 0) return false;
  }
  return true;
}

// The other natives test this before they touch an id. It asks for all five classes even where a
// native needs fewer, so a partly failed initialize leaves them all inactive: they return 0 or do
// nothing.
bool AllBound() {
  return wrapperClass.bound() && topicClass.bound() && subtopicClass.bound() &&
         queryListClass.bound() && mergedListClass.bound();
}

// Lets the topic service read and write its state in the Java object. That state outlives a native
// call because it sits in the object's int fields; this adapter is made anew for each call from
// the environment and reference the call was given.
class JriWrapperObject final : public WrapperObject {
 public:
  JriWrapperObject(JRIEnv* env, JRIRef self) : env_(env), self_(self) {}

  std::int32_t Field(WrapperField field) override {
    return env_->functions->GetFieldInt(env_, self_, wrapperClass.Id(IdOf(field)));
  }
  void SetField(WrapperField field, std::int32_t value) override {
    env_->functions->SetFieldInt(env_, self_, wrapperClass.Id(IdOf(field)), value);
  }
  // Nothing to switch: the object is reached through a JRIRef and the VM's functions, not through
  // a direct pointer into it.
  void AllowCollection(bool) override {}

 private:
  static WrapperMember IdOf(WrapperField field) {
    // The Java fields are named after thread ids, but the first three serve as the wrapper's
    // client, mode and results. kResults leaves the switch for the final return, so the function
    // has an answer on every path.
    switch (field) {
      case WrapperField::kClient:
        return kThreadId1;
      case WrapperField::kMode:
        return kThreadId2;
      case WrapperField::kResults:
        break;
    }
    return kThreadId3;
  }

  JRIEnv* env_;
  JRIRef self_;
};

// Remembers the topic and subtopic added last, because hits come without saying whose they are. A
// topic has to be added before its subtopics and hits, and a subtopic before its own hits. Topic
// hits may still follow the subtopics, since AddSubtopic leaves topic_ alone.
class JriMergedTopicSink final : public MergedTopicSink {
 public:
  JriMergedTopicSink(JRIEnv* env, JRIRef list) : env_(env), vm_(*env->functions), list_(list) {}

  bool AddTopic(std::int32_t index, const char* text, std::int16_t weight, std::int32_t hitCount,
                std::int32_t subtopicCount) override {
    const JRIRef string = BytesToJava(env_, text);
    // False means that the string could not be made. topic_ then still refers to the previous
    // topic, so a caller that went on would add subtopics and hits to that one.
    if (string == 0) return false;
    // If the Java method gives back no topic, topic_ becomes 0 and the answer is still true; the
    // calls for this topic's parts then do nothing.
    topic_ = vm_.CallMethod(env_, list_, mergedListClass.Id(kAddTopic), index, string,
                            static_cast<jint>(weight), hitCount, subtopicCount);
    // Without this, a subtopic hit arriving before the new topic's first subtopic would go to a
    // subtopic of the previous topic.
    subtopic_ = 0;
    return true;
  }

  bool AddSubtopic(std::int32_t index, const char* text, std::int32_t hitCount) override {
    const JRIRef string = BytesToJava(env_, text);
    if (string == 0) return false;
    // With no topic there is nothing to call, but the subtopic is cleared as well, so its hits are
    // skipped instead of reaching an older subtopic.
    subtopic_ = topic_ == 0 ? 0
                            : vm_.CallMethod(env_, topic_, topicClass.Id(kTopicAddSubtopic), index,
                                             string, hitCount);
    return true;
  }

  void SetSubtopicHit(std::int32_t index, std::int16_t hitId) override {
    // Hits for a subtopic that Java did not return are dropped silently; the method has no result
    // to report it with.
    if (subtopic_ != 0)
      vm_.CallMethod(env_, subtopic_, subtopicClass.Id(kSubtopicSetHitId), index,
                     static_cast<jint>(hitId));
  }

  void SetTopicHit(std::int32_t index, std::int16_t hitId) override {
    if (topic_ != 0)
      vm_.CallMethod(env_, topic_, topicClass.Id(kTopicSetHitId), index, static_cast<jint>(hitId));
  }

 private:
  JRIEnv* env_;
  const JRIEnvInterface& vm_;
  JRIRef list_;
  JRIRef topic_ = 0;
  JRIRef subtopic_ = 0;
};

// Queries have no parts, so unlike the topic sink this one remembers nothing between calls.
class JriQuerySink final : public QuerySink {
 public:
  JriQuerySink(JRIEnv* env, JRIRef list) : env_(env), list_(list) {}

  bool AddQuery(std::int32_t index, const char* text, std::int16_t weight) override {
    const JRIRef string = BytesToJava(env_, text);
    // Checked before the Java call, so a failed conversion adds no entry for this index. What
    // addQuery itself does is not reflected in the result.
    if (string == 0) return false;
    env_->functions->CallMethod(env_, list_, queryListClass.Id(kAddQuery), index, string,
                                static_cast<jint>(weight));
    return true;
  }

 private:
  JRIEnv* env_;
  JRIRef list_;
};

// The two processing natives hand the engine the text's low bytes.
using ProcessText = std::int32_t (*)(WrapperObject& self, const std::string& text,
                                     std::int16_t max);

jint ProcessJavaText(JRIEnv* env, JRIRef self, JRIRef text, jint max, ProcessText process) {
  // Without the bound ids the wrapper's state cannot be read, so the answer is 0 and the text is
  // not converted.
  if (!AllBound()) return 0;
  return TopicGuarded<jint>(0, [&] {
    JriWrapperObject object(env, self);
    // Java declares max as a short, so a value coming from there survives the cast; a direct
    // caller's 70000 would become 4464. The converted text is a temporary that lives until process
    // returns.
    return process(object, JavaToLowBytes(env, text), static_cast<std::int16_t>(max));
  });
}

// The two list natives fill a Java list through its sink; a null list gets nothing.
template <typename Sink, typename List>
void BuildJavaList(JRIEnv* env, JRIRef self, JRIRef list, jint max,
                   void (*build)(WrapperObject& self, List& list, std::int16_t max)) {
  // The caller names Sink, while List, the interface that the build function expects, is deduced
  // from the function pointer. The sink has to derive from it to be passed on.
  if (!AllBound() || list == 0) return;
  TopicGuarded<int>(0, [&] {
    JriWrapperObject object(env, self);
    Sink sink(env, list);
    build(object, sink, static_cast<std::int16_t>(max));
    return 0;
  });
}

}  // namespace

extern "C" BOOL DllMain(HMODULE, DWORD, void*) {
  // Binding cannot happen here, because it needs a JRIEnv and the loader supplies none; it waits
  // for the use export or initialize.
  return TRUE;
}

TESSARY_EXPORT JRIRef use_Pellucor_JavaWrappers_Gloamwit_WrapperImp(JRIEnv* env) {
  // Binds the wrapper class alone. The natives stay inactive until the other four are bound too,
  // normally by initialize.
  return wrapperClass.Use(env);
}
// initialize binds Topic and Subtopic for the wrapper's build calls, so they go with it.
TESSARY_EXPORT void unuse_Pellucor_JavaWrappers_Gloamwit_WrapperImp(JRIEnv* env) {
  // The binders of the two list classes are left as they are here.
  wrapperClass.Unuse(env);
  topicClass.Unuse(env);
  subtopicClass.Unuse(env);
}
JRI_CLASS_EXPORTS(Pellucor_JavaWrappers_Gloamwit_Topic, topicClass)
JRI_CLASS_EXPORTS(Pellucor_JavaWrappers_Gloamwit_Subtopic, subtopicClass)
JRI_CLASS_EXPORTS(Pellucor_JavaWrappers_Gloamwit_MergedTopicList, mergedListClass)
JRI_CLASS_EXPORTS(Pellucor_JavaWrappers_Gloamwit_QueryList, queryListClass)

// A class that cannot be bound has raised java/lang/ClassNotFoundException; no engine is made.
TESSARY_EXPORT jint native_Pellucor_JavaWrappers_Gloamwit_WrapperImp_initialize(JRIEnv* env,
                                                                                JRIRef self,
                                                                                jint mode) {
  // Binding comes first because JriWrapperObject needs the field ids as soon as TopicInitialize
  // reads or stores state. A failure is GQ_ERR here, whereas the processing natives answer 0 when
  // classes are not bound.
  if (!BindAll(env)) return GQ_ERR;
  return TopicGuarded<jint>(GQ_NOMEMORY, [&] {
    JriWrapperObject object(env, self);
    // The Java parameter is a byte, so the low 8 bits are taken as a signed value: 6 stays 6, and
    // 200 would become -56.
    return TopicInitialize(object, static_cast<std::int8_t>(mode));
  });
}

TESSARY_EXPORT void native_Pellucor_JavaWrappers_Gloamwit_WrapperImp_uninitialize(JRIEnv* env,
                                                                                  JRIRef self) {
  // Without the field ids the client kept in the object cannot be found, so the call leaves the
  // object untouched.
  if (!AllBound()) return;
  TopicGuarded<int>(0, [&] {
    JriWrapperObject object(env, self);
    TopicUninitialize(object);
    return 0;
  });
}

TESSARY_EXPORT jint native_Pellucor_JavaWrappers_Gloamwit_WrapperImp_doTopicMerging(JRIEnv* env,
                                                                                    JRIRef self,
                                                                                    JRIRef text,
                                                                                    jint max) {
  // TopicMerging fits the ProcessText pointer type, so this native differs from doQueryBuilding in
  // that one argument.
  return ProcessJavaText(env, self, text, max, TopicMerging);
}

TESSARY_EXPORT void native_Pellucor_JavaWrappers_Gloamwit_WrapperImp_buildMergedList(JRIEnv* env,
                                                                                     JRIRef self,
                                                                                     JRIRef list,
                                                                                     jint max) {
  // The sink type is written out because it appears in no parameter and could not be deduced.
  BuildJavaList<JriMergedTopicSink>(env, self, list, max, TopicBuildMergedList);
}

TESSARY_EXPORT jint native_Pellucor_JavaWrappers_Gloamwit_WrapperImp_doQueryBuilding(JRIEnv* env,
                                                                                     JRIRef self,
                                                                                     JRIRef text,
                                                                                     jint max) {
  return ProcessJavaText(env, self, text, max, TopicQueryBuilding);
}

TESSARY_EXPORT void native_Pellucor_JavaWrappers_Gloamwit_WrapperImp_buildQueryList(JRIEnv* env,
                                                                                    JRIRef self,
                                                                                    JRIRef list,
                                                                                    jint count) {
  // count takes the place of max and is cut to 16 bits in the same way.
  BuildJavaList<JriQuerySink>(env, self, list, count, TopicBuildQueryList);
}

// The stubs: the operand stack holds the receiver and then the arguments; an int result
// replaces the receiver.
TESSARY_EXPORT JRIStackSlot* Java_Pellucor_JavaWrappers_Gloamwit_WrapperImp_initialize_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  // Slot 0 is the receiver and slot 1 the mode. The result overwrites slot 0, and the returned
  // pointer stands just past it, so two slots go in and one remains.
  stack[0] = static_cast<JRIStackSlot>(native_Pellucor_JavaWrappers_Gloamwit_WrapperImp_initialize(
      env, stack[0], static_cast<jint>(stack[1])));
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_Pellucor_JavaWrappers_Gloamwit_WrapperImp_uninitialize_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  native_Pellucor_JavaWrappers_Gloamwit_WrapperImp_uninitialize(env, stack[0]);
  // A void method leaves nothing behind: the stack ends where the receiver was.
  return stack;
}

TESSARY_EXPORT JRIStackSlot* Java_Pellucor_JavaWrappers_Gloamwit_WrapperImp_doTopicMerging_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  // Slots 0 to 2 hold the receiver, the text and max. They are read for the call before its result
  // replaces the receiver.
  stack[0] =
      static_cast<JRIStackSlot>(native_Pellucor_JavaWrappers_Gloamwit_WrapperImp_doTopicMerging(
          env, stack[0], stack[1], static_cast<jint>(stack[2])));
  // One slot past the start, so the VM finds the int result on top and the text and max are gone.
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_Pellucor_JavaWrappers_Gloamwit_WrapperImp_buildMergedList_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  native_Pellucor_JavaWrappers_Gloamwit_WrapperImp_buildMergedList(env, stack[0], stack[1],
                                                                   static_cast<jint>(stack[2]));
  // Returning the start drops the receiver, the list and max together.
  return stack;
}

TESSARY_EXPORT JRIStackSlot* Java_Pellucor_JavaWrappers_Gloamwit_WrapperImp_doQueryBuilding_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  stack[0] =
      static_cast<JRIStackSlot>(native_Pellucor_JavaWrappers_Gloamwit_WrapperImp_doQueryBuilding(
          env, stack[0], stack[1], static_cast<jint>(stack[2])));
  // As for doTopicMerging, three slots are taken and the int result is left.
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_Pellucor_JavaWrappers_Gloamwit_WrapperImp_buildQueryList_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  native_Pellucor_JavaWrappers_Gloamwit_WrapperImp_buildQueryList(env, stack[0], stack[1],
                                                                  static_cast<jint>(stack[2]));
  // All three argument slots are dropped, since there is no result.
  return stack;
}
