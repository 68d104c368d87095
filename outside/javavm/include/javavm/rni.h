// The raw native interface that RNI-flavour bridges are written against.
//
// An RNI native receives object pointers and reads instance fields straight
// from the object's bytes:
//
//   position 0: header word | 4: first 32-bit field | 8: next field | ...
//
// at the positions each class declares; an array keeps its length at 4 and
// its elements from 8. A reference field holds the 32-bit reference of the
// object it names (0 for null): RNIObjectOf turns it into the object. What a
// native writes into the fields reaches Java before each call into Java and
// when the native returns; after each call into Java the fields are read
// again.
//
// A native takes the receiver and then one parameter per argument: HObject*
// for references, a 32-bit int for booleans, bytes, chars, shorts and ints.
#pragma once

#include <cstdint>

#define RNI_EXPORT extern "C" __attribute__((visibility("default")))

struct HObject;
using HString = HObject;
using HArray = HObject;

// The 32-bit contents of a reference field.
using RNIReference = std::uint32_t;

// Element types of ArrayAlloc.
inline constexpr int T_CHAR = 5;
inline constexpr int T_BYTE = 8;

// The version every RNI library answers from RNIGetCompatibleVersion.
inline constexpr std::uint32_t kRniCompatibleVersion = 0x20000;

// Positions that every object and array share.
inline constexpr int kRniArrayLengthPosition = 4;
inline constexpr int kRniArrayElementsPosition = 8;

RNI_EXPORT HObject* RNIObjectOf(RNIReference reference);

// Calls a method by name; arguments follow the signature (32-bit values,
// objects as HObject*). A reference result comes back as its HObject*.
RNI_EXPORT std::intptr_t execute_java_dynamic_method(void* env, HObject* object, const char* name,
                                                     const char* signature, ...);
RNI_EXPORT HObject* execute_java_constructor(void* env, const char* classPath, void* classBlock,
                                             const char* signature, ...);
RNI_EXPORT HArray* ArrayAlloc(int type, int count);
RNI_EXPORT int javaStringLength(HString* string);
// UTF-16; valid until the native returns.
RNI_EXPORT const char16_t* javaStringStart(HString* string);
// 8-bit (UTF-8) copy of at most size - 1 bytes, never a part of a character, and a zero.
RNI_EXPORT char* javaString2CString(HString* string, char* buffer, int size);
// 8-bit text: UTF-8 when it is valid UTF-8, else each byte is one character.
RNI_EXPORT HString* makeJavaString(const char* text, int length);
RNI_EXPORT HString* makeJavaStringW(const char16_t* text, int length);
// Raises the exception when the native returns; message may be null.
RNI_EXPORT void SignalError(void* env, const char* classPath, const char* message);

// A frame of references a native holds across calls into the VM.
struct GCFrame {
  void* slots[8];
};
RNI_EXPORT void GCFramePush(GCFrame* frame, void* references, unsigned size);
RNI_EXPORT void GCFramePop(GCFrame* frame);
RNI_EXPORT int GCEnable();
RNI_EXPORT int GCDisable();
