// Roots and inflected forms for the Java class
// Pellucor/JavaWrappers/Morphology/Morphology, the same for both flavours:
// each flavour reads the object's fields and calls it back through a
// MorphObject.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The Java object as the algorithm sees it.
class MorphObject {
 public:
  // m_Language and m_Path as 8-bit text (empty for null).
  virtual std::string Language() = 0;
  virtual std::string Path() = 0;
  // m_InputString, or nothing for null.
  virtual std::optional<std::u16string> InputWord() = 0;
  virtual std::int32_t Context() = 0;
  virtual std::int32_t ResultsDone() = 0;
  // addToResultsList with one root or form.
  virtual void AddResult(const char16_t* text, std::size_t length) = 0;

 protected:
  ~MorphObject() = default;
};

// The results of the four natives.
std::int32_t MorphInit(MorphObject& object);
std::int32_t MorphForms(MorphObject& object);
std::int32_t MorphRoots(MorphObject& object);
std::int32_t MorphTerminate(MorphObject& object);

// The data file of a folder and a language: the folder, "\" unless it is empty
// or ends in one, "HV40", the language's first two characters and ".mor";
// nothing when the name would pass 127 characters.
std::optional<std::string> MorphDataFileName(const std::string& path, const std::string& language);

// Instances still open, for tests.
std::size_t OpenMorphInstances();
