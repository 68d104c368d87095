// The key paths and numbers of registry-script entries.
#include <gtest/gtest.h>

#include <string>

#include "framework/registry_script.h"
#include "platform/text.h"

namespace {

// A path and the parts it should split into. A null root marks a path relative to the class key.
struct PathCase {
  std::u16string_view path;
  HKEY root;
  // Absent when no key stands between the root and the value name. The comparison keeps this apart
  // from an empty string.
  std::optional<std::u16string_view> subkey;
  std::u16string_view valueName;
};

// The last backslash ends the subkey, so `A\B\C` gives `A\B` and `C`, and a trailing backslash
// leaves the value name empty. A root name counts only when a backslash follows it.
TEST(SplitScriptPathTest, FindsRootSubkeyAndValueName) {
  const PathCase cases[] = {
      // Relative: below the class key.
      {u"", nullptr, std::nullopt, u""},
      {u"ProgID\\", nullptr, u"ProgID", u""},
      {u"InProcServer32\\ThreadingModel", nullptr, u"InProcServer32", u"ThreadingModel"},
      {u"A\\B\\C", nullptr, u"A\\B", u"C"},
      // Absolute, the root named in any case.
      {u"\\HKEY_CLASSES_ROOT\\ZXDetect20\\", HKEY_CLASSES_ROOT, u"ZXDetect20", u""},
      {u"\\hkey_local_machine\\Software\\Name", HKEY_LOCAL_MACHINE, u"Software", u"Name"},
      {u"\\HKEY_DYN_DATA\\Value", HKEY_DYN_DATA, std::nullopt, u"Value"},
      {u"\\HKEY_USERS\\", HKEY_USERS, std::nullopt, u""},
      // An unknown root, or none, is a path below HKEY_CURRENT_USER.
      {u"\\Elsewhere\\A\\", HKEY_CURRENT_USER, u"Elsewhere\\A", u""},
      {u"\\HKEY_CLASSES_ROOTS\\A\\", HKEY_CURRENT_USER, u"HKEY_CLASSES_ROOTS\\A", u""},
      {u"\\HKEY_CLASSES_ROOT", HKEY_CURRENT_USER, std::nullopt, u"HKEY_CLASSES_ROOT"},
  };
  for (const PathCase& c : cases) {
    // Names the failing case in the output; EXPECT lets the remaining cases run.
    const std::string what = Utf16ToUtf8(c.path);
    const ScriptPath split = SplitScriptPath(c.path);
    EXPECT_EQ(split.root, c.root) << what;
    EXPECT_EQ(split.subkey, c.subkey) << what;
    EXPECT_EQ(split.valueName, c.valueName) << what;
  }
}

struct NumberCase {
  std::u16string_view text;
  // Absent when the text is refused. Empty text is not refused: it reads as 0.
  std::optional<DWORD> value;
};

// The prefix picks the base: `010` is octal 8, and `08` is refused because 8 is no octal digit. A
// number too large for a DWORD gives 0xFFFFFFFF rather than a refusal.
TEST(ParseScriptNumberTest, ReadsCNotationAndRefusesTrailingCharacters) {
  const NumberCase cases[] = {
      {u"", 0u},
      {u"0", 0u},
      {u"12", 12u},
      {u"0x10", 16u},
      {u"0XfF", 255u},
      {u"010", 8u},
      {u"4294967295", 0xFFFFFFFFu},
      {u"99999999999", 0xFFFFFFFFu},
      {u"12a", std::nullopt},
      {u"08", std::nullopt},
      {u"0x", std::nullopt},
      {u"0xg", std::nullopt},
      {u"x10", std::nullopt},
      {u" 1", std::nullopt},
      {u"-1", std::nullopt},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(ParseScriptNumber(c.text), c.value) << Utf16ToUtf8(c.text);
  }
}

}  // namespace
