// The command line, the string table and the version properties.
#include <gtest/gtest.h>

#include <map>

#include "component_info.h"
#include "registrar_app.h"
#include "registrar_strings.h"

namespace {

TEST(CommandLineTest, KeywordsInTheirThreeSpellingsAndEverythingElseIsThePath) {
  struct Case {
    std::vector<std::string> parameters;
    int hide;
    int unregister;
    std::string path;
  };
  const Case kCases[] = {
      {{"/hide"}, 1, 0, ""},
      {{"-Hide", "UNREGISTER"}, 1, 1, ""},
      {{"/unregister", "hide"}, 1, 1, ""},
      {{"HiDe"}, 0, 0, "HiDe"},
      {{"C:\\A", "C:\\B"}, 0, 0, "C:\\B"},
      // An absolute path keeps its leading slash.
      {{"HIDE", "/work/components"}, 1, 0, "/work/components"},
      {{"/HIDE/x"}, 0, 0, "/HIDE/x"},
      // A leading "-" is a switch lead, never part of the path.
      {{"-comp"}, 0, 0, "comp"},
      {{}, 0, 0, ""},
  };
  for (const Case& c : kCases) {
    CRegistrarApp app;
    app.ParseCommandLine(c.parameters);
    EXPECT_EQ(app.HideFlag(), c.hide) << ::testing::PrintToString(c.parameters);
    EXPECT_EQ(app.UnregisterFlag(), c.unregister) << ::testing::PrintToString(c.parameters);
    EXPECT_EQ(app.Path(), c.path) << ::testing::PrintToString(c.parameters);
  }
}

TEST(StringTableTest, EntriesAndTheirFormatting) {
  EXPECT_EQ(LoadResString(111), "Component Registration");
  EXPECT_EQ(LoadResString(999), "Resource id = 999");
  EXPECT_EQ(FormatResString(IDS_LOAD_FAILED, "x.dll"),
            "Failed to load x.dll  (may depend on other libraries)");
  EXPECT_EQ(FormatResString(IDS_REGISTERED_COUNT, 2, 3),
            "Successfully registered 2 of 3 components");
  // A message keeps at most 259 characters, and no character is cut in two.
  const std::string longName(300, 'n');
  EXPECT_EQ(FormatResString(IDS_REGISTERED_ONE, longName).size(), kMessageLimit);
  EXPECT_EQ(KeepCharacters("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
}

// Version information given as a table of strings.
class TableVersion final : public VersionBlock {
 public:
  std::map<std::pair<std::string, std::string>, std::string> strings;
  std::optional<Translation> translation = Translation{0x0409, 0x04E4};

  std::optional<std::string> String(const std::string& block,
                                    const std::string& name) const override {
    const auto found = strings.find({block, name});
    if (found == strings.end()) return std::nullopt;
    return found->second;
  }
  std::optional<Translation> FirstTranslation() const override { return translation; }
};

TEST(ComponentInfoTest, TheMarkerIsLookedForInTheNeutralBlockThenTheTranslation) {
  TableVersion neutral;
  neutral.strings[{"00000000", "OLESelfRegister"}] = "";
  neutral.strings[{"040904E4", "ProductName"}] = "Tessary";
  const auto info = ReadComponentInfo(&neutral);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Text(PropertyField::kProductName), "Tessary");
  EXPECT_EQ(info->Text(PropertyField::kFileVersion), "");
  EXPECT_FALSE(IsPreSelfRegistering(&neutral));

  TableVersion translated;
  translated.translation = Translation{0x0809, 0x04E4};
  translated.strings[{"080904E4", "OLESelfRegister"}] = "";
  translated.strings[{"080904E4", "OLEPreSelfRegister"}] = "";
  EXPECT_TRUE(ReadComponentInfo(&translated));
  EXPECT_TRUE(IsPreSelfRegistering(&translated));

  // Without a translation there is no block to read the properties from.
  neutral.translation.reset();
  EXPECT_FALSE(ReadComponentInfo(&neutral));
  EXPECT_FALSE(ReadComponentInfo(nullptr));
  TableVersion empty;
  EXPECT_FALSE(ReadComponentInfo(&empty));
}

TEST(ComponentInfoTest, AVersionStringKeepsAtMost79Characters) {
  TableVersion version;
  version.strings[{"00000000", "OLESelfRegister"}] = "";
  version.strings[{"040904E4", "LegalCopyright"}] = std::string(100, 'c');
  const auto info = ReadComponentInfo(&version);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Text(PropertyField::kLegalCopyright), std::string(79, 'c'));
}

}  // namespace
