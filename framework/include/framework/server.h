// What a server module declares, and the entry points the framework gives it.
//
// A server defines `ServedClasses`, the table of its classes:
//
//   std::span<const ServedClass> ServedClasses() {
//     static constexpr ServedClass kClasses[] = {Serve<Detector>(CLSID_Detector)};
//     return kClasses;
//   }
//
// and the framework supplies DllMain and the four exports (ordinals 100 to
// 103, see tessary_server in framework/cmake/tessary_server.cmake):
// DllGetClassObject looks the class up in the table, DllRegisterServer and
// DllUnregisterServer run each class's registry script in table order.
#pragma once

#include <span>

#include "framework/class_factory.h"
#include "platform/module.h"

// Makes a class's factory and asks it for an interface (MakeClassObject).
using ClassObjectMaker = HRESULT (*)(REFIID iid, void** out);

struct ServedClass {
  const CLSID* clsid;
  ClassObjectMaker makeClassObject;
};

// Each server module defines this: its classes, in the order in which they
// are registered and unregistered.
std::span<const ServedClass> ServedClasses();

// A class served by the standard factory, which makes `Object(outer)`.
template <typename Object, HRESULT kNoMemory = E_OUTOFMEMORY>
constexpr ServedClass Serve(const CLSID& clsid) {
  return {&clsid, &MakeClassObject<ObjectFactory<Object, kNoMemory>>};
}

// A class served by a factory of the server's own.
template <typename Factory>
constexpr ServedClass ServeWithFactory(const CLSID& clsid) {
  return {&clsid, &MakeClassObject<Factory>};
}

// The class-object lookup behind DllGetClassObject: CLASS_E_CLASSNOTAVAILABLE
// for a class the server does not serve, E_OUTOFMEMORY when the factory
// cannot be made, else the factory's answer to `iid`.
HRESULT GetComponentClassObject(REFCLSID clsid, REFIID iid, void** out);

// The module's entries. DllMain is not exported: the platform's module glue
// calls it when the module is attached and detached.
extern "C" BOOL DllMain(HMODULE module, DWORD reason, void* reserved);
TESSARY_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out);
TESSARY_EXPORT HRESULT DllCanUnloadNow();
TESSARY_EXPORT HRESULT DllRegisterServer();
TESSARY_EXPORT HRESULT DllUnregisterServer();
