// The itembag server: it serves the data item alone.
#include "api/class_ids.h"
#include "data_item.h"
#include "framework/server.h"

std::span<const ServedClass> ServedClasses() {
  static constexpr ServedClass kClasses[] = {Serve<DataItem>(CLSID_DataItem)};
  return kClasses;
}
