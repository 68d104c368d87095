// A system of made-up components and a view that records what it is shown,
// for tests of the dialog's logic.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "component_system.h"
#include "registrar_view.h"

// The defaults describe a component that registers without trouble, so a test sets only the fields
// that make its case differ.
struct FakeComponent {
  bool selfRegistering = true;
  bool preSelfRegistering = false;
  // When false, Load gives null while ReadVersion still answers, so the component can be listed
  // and described but not registered.
  bool loads = true;
  // When false, the library loads but Entry returns an empty ComponentEntry for either name.
  bool hasEntries = true;
  // Returned by registering and unregistering alike.
  HRESULT result = S_OK;
  std::string description;
};

class FakeSystem final : public ComponentSystem {
 public:
  // Folders by path, each with its files; any other path is no folder.
  std::map<std::string, std::map<std::string, FakeComponent>> folders;
  // Need not be a key of folders: only a change of directory is checked, and a refused change
  // leaves this as it was.
  std::string current = "/start";
  // "register PATH" or "unregister PATH" for each entry point called.
  std::vector<std::string> calls;

  bool IsDirectory(const std::string& path) override { return folders.count(path) != 0; }
  bool IsFile(const std::string& path) override { return Find(path) != nullptr; }
  bool SetCurrentDirectory(const std::string& path) override;
  std::string CurrentDirectory() override { return current; }
  std::vector<std::string> FindLibraries(const std::string& directory) override;
  std::unique_ptr<VersionBlock> ReadVersion(const std::string& path) override;
  std::unique_ptr<LoadedLibrary> Load(const std::string& path) override;

 private:
  const FakeComponent* Find(const std::string& path) const;
};

// Keeps the last value given to each setter, not the sequence, so a test checks the state the view
// ends in.
class RecordingView final : public RegistrarView {
 public:
  std::string directory;
  std::vector<std::string> components;
  // Matched to components by position. SetComponents doesn't reset it, so it describes the earlier
  // list until SelectComponents is called again.
  std::vector<bool> selected;
  std::map<ResultList, std::vector<std::string>> results;
  // A missing key means SelectResult was not called for that list; a key holding nullopt means it
  // was called with no index.
  std::map<ResultList, std::optional<std::size_t>> resultSelection;
  std::map<ResultList, std::string> captions;
  std::map<PropertyField, std::string> properties;
  std::string status;
  DefaultButton defaultButton = DefaultButton::kNone;
  // An input, not a record: the test sets it beforehand and ChooseDirectory returns it, whatever
  // folder it is passed. Left alone, it answers nullopt.
  std::optional<std::string> chosenDirectory;
  // Empty until End is called, which keeps End(0) distinct from a dialog still open.
  std::optional<int> endedWith;

  void SetDirectoryText(const std::string& text) override { directory = text; }
  void FocusDirectory() override {}
  void SetComponents(const std::vector<std::string>& names) override { components = names; }
  void SelectComponents(const std::vector<bool>& which) override { selected = which; }
  void SetResults(ResultList list, const std::vector<std::string>& names) override {
    results[list] = names;
  }
  void SelectResult(ResultList list, std::optional<std::size_t> index) override {
    resultSelection[list] = index;
  }
  void SetResultCaption(ResultList list, const std::string& caption) override {
    captions[list] = caption;
  }
  void SetProperty(PropertyField field, const std::string& text) override {
    properties[field] = text;
  }
  void SetStatus(const std::string& text) override { status = text; }
  void SetDefaultButton(DefaultButton button) override { defaultButton = button; }
  std::optional<std::string> ChooseDirectory(const std::string&) override {
    return chosenDirectory;
  }
  void KeepResponding() override {}
  void End(int result) override { endedWith = result; }
};
