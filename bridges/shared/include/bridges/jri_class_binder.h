// The binding of one Java class in a JRI library: the class's global
// reference while bound, and one identifier per member, looked up once when
// the class is bound and -1 while it is not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "javavm/jri.h"
#include "platform/module.h"

enum class JriMemberKind { kField, kStaticField, kMethod, kStaticMethod };

struct JriMember {
  JriMemberKind kind;
  const char* name;
  const char* signature;
};

class JriClassBinder {
 public:
  JriClassBinder(const char* classPath, std::span<const JriMember> members);

  // The class, binding it first when it is not bound; null (with
  // java/lang/ClassNotFoundException raised) when the VM has no such class.
  JRIRef Use(JRIEnv* env);
  void Unuse(JRIEnv* env);

  bool bound() const { return global_ != 0; }
  // The identifier of members[index], -1 while unbound.
  std::int32_t Id(std::size_t index) const { return ids_[index]; }

 private:
  std::int32_t LookUp(JRIEnv* env, JRIRef type, const JriMember& member) const;

  const char* classPath_;
  std::span<const JriMember> members_;
  JRIGlobalRef global_ = 0;
  std::vector<std::int32_t> ids_;
};

// The two exports through which the VM binds and unbinds one class of a JRI library:
// use_PATH answers the class, binding it first, and unuse_PATH unbinds it. PATH is the class
// path with "/" written as "_", as the VM forms the names.
#define JRI_CLASS_EXPORTS(path, binder)           \
  TESSARY_EXPORT JRIRef use_##path(JRIEnv* env) { \
    return (binder).Use(env);                     \
  }                                               \
  TESSARY_EXPORT void unuse_##path(JRIEnv* env) { \
    (binder).Unuse(env);                          \
  }
