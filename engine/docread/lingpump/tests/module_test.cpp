// The linguistic word stream as the data item meets it: textpump.dll and lingpump.dll register
// themselves into a registry of the test's own, the linguistic stream is created by class and
// makes its plain stream the same way, and a real text document comes through with its phrases.
#include "platform/module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "api/class_ids.h"
#include "api/word_stream.h"
#include "fakes.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "platform/stream.h"
#include "testing/module_entry.h"
#include "testing/temporary_registry.h"

namespace {

// Runs one document through the two servers as COM would load them, with fakes only around the
// stream. Both DLLs have to be registered before the stream is created, since creation by class
// looks them up in the registry. The test then starts the stream, hands over the topic engine and
// reads to the end, and the fakes show what detection, the engine and the data item were given.
HRESULT CallServerEntry(const char* module, const char* name) {
  return CallModuleEntry(ModuleFolder() + module, name);
}

TEST(LingpumpModuleTest, ReadsATextDocumentThroughTheRegisteredPlainStream) {
  TemporaryRegistry registry;
  ASSERT_EQ(CallServerEntry("textpump.dll", "DllRegisterServer"), S_OK);
  ASSERT_EQ(CallServerEntry("lingpump.dll", "DllRegisterServer"), S_OK);
  {
    // The objects live in a block of their own so that they are released before the libraries are
    // freed and unregistered. The stream is declared after the fakes and so goes before them.
    FakeDataItem item;
    FakeDetect detect;
    detect.detectAnswer = S_OK;
    detect.detected = LANGUAGE_ENGLISH;
    FakeTopicEngine engine;
    engine.topics = {{0, 12, "plain words"}};
    FakeCharacterInfo info;
    FakeDocumentSource source;
    WordStreamParams params{UNIT_BODY, kUnitLevelNoBreaks, 4, 0};
    auto token = std::make_unique<TokenBuffer>();
    ComPtr<IStream> content;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, content.Out()), S_OK);
    const std::string text = "Tessary reads plain words";
    ULONG written = 0;
    // Writing leaves the position at the end, 25 bytes in; the plain stream seeks back to 0 when
    // it takes the content.
    content->Write(text.data(), static_cast<ULONG>(text.size()), &written);

    ComPtr<ILinguisticWordStream> stream;
    ASSERT_EQ(CoCreateInstance(CLSID_LinguisticWordStream, nullptr, CLSCTX_INPROC_SERVER,
                               IID_ILinguisticWordStream, stream.OutVoid()),
              S_OK);
    WordStreamInit init{FMT_TEXT, kDefaultCharacterSet,
                        &params,  token.get(),
                        &source,  content.Get(),
                        nullptr,  &info,
                        &item,    &detect,
                        nullptr};
    ASSERT_EQ(stream->Init(&init), S_OK);
    ASSERT_EQ(stream->SetAnalyzer(&engine), S_OK);
    std::vector<std::u16string> words;
    HRESULT answer = S_OK;
    for (int guard = 0; guard < 100 && answer == S_OK; ++guard) {
      answer = stream->Next();
      if (token->length > 0) words.emplace_back(token->text, token->length);
    }
    EXPECT_EQ(answer, WORDSTREAM_S_END);
    EXPECT_EQ(words, (std::vector<std::u16string>{u"Tessary", u"reads", u"plain", u"words",
                                                  u"plain", u"words"}));
    // Detection gets a blank after each word, even the last, where the document has none; the
    // engine's text and the summary end as the document does.
    EXPECT_EQ(detect.textSeen, u"Tessary reads plain words ");
    EXPECT_EQ(engine.textSeen, "Tessary reads plain words!");
    EXPECT_EQ(item.summary, u"Tessary reads plain words");
    EXPECT_EQ(item.topics, u"\x0Cplain words!");
    EXPECT_EQ(item.format, FMT_TEXT);
  }
  // With the objects gone, COM can unload the servers.
  CoFreeUnusedLibraries();
  EXPECT_EQ(CallServerEntry("lingpump.dll", "DllUnregisterServer"), S_OK);
  EXPECT_EQ(CallServerEntry("textpump.dll", "DllUnregisterServer"), S_OK);
}

}  // namespace
