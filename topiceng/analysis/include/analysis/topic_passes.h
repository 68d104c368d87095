// The term linker and the topic builder as the sentence analyzer drives them: the passes that
// follow the phrase parser, from the term links to the topics or queries of the sentence. The
// engine implements it over its linker and builder, so that the analyzer does not depend on
// them.
#pragma once

class TopicPasses {
 public:
  // The sentence is to be skipped altogether; asked before any other pass.
  virtual bool SkipSentence() = 0;
  // The term links, clause numbers, roles and lemmas of the parsed sentence.
  virtual void LinkTerms() = 0;
  // The line and sentence-start marks; before the rule base.
  virtual void MarkSentenceStart() = 0;
  // The ranking's record of the sentence; 0 or a GQ_ code.
  virtual int AddSentence() = 0;
  // The topic candidates of the sentence into the tree; 0 or a GQ_ code.
  virtual int ExtractTopics() = 0;
  // The queries of the sentence's tree; a GQ_ code.
  virtual int EmitQuery() = 0;
  // The markup code that ends a region of examples lets key terms through again.
  virtual void ClearExampleStop() = 0;

 protected:
  ~TopicPasses() = default;
};
