// The findings of index verification in words, by their codes.
#include <array>
#include <cstdint>

#include "inspect_command.h"

namespace {

// Pairs one code with its wording. The view points into a string literal, which lives as long as
// the program, so it can be handed out without a copy; a view of text built at run time would need
// an owner that outlives it.
struct Finding {
  std::uint32_t code;
  std::string_view words;
};

// The element count is deduced from the rows, so adding one needs no size change. The codes have
// gaps: 61557, 61558, 61569 and 61579 to 61582 have no row. The lookup does not rely on the
// ascending order, but if a code stood here twice, only the earlier row would be found.
constexpr std::array kFindings = {
    Finding{61552, "a word entry cannot be read, or sorts before the one before it"},
    Finding{61553, "a block-index entry cannot be read"},
    Finding{61554, "a block-index entry does not follow the one before it"},
    Finding{61555, "the word entry a block points to cannot be read"},
    Finding{61556, "the word entry a block points to is not the block's word"},
    Finding{61559, "the document records do not start at 1 or go back"},
    Finding{61560, "a document record points beyond the items"},
    Finding{61561, "a document number is beyond the document count"},
    Finding{61562, "a document number is below an earlier one"},
    Finding{61563, "a posting is out of range"},
    Finding{61564, "a posting list holds a different number of postings than its word says"},
    Finding{61565, "a main group's number is not its position"},
    Finding{61566, "a main group's number is beyond the group table"},
    Finding{61567, "an incremental group number occurs twice"},
    Finding{61568, "a group's keys differ between the two files"},
    Finding{61570, "two groups have equal keys"},
    Finding{61571, "an item does not point back to its group"},
    Finding{61572, "a main group's item chain has the wrong length"},
    Finding{61573, "an incremental group's item chain has the wrong length"},
    Finding{61574, "two live items of one group have equal keys"},
    Finding{61575, "a main group's first item lies beyond the items"},
    Finding{61576, "a main group's last item lies out of place"},
    Finding{61577, "an incremental group's first item lies beyond the items"},
    Finding{61578, "an incremental group's last item lies out of place"},
    Finding{61583, "the main file holds more items than documents"},
    Finding{61584, "the incremental file holds more items than documents"},
    Finding{61585, "the main file holds fewer items than documents"},
    Finding{61586, "the incremental file holds fewer items than documents"},
};

}  // namespace

// Compares from the first row on and stops at the first match: 61556 is found at the fifth row.
std::string_view FindingWords(std::uint32_t code) {
  for (const Finding& finding : kFindings) {
    if (finding.code == code) return finding.words;
  }
  // A code without a row, such as 61569, gets an empty view, which cannot be mistaken for a
  // finding because no row has empty words.
  return {};
}
