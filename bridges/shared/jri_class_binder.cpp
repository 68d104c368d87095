/*
 * Binds a Java class for JRI callers: Use finds the class, fills in the member identifiers and
 * then takes a global reference, and Unuse undoes this. The global reference doubles as the bound
 * flag, so while it is held Use looks nothing up again.
 */
#include "bridges/jri_class_binder.h"

#include "bridges/java_exception.h"

// The path and the member table are kept by pointer and span, not copied, so both must outlive the
// binder.
JriClassBinder::JriClassBinder(const char* classPath, std::span<const JriMember> members)
    : classPath_(classPath), members_(members), ids_(members.size(), kJriUnboundId) {}

std::int32_t JriClassBinder::LookUp(JRIEnv* env, JRIRef type, const JriMember& member) const {
  const JRIEnvInterface& vm = *env->functions;
  switch (member.kind) {
    case JriMemberKind::kField:
      return vm.GetFieldID(env, type, member.name, member.signature);
    case JriMemberKind::kStaticField:
      return vm.GetStaticFieldID(env, type, member.name, member.signature);
    case JriMemberKind::kMethod:
      return vm.GetMethodID(env, type, member.name, member.signature);
    case JriMemberKind::kStaticMethod:
      return vm.GetStaticMethodID(env, type, member.name, member.signature);
  }
  return kJriUnboundId;
}

JRIRef JriClassBinder::Use(JRIEnv* env) {
  const JRIEnvInterface& vm = *env->functions;
  if (bound()) return vm.GetGlobalRef(env, global_);
  const JRIRef type = vm.FindClass(env, classPath_);
  if (type == 0) {
    JriRaise(env, kClassNotFoundException, classPath_);
    return 0;
  }
  for (std::size_t i = 0; i < members_.size(); ++i) ids_[i] = LookUp(env, type, members_[i]);
  global_ = vm.NewGlobalRef(env, type);
  // The binding call returns the reference from FindClass; later calls return one obtained from
  // global_.
  return type;
}

void JriClassBinder::Unuse(JRIEnv* env) {
  if (!bound()) return;
  // The vector keeps its size, so Id still accepts the same indexes after unbinding.
  for (std::int32_t& id : ids_) id = kJriUnboundId;
  env->functions->DisposeGlobalRef(env, global_);
  global_ = 0;
}
