// The JRI class binding and string conversions over a recording function
// table, and a JRI stub of a real bridge library.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bridges/java_text.h"
#include "bridges/jri_class_binder.h"
#include "platform/module.h"

namespace {

// The fake FindClass gives this ref for "Known/Class" and the fake GetGlobalRef gives it for
// kGlobal, so Use must return the same value whether it has just bound the class or reads it back.
constexpr JRIRef kKnownClass = 7;
constexpr JRIGlobalRef kGlobal = 0x80000001u;

// The VM as far as the binder and the conversions use it.
struct FakeVm {
  std::vector<std::string> lookups;  // member names, in order
  std::vector<std::string> thrown;   // "class: message"
  int globals = 0;
  std::map<JRIRef, std::u16string> strings;
  std::vector<std::u16string> made;
  std::vector<char16_t> array;
  bool arraysFail = false;
};

// The functions below are plain function pointers with no context of their own, so they share this
// one object. SetUp replaces it before each test, which keeps lookups and exceptions from carrying
// over.
FakeVm vm;

// An unknown path gives 0, which is how the binder learns that a class is missing. The 8 reappears
// as the prefix of the recorded exception in the missing-class test.
JRIRef FindClass(JRIEnv*, const char* path) {
  if (std::strcmp(path, "Known/Class") == 0) return kKnownClass;
  if (std::strcmp(path, "java/lang/ClassNotFoundException") == 0) return 8;
  return 0;
}
void ThrowNew(JRIEnv*, JRIRef type, const char* message) {
  // A null message is recorded as text, because adding a null char pointer to a std::string is
  // undefined.
  vm.thrown.push_back(std::to_string(type) + ": " + (message == nullptr ? "(null)" : message));
}
JRIGlobalRef NewGlobalRef(JRIEnv*, JRIRef) {
  ++vm.globals;
  return kGlobal;
}
void DisposeGlobalRef(JRIEnv*, JRIGlobalRef) {
  --vm.globals;
}
JRIRef GetGlobalRef(JRIEnv*, JRIGlobalRef global) {
  return global == kGlobal ? kKnownClass : 0;
}
// The ID is the number of lookups so far, starting at 1. "run" is the third member looked up, so
// it gets 3, which the test reads back through Id(2).
std::int32_t LookUp(const char* name) {
  vm.lookups.emplace_back(name);
  return static_cast<std::int32_t>(vm.lookups.size());
}
JRIMethodID MethodId(JRIEnv*, JRIRef, const char* name, const char*) {
  return LookUp(name);
}
JRIFieldID FieldId(JRIEnv*, JRIRef, const char* name, const char*) {
  return LookUp(name);
}
JRIRef NewString(JRIEnv*, const jchar16* characters, jint length) {
  vm.made.emplace_back(characters, static_cast<std::size_t>(length));
  // Refs start at 101, clear of the class refs 7 and 8 and the array ref 50, and are never 0, so a
  // test can tell a made string from a failure.
  return 100 + static_cast<JRIRef>(vm.made.size());
}
jint GetStringLength(JRIEnv*, JRIRef string) {
  // at() throws for a ref that no test registered, so a conversion has to deal with the null ref
  // before it asks for a length.
  return static_cast<jint>(vm.strings.at(string).size());
}
const jchar16* GetStringChars(JRIEnv*, JRIRef string) {
  return vm.strings.at(string).data();
}
JRIRef NewScalarArray(JRIEnv*, jint length, const char* signature, const void*) {
  if (vm.arraysFail || std::strcmp(signature, "C") != 0) return 0;
  // The elements start as question marks instead of zeros, so a character that a conversion
  // forgets to write shows up in the string made from the array.
  vm.array.assign(static_cast<std::size_t>(length), u'?');
  return 50;
}
void* GetScalarArrayElements(JRIEnv*, JRIRef) {
  return vm.array.data();
}

JRIEnvInterface MakeFunctions() {
  // Value initialization leaves every entry that is not assigned below null. A conversion or
  // binder that starts to use another VM function needs a fake for it here.
  JRIEnvInterface functions{};
  functions.FindClass = FindClass;
  functions.ThrowNew = ThrowNew;
  functions.NewGlobalRef = NewGlobalRef;
  functions.DisposeGlobalRef = DisposeGlobalRef;
  functions.GetGlobalRef = GetGlobalRef;
  functions.GetMethodID = MethodId;
  functions.GetStaticMethodID = MethodId;
  functions.GetFieldID = FieldId;
  functions.GetStaticFieldID = FieldId;
  functions.NewString = NewString;
  functions.GetStringLength = GetStringLength;
  functions.GetStringChars = GetStringChars;
  functions.NewScalarArray = NewScalarArray;
  functions.GetScalarArrayElements = GetScalarArrayElements;
  return functions;
}

// Each test's env keeps a pointer to this table, so it lives at namespace scope and outlasts them
// all.
const JRIEnvInterface kFunctions = MakeFunctions();

// A member's position is the index that Id takes. The tests rely on this order, both for Id(2) and
// for the expected sequence of lookups.
constexpr JriMember kMembers[] = {
    {JriMemberKind::kField, "count", "I"},
    {JriMemberKind::kStaticField, "debug", "Z"},
    {JriMemberKind::kMethod, "run", "()V"},
    {JriMemberKind::kStaticMethod, "<clinit>", "()V"},
};

class JriConventionsTest : public ::testing::Test {
 protected:
  void SetUp() override { vm = FakeVm(); }
  JRIEnv env{&kFunctions};
};

TEST_F(JriConventionsTest, BindsOnceAndAgainAfterUnbinding) {
  JriClassBinder binder("Known/Class", kMembers);
  EXPECT_EQ(binder.Id(0), kJriUnboundId);
  EXPECT_EQ(binder.Use(&env), kKnownClass);
  EXPECT_EQ(binder.Use(&env), kKnownClass);
  // Four names after two calls of Use show that the second call resolved nothing again.
  EXPECT_EQ(vm.lookups, (std::vector<std::string>{"count", "debug", "run", "<clinit>"}));
  EXPECT_EQ(binder.Id(2), 3);
  EXPECT_EQ(vm.globals, 1);

  binder.Unuse(&env);
  EXPECT_FALSE(binder.bound());
  EXPECT_EQ(vm.globals, 0);
  for (std::size_t i = 0; i < std::size(kMembers); ++i) EXPECT_EQ(binder.Id(i), kJriUnboundId);
  // A second Unuse must not dispose the global ref again, or the count would drop to -1.
  binder.Unuse(&env);
  EXPECT_EQ(vm.globals, 0);

  binder.Use(&env);
  // Unbinding forgot the IDs, so this Use looks up all four members again: 4 + 4 = 8.
  EXPECT_EQ(vm.lookups.size(), 8u);
  binder.Unuse(&env);
}

TEST_F(JriConventionsTest, AMissingClassRaisesClassNotFound) {
  JriClassBinder binder("Missing/Class", kMembers);
  EXPECT_EQ(binder.Use(&env), 0u);
  EXPECT_EQ(vm.thrown, (std::vector<std::string>{"8: Missing/Class"}));
  EXPECT_TRUE(vm.lookups.empty());
  EXPECT_FALSE(binder.bound());
}

TEST_F(JriConventionsTest, ConvertsStrings) {
  // U+0141 does not fit in a byte. Its low byte is 0x41, so the low-byte conversion below gives
  // "A" in its place, while the wide one keeps it.
  vm.strings[1] = u"a\u0141z";
  EXPECT_EQ(JavaToWide(&env, 1), u"a\u0141z");
  EXPECT_EQ(JavaToWide(&env, 0), u"");
  EXPECT_EQ(JavaToLowBytes(&env, 1), "aAz");
  EXPECT_EQ(JavaToLowBytes(&env, 0), "");

  EXPECT_NE(BytesToJava(&env, "caf\xE9"), 0u);
  EXPECT_NE(BytesToJava(&env, nullptr), 0u);
  // Each byte becomes one character, so 0xE9 becomes U+00E9, and a null pointer gives an empty
  // string, not a null ref.
  EXPECT_EQ(vm.made, (std::vector<std::u16string>{u"caf\u00E9", u""}));

  vm.arraysFail = true;
  // When the VM cannot supply the character array, the conversion returns 0 and leaves exactly one
  // exception raised.
  EXPECT_EQ(BytesToJava(&env, "x"), 0u);
  EXPECT_EQ(vm.thrown.size(), 1u);
}

// The stub keeps the result in the receiver's slot and returns the slot above it.
TEST_F(JriConventionsTest, AStubReturnsTheNextSlot) {
  HMODULE bridge = LoadLibraryA("morphjri.dll");
  ASSERT_NE(bridge, nullptr);
  using Stub = JRIStackSlot* (*)(JRIStackSlot*, JRIEnv*);
  auto stub = reinterpret_cast<Stub>(GetProcAddress(
      bridge, "Java_Pellucor_JavaWrappers_Morphology_Morphology_nativeGetForms_stub"));
  ASSERT_NE(stub, nullptr);
  // Slot 0 holds the receiver and is overwritten by the result. Slot 1 holds a marker that must
  // survive, since the stub may only write the slot below the one it returns.
  JRIStackSlot stack[2] = {5, 9};
  EXPECT_EQ(stub(stack, &env), stack + 1);
  EXPECT_EQ(stack[0], 0u);  // the class is not bound: no forms
  EXPECT_EQ(stack[1], 9u);
  FreeLibrary(bridge);
}

}  // namespace
