// The detect component as a host meets it: typesniff.dll registers itself into an empty
// registry, is created by class identifier and by ProgID, classifies documents, unloads once
// nothing of it is held, and leaves the registry as it found it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "api/class_ids.h"
#include "api/detect.h"
#include "platform/com.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "platform/stream.h"
#include "testing/module_entry.h"
#include "testing/temporary_registry.h"

namespace {

// An interface reference released when the test leaves its scope.
template <typename T>
struct Held {
  // Null means nothing is held, and Reset returns to that state, so releasing early and then
  // leaving the scope gives up the reference once.
  T* pointer = nullptr;
  ~Held() { Reset(); }
  void Reset() {
    if (pointer != nullptr) pointer->Release();
    pointer = nullptr;
  }
  // The callee writes straight into the pointer and nothing held before is released, so call this
  // only while the holder is empty.
  void** Out() { return reinterpret_cast<void**>(&pointer); }
  T* operator->() const { return pointer; }
};

std::string DetectModulePath() {
  return ModuleFolder() + "typesniff.dll";
}

HRESULT CallServerEntry(const char* name) {
  return CallModuleEntry(DetectModulePath(), name);
}

// A stream over a copy of the bytes, freed with the stream.
Held<IStream> StreamOver(const std::vector<BYTE>& bytes) {
  // The write leaves the stream's pointer behind the last byte. A caller that wants to read from
  // the start must seek there first, as the ReadByte check does.
  Held<IStream> stream;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream.pointer), S_OK);
  if (!bytes.empty()) {
    ULONG written = 0;
    EXPECT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
  }
  return stream;
}

// A literal converts to a string_view only up to its first zero byte, so samples that contain
// zeros are given as byte lists instead.
std::vector<BYTE> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// The result is kept beside the format because success has more than one code: 0x00040000,
// expected for the empty document, has its top bit clear and so isn't a failure, but it isn't S_OK
// either.
struct DocumentCase {
  const char* name;
  std::vector<BYTE> bytes;
  HRESULT result;
  FormatType format;
};

std::vector<DocumentCase> Documents() {
  // Only the first 8 of the 512 bytes are set, so the signature alone has to decide the format.
  std::vector<BYTE> compound(512, 0);
  const BYTE compoundMagic[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(compound.data(), compoundMagic, sizeof compoundMagic);
  std::vector<BYTE> protectedKvz = {0xFF, 'K', 'V', 'Z', 0, 0, 0, 0, 1, 10, 0, 1, 1, 0};
  std::vector<BYTE> letters(300, 'x');
  // A single control byte among 300 letters is what makes this sample binary.
  letters[100] = 0x01;
  return {
      {"empty", {}, 0x00040000, 252},
      {"abc", Bytes("abc"), S_OK, 0x00000001},
      {"rtf", Bytes("{\\rtf1\\ansi Hello}"), S_OK, 0x0000000D},
      {"html", Bytes("<html><head><title>x</title></head></html>"), S_OK, 0x00000011},
      {"unicode beats html", Bytes("\xFF\xFE<html>"), S_OK, 0x0000001A},
      {"png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D}, S_OK, 0x6000001F},
      {"compound file", compound, S_OK, 0x10000000},
      {"protected prefix document", protectedKvz, S_OK, 0xC0000003},
      {"pdf", Bytes("%PDF-1.3\n"), S_OK, 0x0000003B},
      {"binary letters", letters, S_OK, 0x400000FB},
  };
}

void ExpectDocumentsDetected(IDetect* detect) {
  for (const DocumentCase& document : Documents()) {
    SCOPED_TRACE(document.name);
    Held<IStream> stream = StreamOver(document.bytes);
    // A value that none of the samples expects, so the detector must store a format each time,
    // also for the empty document.
    FormatType format = 0xDEADBEEF;
    EXPECT_EQ(detect->DetectFormat(stream.pointer, &format), document.result);
    EXPECT_EQ(format, document.format);
  }
}

TEST(DetectModule, RegistersServesUnloadsAndUnregisters) {
  TemporaryRegistry registry;
  // Taken before registration and compared at the end, so a key that unregistering leaves behind
  // shows up as a difference.
  const std::string before = RegistrySnapshot();
  ASSERT_EQ(CallServerEntry("DllRegisterServer"), S_OK);
  EXPECT_NE(RegistrySnapshot(), before);
  // Calling an entry must not leave the module loaded, or the later check that creating an object
  // loads it would prove nothing.
  ASSERT_FALSE(IsModuleLoaded(DetectModulePath()));

  {
    // The inner scope ends the life of the objects before the module is expected to unload.
    Held<IDetect> byClass;
    ASSERT_EQ(
        CoCreateInstance(CLSID_Detector, nullptr, CLSCTX_INPROC_SERVER, IID_IDetect, byClass.Out()),
        S_OK);
    EXPECT_TRUE(IsModuleLoaded(DetectModulePath()));
    ExpectDocumentsDetected(byClass.pointer);

    CLSID fromProgId{};
    ASSERT_EQ(CLSIDFromProgID(u"ZXDetect20", &fromProgId), S_OK);
    EXPECT_EQ(fromProgId, CLSID_Detector);
    Held<IDetect> byProgId;
    ASSERT_EQ(
        CoCreateInstance(fromProgId, nullptr, CLSCTX_INPROC_SERVER, IID_IDetect, byProgId.Out()),
        S_OK);
    ExpectDocumentsDetected(byProgId.pointer);

    LanguageId language = -1;
    EXPECT_EQ(byProgId->LanguageFromCode("pr", &language), S_OK);
    EXPECT_EQ(language, LANGUAGE_PORTUGUESE);

    // While an object lives the module stays.
    byClass.Reset();
    CoFreeUnusedLibraries();
    EXPECT_TRUE(IsModuleLoaded(DetectModulePath()));
  }
  // Both objects are gone now, so the same call has to unload it.
  CoFreeUnusedLibraries();
  EXPECT_FALSE(IsModuleLoaded(DetectModulePath()));

  ASSERT_EQ(CallServerEntry("DllUnregisterServer"), S_OK);
  EXPECT_EQ(RegistrySnapshot(), before);
}

TEST(DetectModule, DetectorSlotsThroughTheModule) {
  TemporaryRegistry registry;
  ASSERT_EQ(CallServerEntry("DllRegisterServer"), S_OK);
  {
    // Held in a block of its own so that the object and streams are released before the libraries
    // are freed and the server is unregistered.
    Held<IDetect> detect;
    ASSERT_EQ(
        CoCreateInstance(CLSID_Detector, nullptr, CLSCTX_INPROC_SERVER, IID_IDetect, detect.Out()),
        S_OK);

    // The object answers IUnknown and IDetect, nothing else.
    Held<IUnknown> unknown;
    EXPECT_EQ(detect->QueryInterface(IID_IUnknown, unknown.Out()), S_OK);
    Held<IUnknown> other;
    EXPECT_EQ(detect->QueryInterface(IID_IClassFactory, other.Out()), E_NOINTERFACE);
    EXPECT_EQ(other.pointer, nullptr);

    Held<IStream> stream = StreamOver(Bytes("z"));
    // StreamOver left the pointer at 1, behind the only byte.
    ASSERT_EQ(stream->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
    BYTE byte = 0xAA;
    EXPECT_EQ(detect->ReadByte(stream.pointer, &byte), S_OK);
    EXPECT_EQ(byte, 'z');
    // At the end of the stream ReadByte answers 1, which is S_FALSE, and clears the byte, so the
    // "z" from the call before can't be taken for new data.
    EXPECT_EQ(detect->ReadByte(stream.pointer, &byte), 1);
    EXPECT_EQ(byte, 0);

    LanguageId language = -1;
    // Text without a verdict is a success with S_FALSE and stores 0. A null text below is an error
    // and leaves the caller's value alone, which the 7 makes visible.
    EXPECT_EQ(detect->DetectLanguageW(u"", &language), S_FALSE);
    EXPECT_EQ(language, 0);
    language = 7;
    EXPECT_EQ(detect->DetectLanguageA(nullptr, &language), E_INVALIDARG);
    EXPECT_EQ(language, 7);
    // Two words are too little to decide on, so the 7 is replaced by 0; the long English text
    // after it is enough.
    EXPECT_EQ(detect->DetectLanguageA("two words", &language), S_FALSE);
    EXPECT_EQ(language, 0);
    const char* english =
        "The quick brown fox jumps over the lazy dog while the children are playing in the "
        "garden and their parents are watching them from the house, talking about the weather "
        "and the news of the day.";
    EXPECT_EQ(detect->DetectLanguageA(english, &language), S_OK);
    EXPECT_EQ(language, LANGUAGE_ENGLISH);

    // ESC $ B is the ISO-2022-JP sequence that switches to the two-byte Japanese set, and it is
    // the only sign of an encoding in this sample.
    Held<IStream> jis = StreamOver(Bytes("abc\x1B$Bxyz"));
    JapaneseEncoding encoding = 0;
    EXPECT_EQ(detect->DetectEncoding(jis.pointer, &encoding), S_OK);
    EXPECT_EQ(encoding, JENC_JIS);
  }
  CoFreeUnusedLibraries();
  EXPECT_EQ(CallServerEntry("DllUnregisterServer"), S_OK);
}

TEST(DetectModule, DamagedRegistryGivesAnError) {
  TemporaryRegistry registry;
  // With content that can't be parsed, lookups by class and by ProgID must fail, and registering
  // must report an error too.
  registry.Overwrite("this is not a registry\n\x01\x02\x03");
  Held<IDetect> detect;
  EXPECT_TRUE(FAILED(
      CoCreateInstance(CLSID_Detector, nullptr, CLSCTX_INPROC_SERVER, IID_IDetect, detect.Out())));
  EXPECT_EQ(detect.pointer, nullptr);
  CLSID clsid{};
  EXPECT_TRUE(FAILED(CLSIDFromProgID(u"ZXDetect20", &clsid)));
  EXPECT_NE(CallServerEntry("DllRegisterServer"), S_OK);
}

TEST(DetectModule, EntryNamingAMissingModuleGivesAnError) {
  TemporaryRegistry registry;
  // {8E41C7FF-6C2B-11D0-A7E4-0040F1C2D3E5}: a class of no server.
  const CLSID missing = {
      0x8E41C7FF, 0x6C2B, 0x11D0, {0xA7, 0xE4, 0x00, 0x40, 0xF1, 0xC2, 0xD3, 0xE5}};
  // Class creation finds an in-process server through this key, whose default value, written below
  // with a null value name, is the module's path. The entry is well formed, so creation gets as
  // far as the absent file.
  const std::string key = "CLSID\\" + GuidToString(missing) + "\\InProcServer32";
  const std::string modulePath = ModuleFolder() + "no-such-module.dll";
  HKEY server = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &server, nullptr),
            ERROR_SUCCESS);
  // The size of a REG_SZ value counts its terminator, hence the + 1.
  ASSERT_EQ(
      RegSetValueExA(server, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(modulePath.c_str()),
                     static_cast<DWORD>(modulePath.size() + 1)),
      ERROR_SUCCESS);
  RegCloseKey(server);

  Held<IDetect> detect;
  EXPECT_TRUE(
      FAILED(CoCreateInstance(missing, nullptr, CLSCTX_INPROC_SERVER, IID_IDetect, detect.Out())));
  EXPECT_EQ(detect.pointer, nullptr);
}

}  // namespace
