// The registration dialog's logic over made-up components: scanning, the
// order of a run, the result lists and their selection rules, hidden mode.
#include "registrar_dialog.h"

#include <gtest/gtest.h>

#include <sstream>

#include "registrar_fakes.h"

namespace {

using Calls = std::vector<std::string>;

FakeComponent Described(const std::string& description) {
  FakeComponent component;
  component.description = description;
  return component;
}
FakeComponent Unmarked() {
  FakeComponent component;
  component.selfRegistering = false;
  return component;
}
FakeComponent PreSelfRegistering() {
  FakeComponent component;
  component.preSelfRegistering = true;
  return component;
}
FakeComponent Unloadable() {
  FakeComponent component;
  component.loads = false;
  return component;
}
FakeComponent WithoutEntries() {
  FakeComponent component;
  component.hasEntries = false;
  return component;
}
FakeComponent Failing() {
  FakeComponent component;
  component.result = E_FAIL;
  return component;
}
using Names = std::vector<std::string>;

class RegistrarDialogTest : public ::testing::Test {
 protected:
  // Starts the dialog as the command line would.
  void Start(const std::string& path, bool hide = false, bool unregister = false) {
    CRegistrarApp app;
    app.SetPath(path);
    app.SetHideFlag(hide ? 1 : 0);
    app.SetUnregisterFlag(unregister ? 1 : 0);
    dialog.OnInitDialog(app);
  }

  void SelectOnly(const std::string& name) {
    std::vector<bool> selected;
    for (const std::string& component : view.components) selected.push_back(component == name);
    dialog.OnComponentSelectionChange(selected);
  }

  FakeSystem system;
  RecordingView view;
  std::ostringstream console;
  CRegistrarDialog dialog{view, system, &console};
};

TEST_F(RegistrarDialogTest, ListsOnlySelfRegisteringComponentsSortedAndSelected) {
  system.folders["/comp"] = {
      {"b.dll", {}}, {"A.dll", Described("First")}, {"plain.dll", Unmarked()}};
  Start("/comp");
  EXPECT_EQ(view.directory, "/comp");
  EXPECT_EQ(view.components, (Names{"A.dll", "b.dll"}));
  EXPECT_EQ(view.selected, (std::vector<bool>{true, true}));
  EXPECT_EQ(view.status, "Found 2 self-registering components");
  EXPECT_EQ(view.properties[PropertyField::kFileDescription], "Multiple components selected");
  EXPECT_EQ(view.defaultButton, DefaultButton::kRegister);

  SelectOnly("A.dll");
  EXPECT_EQ(view.properties[PropertyField::kFileDescription], "First");
  EXPECT_EQ(view.properties[PropertyField::kCompanyName], "Ostrel");
  SelectOnly("none");
  EXPECT_EQ(view.properties[PropertyField::kFileDescription], "No component selected");
}

TEST_F(RegistrarDialogTest, PreSelfRegisteringComponentsGoFirstAndComeOffLast) {
  system.folders["/comp"] = {{"a.dll", {}}, {"b.dll", PreSelfRegistering()}, {"c.dll", {}}};
  Start("/comp");
  dialog.OnRegister();
  EXPECT_EQ(system.calls,
            (Calls{"register /comp/b.dll", "register /comp/a.dll", "register /comp/c.dll"}));
  EXPECT_EQ(view.status, "Successfully registered 3 of 3 components");

  system.calls.clear();
  dialog.OnUnregister();
  EXPECT_EQ(system.calls,
            (Calls{"unregister /comp/a.dll", "unregister /comp/c.dll", "unregister /comp/b.dll"}));
  EXPECT_EQ(view.captions[ResultList::kSucceeded], "Successfull&y Unregistered:");
  EXPECT_EQ(view.captions[ResultList::kFailed], "&Failed to Unregister:");
  EXPECT_EQ(view.results[ResultList::kSucceeded], (Names{"a.dll", "b.dll", "c.dll"}));
  EXPECT_EQ(view.defaultButton, DefaultButton::kUnregister);
}

TEST_F(RegistrarDialogTest, EachFailureStandsInTheFailedListWithItsMessage) {
  system.folders["/comp"] = {{"good.dll", {}},
                             {"noload.dll", Unloadable()},
                             {"noentry.dll", WithoutEntries()},
                             {"fails.dll", Failing()}};
  Start("/comp");
  dialog.OnRegister();
  EXPECT_EQ(view.status, "Successfully registered 1 of 4 components");
  EXPECT_EQ(view.results[ResultList::kSucceeded], (Names{"good.dll"}));
  ASSERT_EQ(view.results[ResultList::kFailed], (Names{"fails.dll", "noentry.dll", "noload.dll"}));

  // Picking a failed entry selects that component alone and shows why it failed.
  const char* kMessages[] = {"DllRegisterServer failed in library fails.dll",
                             "DllRegisterServer not found in library noentry.dll",
                             "Failed to load noload.dll  (may depend on other libraries)"};
  for (std::size_t i = 0; i < 3; ++i) {
    dialog.OnSelectFailed(i);
    EXPECT_EQ(view.status, kMessages[i]);
    std::vector<bool> only;
    for (const std::string& name : view.components)
      only.push_back(name == view.results[ResultList::kFailed][i]);
    EXPECT_EQ(view.selected, only);
    EXPECT_EQ(view.resultSelection[ResultList::kSucceeded], std::nullopt);
  }

  // Picking a component in the component list moves to its result.
  SelectOnly("good.dll");
  EXPECT_EQ(view.resultSelection[ResultList::kSucceeded], std::optional<std::size_t>(0));
  EXPECT_EQ(view.resultSelection[ResultList::kFailed], std::nullopt);
  EXPECT_EQ(view.status, "Successfully registered good.dll");
}

TEST_F(RegistrarDialogTest, AComponentLeftOutOfTheRunSaysSo) {
  system.folders["/comp"] = {{"a.dll", {}}, {"b.dll", {}}};
  Start("/comp");
  SelectOnly("a.dll");
  dialog.OnRegister();
  EXPECT_EQ(system.calls, (Calls{"register /comp/a.dll"}));
  EXPECT_EQ(view.status, "Successfully registered a.dll");
  SelectOnly("b.dll");
  EXPECT_EQ(view.status, "No attempt was made to register this component");
}

TEST_F(RegistrarDialogTest, NothingSelectedRunsNothing) {
  system.folders["/comp"] = {{"a.dll", {}}};
  Start("/comp");
  SelectOnly("none");
  dialog.OnRegister();
  EXPECT_TRUE(system.calls.empty());
  EXPECT_EQ(view.status, "");
}

TEST_F(RegistrarDialogTest, AFolderWithoutLibrariesIsReportedAndTheReportStays) {
  system.folders["/empty"] = {};
  Start("/empty");
  EXPECT_EQ(view.status, "Failed to find self-registering components in the specified directory");
  EXPECT_TRUE(view.components.empty());
  // With nothing listed the edit keeps Enter, which scans again.
  EXPECT_EQ(view.defaultButton, DefaultButton::kNone);
  system.folders["/empty"] = {{"x.dll", Unmarked()}};
  dialog.OnEnter();
  EXPECT_EQ(view.status, "Found 0 self-registering components");
}

TEST_F(RegistrarDialogTest, APathThatIsNoFolderUnregistersNothing) {
  // The current folder holds components that must not be touched.
  system.folders["/start"] = {{"a.dll", {}}};
  Start("/start/missing", /*hide=*/true, /*unregister=*/true);
  EXPECT_TRUE(system.calls.empty());
  EXPECT_EQ(console.str(),
            "Failed to find self-registering components in the specified directory\n");
  EXPECT_TRUE(dialog.AnyFailure());
  EXPECT_EQ(view.endedWith, 1);

  RecordingView shown;
  CRegistrarDialog windowed(shown, system, nullptr);
  CRegistrarApp app;
  app.SetPath("/start/missing");
  windowed.OnInitDialog(app);
  EXPECT_TRUE(shown.components.empty());
  EXPECT_EQ(shown.directory, "/start/missing");
  EXPECT_EQ(shown.status, "Failed to find self-registering components in the specified directory");
}

TEST_F(RegistrarDialogTest, ARunUsesTheFolderThatWasScanned) {
  system.folders["/comp"] = {{"a.dll", {}}};
  system.folders["/other"] = {{"a.dll", {}}};
  Start("/comp");
  dialog.OnDirectoryChange("/other");
  EXPECT_EQ(view.defaultButton, DefaultButton::kNone);
  dialog.OnRegister();
  EXPECT_EQ(system.calls, (Calls{"register /comp/a.dll"}));
}

TEST_F(RegistrarDialogTest, EnterPressesTheDefaultButtonOrRescans) {
  system.folders["/comp"] = {{"a.dll", {}}};
  Start("/comp");
  dialog.OnEnter();
  EXPECT_EQ(system.calls, (Calls{"register /comp/a.dll"}));

  // In the edit, Enter scans again: the results go, nothing is registered.
  dialog.OnDirectoryFocus();
  dialog.OnEnter();
  EXPECT_EQ(system.calls.size(), 1u);
  EXPECT_TRUE(view.results[ResultList::kSucceeded].empty());
  EXPECT_EQ(view.status, "Found 1 self-registering components");
  EXPECT_EQ(view.defaultButton, DefaultButton::kRegister);
}

TEST_F(RegistrarDialogTest, BrowsingScansTheChosenFolder) {
  system.folders["/comp"] = {{"a.dll", {}}};
  system.folders["/start"] = {};
  Start("");
  EXPECT_EQ(view.directory, "/start");
  view.chosenDirectory = "/comp";
  dialog.OnBrowse();
  EXPECT_EQ(view.directory, "/comp");
  EXPECT_EQ(view.components, (Names{"a.dll"}));
}

TEST_F(RegistrarDialogTest, HiddenModeRunsEverythingAndReportsOnlyFailures) {
  system.folders["/comp"] = {{"good.dll", {}}, {"fails.dll", Failing()}};
  Start("/comp", /*hide=*/true);
  EXPECT_EQ(system.calls, (Calls{"register /comp/fails.dll", "register /comp/good.dll"}));
  EXPECT_EQ(console.str(), "DllRegisterServer failed in library fails.dll\n");
  EXPECT_TRUE(dialog.AnyFailure());
  EXPECT_EQ(view.endedWith, 1);
  EXPECT_EQ(view.status, "");
}

TEST_F(RegistrarDialogTest, HiddenModeRegistersOneNamedFile) {
  system.folders["/comp"] = {{"a.dll", {}}, {"b.dll", {}}};
  Start("/comp/b.dll", /*hide=*/true);
  EXPECT_EQ(system.calls, (Calls{"register /comp/b.dll"}));
  EXPECT_FALSE(dialog.AnyFailure());
  EXPECT_EQ(console.str(), "");
}

}  // namespace
