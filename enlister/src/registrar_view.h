// What the registration dialog shows, as its logic sees it. Every call sets
// what the window shows and never calls back into the dialog: the window
// reports only what the user does.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "component_info.h"

enum class ResultList { kSucceeded, kFailed };
enum class DefaultButton { kNone, kRegister, kUnregister };

class RegistrarView {
 public:
  virtual ~RegistrarView() = default;
  virtual void SetDirectoryText(const std::string& text) = 0;
  // The directory edit gets the focus with its whole text selected.
  virtual void FocusDirectory() = 0;
  // The component list, sorted, and which of its entries are selected.
  virtual void SetComponents(const std::vector<std::string>& names) = 0;
  virtual void SelectComponents(const std::vector<bool>& selected) = 0;
  virtual void SetResults(ResultList list, const std::vector<std::string>& names) = 0;
  virtual void SelectResult(ResultList list, std::optional<std::size_t> index) = 0;
  virtual void SetResultCaption(ResultList list, const std::string& caption) = 0;
  virtual void SetProperty(PropertyField field, const std::string& text) = 0;
  virtual void SetStatus(const std::string& text) = 0;
  virtual void SetDefaultButton(DefaultButton button) = 0;
  // Runs the folder chooser from `start`; the chosen folder, or none.
  virtual std::optional<std::string> ChooseDirectory(const std::string& start) = 0;
  // Lets the window answer the user while the dialog works.
  virtual void KeepResponding() = 0;
  // Ends the dialog with its result.
  virtual void End(int result) = 0;
};

// The view of hidden mode: nothing is shown.
class HiddenView final : public RegistrarView {
 public:
  void SetDirectoryText(const std::string&) override {}
  void FocusDirectory() override {}
  void SetComponents(const std::vector<std::string>&) override {}
  void SelectComponents(const std::vector<bool>&) override {}
  void SetResults(ResultList, const std::vector<std::string>&) override {}
  void SelectResult(ResultList, std::optional<std::size_t>) override {}
  void SetResultCaption(ResultList, const std::string&) override {}
  void SetProperty(PropertyField, const std::string&) override {}
  void SetStatus(const std::string&) override {}
  void SetDefaultButton(DefaultButton) override {}
  std::optional<std::string> ChooseDirectory(const std::string&) override { return std::nullopt; }
  void KeepResponding() override {}
  void End(int) override {}
};
