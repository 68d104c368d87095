// Ownership of the compound-file library's objects, which are reference counted GObjects.
#pragma once

#include <gsf/gsf.h>

#include <memory>

struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};

template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// A second owner of `object`.
template <typename T>
GObjectPtr<T> ShareGObject(T* object) {
  g_object_ref(object);
  return GObjectPtr<T>(object);
}
