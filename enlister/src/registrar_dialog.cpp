#include "registrar_dialog.h"

#include <algorithm>
#include <new>

#include "registrar_strings.h"

namespace {

constexpr char kRegisterEntry[] = "DllRegisterServer";
constexpr char kUnregisterEntry[] = "DllUnregisterServer";
constexpr int kEndClosed = 0;
constexpr int kEndHidden = 1;

char FoldCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The lists sort their entries ignoring case, as file names are read.
bool SortsBefore(const std::string& a, const std::string& b) {
  const auto folded = [](char x, char y) { return FoldCase(x) < FoldCase(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded)) return false;
  return a < b;
}

// Where a name goes in a sorted list.
template <typename Entries>
std::size_t SortedPosition(const Entries& entries, const std::string& name) {
  const auto at = std::upper_bound(
      entries.begin(), entries.end(), name,
      [](const std::string& n, const auto& entry) { return SortsBefore(n, entry.name); });
  return static_cast<std::size_t>(at - entries.begin());
}

template <typename Entries>
std::vector<std::string> Names(const Entries& entries) {
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const auto& entry : entries) names.push_back(entry.name);
  return names;
}

ResultList Other(ResultList list) {
  return list == ResultList::kSucceeded ? ResultList::kFailed : ResultList::kSucceeded;
}

}  // namespace

CRegistrarDialog::CRegistrarDialog(RegistrarView& view, ComponentSystem& system,
                                   std::ostream* console)
    : view_(view), system_(system), console_(console) {}

void CRegistrarDialog::OnInitDialog(const CRegistrarApp& app) {
  hidden_ = app.HideFlag() == 1;
  SetMode(app.UnregisterFlag() == 1 ? kModeUnregister : kModeRegister);
  view_.SetStatus("");
  ClearProperties();

  // A path that names no directory is reported and nothing is scanned: the
  // current directory would hold other components than the ones meant.
  bool scan = true;
  const std::string& path = app.Path();
  if (path.empty() || (system_.IsDirectory(path) && system_.SetCurrentDirectory(path))) {
    directoryText_ = system_.CurrentDirectory();
  } else {
    directoryText_ = path;
    scan = hidden_ && system_.IsFile(path);
  }
  view_.SetDirectoryText(directoryText_);
  // The edit holds the focus, where Enter scans again; a scan that lists
  // components gives the default back to the mode's button.
  view_.FocusDirectory();
  OnDirectoryFocus();

  if (scan) {
    ScanDirectory();
  } else {
    ReportError(LoadResString(IDS_NONE_FOUND));
  }
  if (hidden_) {
    RunSelected();
    result_ = kEndHidden;
    view_.End(kEndHidden);
  }
}

void CRegistrarDialog::SetMode(RegistrarMode mode) {
  mode_ = mode;
  SetDefault(ModeButton());
  const bool registering = mode == kModeRegister;
  view_.SetResultCaption(
      ResultList::kSucceeded,
      LoadResString(registering ? IDS_REGISTERED_CAPTION : IDS_UNREGISTERED_CAPTION));
  view_.SetResultCaption(
      ResultList::kFailed,
      LoadResString(registering ? IDS_REGISTER_FAILED_CAPTION : IDS_UNREGISTER_FAILED_CAPTION));
  ClearResults();
  view_.SetStatus("");
}

void CRegistrarDialog::ScanDirectory() {
  const std::string text = directoryText_;
  components_.clear();
  ShowComponents();
  ClearResults();
  ClearProperties();
  scanned_.reset();
  ShowStatus(LoadResString(IDS_FINDING));

  busy_ = true;
  bool found = true;
  bool stopped = false;
  try {
    if (system_.IsDirectory(text)) {
      scanned_ = ScanTarget{text, false};
      found = ScanFolder(text);
    } else if (hidden_ && system_.IsFile(text)) {
      // One component named in hidden mode is the only candidate, listed as given.
      scanned_ = ScanTarget{text, true};
      AddCandidate(text);
      found = !components_.empty();
    } else {
      found = false;
    }
  } catch (const std::bad_alloc&) {
    ReportError(LoadResString(IDS_NO_MEMORY));
    stopped = true;
  }
  busy_ = false;

  // The count never hides a failure reported just before it.
  if (!found) {
    ReportError(LoadResString(IDS_NONE_FOUND));
  } else if (!stopped) {
    ShowStatus(FormatResString(IDS_FOUND_COUNT, static_cast<int>(components_.size())));
  }
  for (ListedComponent& entry : components_) entry.selected = true;
  ShowComponents();
  ShowComponentInfo();
}

bool CRegistrarDialog::ScanFolder(const std::string& directory) {
  const std::vector<std::string> libraries = system_.FindLibraries(directory);
  for (const std::string& name : libraries) {
    AddCandidate(name);
    view_.KeepResponding();
  }
  return !libraries.empty();
}

void CRegistrarDialog::AddCandidate(const std::string& name) {
  const auto version = system_.ReadVersion(ComponentPath(name));
  auto info = ReadComponentInfo(version.get());
  if (!info) return;
  const std::size_t at = SortedPosition(components_, name);
  components_.insert(components_.begin() + static_cast<std::ptrdiff_t>(at),
                     ListedComponent{name, std::move(*info), false});
  ShowComponents();
}

std::string CRegistrarDialog::ComponentPath(const std::string& name) const {
  if (!scanned_) return name;
  if (scanned_->singleFile) {
    // A bare name would be looked for beside the platform library.
    return name.find('/') == std::string::npos ? "./" + name : name;
  }
  const std::string& directory = scanned_->directory;
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

void CRegistrarDialog::RunSelected() {
  ClearResults();
  struct Candidate {
    std::string name;
    bool pre = false;
  };
  std::vector<Candidate> selected;
  try {
    for (const ListedComponent& entry : components_) {
      if (!entry.selected) continue;
      const auto version = system_.ReadVersion(ComponentPath(entry.name));
      selected.push_back({entry.name, IsPreSelfRegistering(version.get())});
    }
  } catch (const std::bad_alloc&) {
    ReportError(LoadResString(IDS_NO_MEMORY));
    return;
  }
  if (selected.empty()) return;

  // Pre-self-registering components are registered first and unregistered last.
  const bool preFirst = mode_ == kModeRegister;
  busy_ = true;
  int successes = 0;
  for (const bool pass : {preFirst, !preFirst}) {
    for (const Candidate& candidate : selected) {
      if (candidate.pre == pass) RunComponent(candidate.name, successes);
    }
  }
  busy_ = false;

  if (selected.size() > 1) {
    ShowStatus(
        FormatResString(mode_ == kModeRegister ? IDS_REGISTERED_COUNT : IDS_UNREGISTERED_COUNT,
                        successes, static_cast<int>(selected.size())));
  }
}

void CRegistrarDialog::RunComponent(const std::string& name, int& successes) {
  const std::optional<std::string> failure = CallEntry(name);
  if (failure) {
    AddResult(ResultList::kFailed, name, *failure);
    ReportError(*failure);
    return;
  }
  const std::string message =
      FormatResString(mode_ == kModeRegister ? IDS_REGISTERED_ONE : IDS_UNREGISTERED_ONE, name);
  AddResult(ResultList::kSucceeded, name, message);
  ShowStatus(message);
  ++successes;
}

// Loads the component and calls the mode's entry point; the failure's
// message, or none on success.
std::optional<std::string> CRegistrarDialog::CallEntry(const std::string& name) {
  const bool registering = mode_ == kModeRegister;
  const auto library = system_.Load(ComponentPath(name));
  if (!library) return FormatResString(IDS_LOAD_FAILED, name);
  const ComponentEntry entry = library->Entry(registering ? kRegisterEntry : kUnregisterEntry);
  if (!entry)
    return FormatResString(registering ? IDS_NO_REGISTER_ENTRY : IDS_NO_UNREGISTER_ENTRY, name);
  view_.KeepResponding();
  if (entry() != S_OK)
    return FormatResString(registering ? IDS_REGISTER_FAILED : IDS_UNREGISTER_FAILED, name);
  return std::nullopt;
}

void CRegistrarDialog::ShowComponentInfo() {
  ClearProperties();
  std::vector<std::size_t> selected;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (components_[i].selected) selected.push_back(i);
  }
  if (selected.size() > 1) {
    view_.SetProperty(PropertyField::kFileDescription, LoadResString(IDS_MULTIPLE_SELECTED));
  } else if (selected.empty()) {
    view_.SetProperty(PropertyField::kFileDescription, LoadResString(IDS_NONE_SELECTED));
  } else {
    const ListedComponent& entry = components_[selected.front()];
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
      const auto field = static_cast<PropertyField>(i);
      view_.SetProperty(field, entry.info.Text(field));
    }
    // The component's result, when the last run had one.
    if (!Column(ResultList::kSucceeded).entries.empty() ||
        !Column(ResultList::kFailed).entries.empty()) {
      bool found = false;
      for (const ResultList list : {ResultList::kSucceeded, ResultList::kFailed}) {
        const auto at = FindResult(list, entry.name);
        if (!at) continue;
        found = true;
        if (Column(list).selection != at) SelectResultFor(list, *at);
        break;
      }
      if (!found) {
        ShowStatus(LoadResString(mode_ == kModeRegister ? IDS_NOT_ATTEMPTED_REGISTER
                                                        : IDS_NOT_ATTEMPTED_UNREGISTER));
      }
    }
  }
  if (!selected.empty()) SetDefault(ModeButton());
}

void CRegistrarDialog::SelectResultFor(ResultList list, std::size_t index) {
  Column(list).selection = index;
  view_.SelectResult(list, index);
  OnSelectResult(list, index);
}

void CRegistrarDialog::OnComponentSelectionChange(const std::vector<bool>& selected) {
  for (std::size_t i = 0; i < components_.size(); ++i)
    components_[i].selected = i < selected.size() && selected[i];
  ShowComponentInfo();
}

void CRegistrarDialog::OnSelectSucceeded(std::size_t index) {
  OnSelectResult(ResultList::kSucceeded, index);
}

void CRegistrarDialog::OnSelectFailed(std::size_t index) {
  OnSelectResult(ResultList::kFailed, index);
}

// The other list loses its selection, the component becomes the only one
// selected, and the status line shows the component's result.
void CRegistrarDialog::OnSelectResult(ResultList list, std::size_t index) {
  ResultColumn& column = Column(list);
  if (index >= column.entries.size()) return;
  column.selection = index;
  Column(Other(list)).selection.reset();
  view_.SelectResult(Other(list), std::nullopt);
  const ResultEntry entry = column.entries[index];
  const auto component = FindComponent(entry.name);
  if (!component) return;
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i].selected = i == *component;
  ShowComponents();
  ShowComponentInfo();
  ShowStatus(entry.message);
}

void CRegistrarDialog::OnBrowse() {
  if (busy_) return;
  const auto chosen = view_.ChooseDirectory(directoryText_);
  if (!chosen) return;
  directoryText_ = *chosen;
  view_.SetDirectoryText(directoryText_);
  ScanDirectory();
}

void CRegistrarDialog::OnRegister() {
  if (busy_) return;
  SetMode(kModeRegister);
  RunSelected();
}

void CRegistrarDialog::OnUnregister() {
  if (busy_) return;
  SetMode(kModeUnregister);
  RunSelected();
}

void CRegistrarDialog::OnClose() {
  result_ = kEndClosed;
  view_.End(kEndClosed);
}

// In the edit, Enter scans the directory again rather than pressing a button.
void CRegistrarDialog::OnDirectoryFocus() {
  SetDefault(DefaultButton::kNone);
}

void CRegistrarDialog::OnDirectoryChange(const std::string& text) {
  directoryText_ = text;
  SetDefault(DefaultButton::kNone);
  view_.SetStatus("");
}

void CRegistrarDialog::OnEnter() {
  switch (defaultButton_) {
    case DefaultButton::kRegister:
      OnRegister();
      break;
    case DefaultButton::kUnregister:
      OnUnregister();
      break;
    case DefaultButton::kNone:
      if (!busy_) ScanDirectory();
      break;
  }
}

void CRegistrarDialog::ShowStatus(const std::string& text) {
  if (!hidden_) view_.SetStatus(text);
}

void CRegistrarDialog::ReportError(const std::string& text) {
  anyFailure_ = true;
  if (!hidden_) {
    view_.SetStatus(text);
  } else if (console_ != nullptr) {
    *console_ << text << '\n' << std::flush;
  }
}

void CRegistrarDialog::ShowResults(ResultList list) {
  view_.SetResults(list, Names(Column(list).entries));
  view_.SelectResult(list, Column(list).selection);
}

void CRegistrarDialog::ClearResults() {
  for (const ResultList list : {ResultList::kSucceeded, ResultList::kFailed}) {
    Column(list) = {};
    ShowResults(list);
  }
}

void CRegistrarDialog::ClearProperties() {
  for (std::size_t i = 0; i < kPropertyCount; ++i)
    view_.SetProperty(static_cast<PropertyField>(i), "");
}

void CRegistrarDialog::ShowComponents() {
  view_.SetComponents(Names(components_));
  std::vector<bool> selected;
  for (const ListedComponent& entry : components_) selected.push_back(entry.selected);
  view_.SelectComponents(selected);
}

void CRegistrarDialog::AddResult(ResultList list, const std::string& name,
                                 const std::string& message) {
  ResultColumn& column = Column(list);
  const std::size_t at = SortedPosition(column.entries, name);
  column.entries.insert(column.entries.begin() + static_cast<std::ptrdiff_t>(at),
                        ResultEntry{name, message});
  if (column.selection && *column.selection >= at) ++*column.selection;
  ShowResults(list);
}

std::optional<std::size_t> CRegistrarDialog::FindComponent(const std::string& name) const {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (components_[i].name == name) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> CRegistrarDialog::FindResult(ResultList list, const std::string& name) {
  const auto& entries = Column(list).entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == name) return i;
  }
  return std::nullopt;
}

DefaultButton CRegistrarDialog::ModeButton() const {
  return mode_ == kModeRegister ? DefaultButton::kRegister : DefaultButton::kUnregister;
}

void CRegistrarDialog::SetDefault(DefaultButton button) {
  defaultButton_ = button;
  view_.SetDefaultButton(button);
}
