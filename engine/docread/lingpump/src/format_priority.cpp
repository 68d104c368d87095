/*
 * Expands a short list of priority classes into a 64-entry table at compile time, so a lookup
 * costs one range check and one array read. A format that no class lists keeps 10.
 */
#include "format_priority.h"

#include <array>
#include <cstdint>

namespace {

constexpr int kWorstPriority = 10;
constexpr FormatType kFormatCount = 64;

struct PriorityClass {
  int priority;
  std::array<FormatType, 12> formats;  // 0 ends a shorter list (format 0 has priority 10)
};

constexpr PriorityClass kPriorityClasses[] = {
    {1, {FMT_PROPERTY_SET}},
    {2,
     {FMT_KVZ_DOC_2, FMT_VER_SECTION, FMT_RTF, FMT_HTML, FMT_KVZ_DOC_2_TEXT, FMT_WINWORD_97,
      FMT_SSMG}},
    {3,
     {FMT_KVZ_DOC, FMT_KVZ_DOC_0_1, FMT_WINWORD_2, FMT_WINWORD_6, FMT_KVZ_TYPE44, FMT_KVZ_TYPE58,
      FMT_WORD_CHUNKS, FMT_WINWORD_6_JAPANESE, FMT_WINWORD_6_SIMPLIFIED_CHINESE,
      FMT_WINWORD_6_TRADITIONAL_CHINESE, FMT_WINWORD_6_KOREAN, FMT_PDF}},
    {4, {FMT_CODED_TEXT}},
    {5, {FMT_SHEET_1007, FMT_EXCEL_BIFF}},
    {6, {FMT_SHEET_1001, FMT_SHEET_1002}},
    {7,
     {FMT_KVZ_GRAPHIC_1, FMT_KVZ_P15_DOC, FMT_KVZ_GRAPHIC_2, FMT_KVZ_P15_TYPE15_1,
      FMT_KVZ_P15_TYPE15_2}},
    {8, {FMT_TEXT, FMT_UNICODE_TEXT}},
};

constexpr std::array<std::uint8_t, kFormatCount> MakePriorityTable() {
  std::array<std::uint8_t, kFormatCount> table{};
  table.fill(kWorstPriority);
  // Classes are applied in order, so a format listed twice would take the priority of the later
  // class.
  for (const PriorityClass& entry : kPriorityClasses) {
    for (FormatType format : entry.formats) {
      // Without this test the zero padding of the last class would give format 0 priority 8
      // instead of 10.
      if (format != 0) table[format] = static_cast<std::uint8_t>(entry.priority);
    }
  }
  return table;
}

// Because this is evaluated as a constant, listing a format number of 64 or more fails to compile.
constexpr std::array<std::uint8_t, kFormatCount> kPriorities = MakePriorityTable();

}  // namespace

int PropertyPriority(FormatType formatNumber) {
  return formatNumber < kFormatCount ? kPriorities[formatNumber] : kWorstPriority;
}
