// The linguistic word stream: a plain word stream underneath whose words it passes through,
// marked with the document's language. It settles the language before the first word, gathers
// title, author and summary, and for English documents with a topic engine appends the words of
// the document's topic phrases after its own. At the end it stores those properties in the data
// item.
#pragma once

#include <cstdint>

#include "analysis_text.h"
#include "api/data_item.h"
#include "api/detect.h"
#include "api/host.h"
#include "api/topic_engine.h"
#include "api/word_stream.h"
#include "fixed_text.h"
#include "framework/com_class.h"
#include "platform/com_ptr.h"

// Makes the plain word stream underneath.
using InnerStreamMaker = HRESULT (*)(IWordStream** out);
// Through the component runtime: the registered plain word stream.
HRESULT CreateInnerWordStream(IWordStream** out);

class LinguisticWordStream final
    : public ComClass<LinguisticWordStream,
                      Exposes<ILinguisticWordStream, IID_ILinguisticWordStream>> {
 public:
  explicit LinguisticWordStream(IUnknown* outer, InnerStreamMaker makeInner = CreateInnerWordStream)
      : ComClass(outer), makeInner_(makeInner) {}
  ~LinguisticWordStream();

  HRESULT Init(WordStreamInit* init) override;
  HRESULT Next() override;
  HRESULT Reserved(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c) override;
  HRESULT SetAnalyzer(ITopicEngine* engine) override;
  HRESULT NextPhraseWord() override;
  HRESULT FetchPhrase() override;
  HRESULT AppendAnalysisText() override;
  HRESULT RunAnalyzer() override;
  HRESULT AppendAuthorWord() override;
  HRESULT AppendDetectText() override;
  HRESULT AppendTitleWord() override;
  HRESULT AppendSummaryWord(std::uint16_t level) override;

 private:
  enum class Mode : std::uint8_t {
    kDocumentWords = 1,  // passing the document's words through
    kPhraseWords = 2,    // delivering the words of the topic phrases
  };

  // Init's steps.
  HRESULT Start(WordStreamInit& init);
  void ResetState(const WordStreamInit& init);
  void KeepInterfaces(const WordStreamInit& init);
  HRESULT ReadAheadForLanguage();
  void TakeLanguageCode(const TokenBuffer& token);
  void DetectFromText();

  // Next's steps.
  HRESULT NextRecord();
  HRESULT NextDocumentWord();
  void GatherProperties();
  bool Analyses() const;
  HRESULT FinishDocumentWords();
  void StoreProperties();
  bool AnyPropertyText() const;
  void StoreTexts(bool clearEmpty);

  // Phrase words.
  void TakeTopic(const TopicEntry& entry);
  void AddToTopicsText(const TopicEntry& entry, std::size_t limit, bool separate);
  void ClearPhraseRecord();
  bool StepPhraseCharacter();
  void AppendPhraseCharacter(char16_t character, DWORD charClass);
  void CompletePhraseWord();
  DWORD ClassOf(char16_t character) const;

  InnerStreamMaker makeInner_;
  bool ready_ = false;  // the last Init succeeded
  LanguageId language_ = LANGUAGE_NONE;
  FormatType formatType_ = 0;
  Mode mode_ = Mode::kDocumentWords;
  int topicCount_ = 0;
  std::int32_t currentWeight_ = 0;
  AnalysisText analysis_;
  // The text for language detection during Init, then the current topic phrase.
  FixedText<char16_t, 514> phrase_;
  std::size_t phraseCursor_ = 0;
  PropertyText author_;
  PropertyText title_;
  PropertyText topics_;
  PropertyText summary_;
  std::uint16_t summaryLevel_ = 0;
  TokenBuffer* tokenBuffer_ = nullptr;  // the caller's
  ITopicList* topicList_ = nullptr;     // the engine's, valid until its ReleaseResults
  ComPtr<ITopicEngine> analyzer_;
  ComPtr<IStatusSink> statusSink_;  // kept, not called
  ComPtr<IDetect> detect_;
  ComPtr<IDataItem> dataItem_;
  ComPtr<IWordStream> inner_;
  ComPtr<ICharacterInfo> characterInfo_;
};
