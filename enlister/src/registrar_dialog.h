// The registration dialog's logic: it lists the self-registering components
// of a directory, shows their version properties, and calls their
// DllRegisterServer or DllUnregisterServer, the pre-self-registering ones
// first when registering and last when unregistering.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "component_info.h"
#include "component_system.h"
#include "registrar_app.h"
#include "registrar_view.h"

enum RegistrarMode : int { kModeUnregister = 0, kModeRegister = 1 };

class CRegistrarDialog {
 public:
  // `console` receives the failures of hidden mode; null when there is none.
  CRegistrarDialog(RegistrarView& view, ComponentSystem& system, std::ostream* console);

  // Sets the dialog up from the command line and scans; in hidden mode also
  // runs every component found and ends the dialog.
  void OnInitDialog(const CRegistrarApp& app);

  // What the user does.
  void OnComponentSelectionChange(const std::vector<bool>& selected);
  void OnSelectSucceeded(std::size_t index);
  void OnSelectFailed(std::size_t index);
  void OnBrowse();
  void OnRegister();
  void OnUnregister();
  void OnClose();
  void OnDirectoryFocus();
  void OnDirectoryChange(const std::string& text);
  // Enter: the default button, or a new scan when there is none.
  void OnEnter();

  bool Ended() const { return result_.has_value(); }
  std::optional<int> Result() const { return result_; }
  // True once a failure has been reported.
  bool AnyFailure() const { return anyFailure_; }
  RegistrarMode Mode() const { return mode_; }

 private:
  struct ListedComponent {
    std::string name;
    CComponentInfo info;
    bool selected = false;
  };
  struct ResultEntry {
    std::string name;
    std::string message;
  };
  struct ResultColumn {
    std::vector<ResultEntry> entries;
    std::optional<std::size_t> selection;
  };
  // What a scan found its components in: a directory, or in hidden mode one file.
  struct ScanTarget {
    std::string directory;
    bool singleFile = false;
  };
  enum class Outcome { kSucceeded, kFailed };

  void SetMode(RegistrarMode mode);
  void ScanDirectory();
  // False when the directory holds no library at all.
  bool ScanFolder(const std::string& directory);
  void AddCandidate(const std::string& name);
  void RunSelected();
  void RunComponent(const std::string& name, int& successes);
  std::optional<std::string> CallEntry(const std::string& name);
  void OnSelectResult(ResultList list, std::size_t index);
  void ShowComponentInfo();
  void SelectResultFor(ResultList list, std::size_t index);
  void ShowStatus(const std::string& text);
  void ReportError(const std::string& text);

  std::string ComponentPath(const std::string& name) const;
  ResultColumn& Column(ResultList list) { return columns_[static_cast<std::size_t>(list)]; }
  void ShowResults(ResultList list);
  void ClearResults();
  void ClearProperties();
  void ShowComponents();
  void AddResult(ResultList list, const std::string& name, const std::string& message);
  std::optional<std::size_t> FindComponent(const std::string& name) const;
  std::optional<std::size_t> FindResult(ResultList list, const std::string& name);
  DefaultButton ModeButton() const;
  void SetDefault(DefaultButton button);

  RegistrarView& view_;
  ComponentSystem& system_;
  std::ostream* console_;
  RegistrarMode mode_ = kModeRegister;
  bool hidden_ = false;
  std::string directoryText_;
  std::optional<ScanTarget> scanned_;
  std::vector<ListedComponent> components_;
  ResultColumn columns_[2];
  DefaultButton defaultButton_ = DefaultButton::kNone;
  // A scan or a run is under way: the window keeps answering, but commands
  // that would start another wait until it ends.
  bool busy_ = false;
  bool anyFailure_ = false;
  std::optional<int> result_;
};
