// Highlighted copies of documents through the outside search library, the same for both
// flavours.
#pragma once

#include <string>
#include <vector>

// The longest document name, terms text and file name the bridges take, in bytes.
inline constexpr std::size_t kHighlightTextLimit = 259;
inline constexpr std::size_t kMostHighlightTerms = 25;

// The Highlighter object as the algorithm calls it back.
class HighlightObject {
 public:
  virtual void SetTempFile(const char* name) = 0;

 protected:
  ~HighlightObject() = default;
};

// HighlightUrl's result: 1 when the copy was written and its name handed to SetTempFile, 0 on a
// failure, or the negative result of the library's Highlight. Both texts are 8-bit, whole.
int HighlightDocument(HighlightObject& object, const std::string& document,
                      const std::string& terms);

// Cuts a terms text into its terms at runs of the separators, keeping at most 25.
std::vector<std::string> SplitTerms(const std::string& terms);

// Deletes a highlighted copy; a path too long to be taken whole is left alone.
void DeleteHighlightedCopy(const std::string& path);
