// The registration dialog's window, drawn with FLTK.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component_system.h"
#include "registrar_app.h"
#include "registrar_view.h"

class CRegistrarDialog;
class Fl_Widget;

// The controls of the dialog, by the numbers the dialog has always given them.
enum ControlId : int {
  IDC_COMPONENT_LIST = 1002,
  IDC_STATUS = 1003,
  IDC_REGISTER = 1004,
  IDC_UNREGISTER = 1005,
  IDC_DIRECTORY = 1006,
  IDC_FILE_DESCRIPTION = 1008,
  IDC_COMPANY_NAME = 1009,
  IDC_FILE_VERSION = 1010,
  IDC_PRODUCT_VERSION = 1011,
  IDC_PRODUCT_NAME = 1012,
  IDC_ORIGINAL_FILENAME = 1013,
  IDC_FAILED_CAPTION = 1014,
  IDC_LEGAL_COPYRIGHT = 1015,
  IDC_SUCCEEDED_CAPTION = 1016,
  IDC_COMPONENTS_CAPTION = 1017,
  IDC_SUCCEEDED_LIST = 1018,
  IDC_FAILED_LIST = 1019,
  IDC_BROWSE = 1020,
  IDC_DIRECTORY_CAPTION = 1021,
  IDC_CLOSE = 1022,
};

class RegistrarWindow final : public RegistrarView {
 public:
  RegistrarWindow();
  ~RegistrarWindow() override;
  RegistrarWindow(const RegistrarWindow&) = delete;
  RegistrarWindow& operator=(const RegistrarWindow&) = delete;

  // The dialog that the user's actions go to.
  void Attach(CRegistrarDialog* dialog);
  void Show();
  bool Shown() const;
  Fl_Widget* Control(ControlId id) const;
  // The lines of a list, as shown.
  std::vector<std::string> ListLines(ControlId id) const;
  // The window's pixels, RGB, row by row.
  std::vector<unsigned char> Pixels(int* width, int* height) const;

  void SetDirectoryText(const std::string& text) override;
  void FocusDirectory() override;
  void SetComponents(const std::vector<std::string>& names) override;
  void SelectComponents(const std::vector<bool>& selected) override;
  void SetResults(ResultList list, const std::vector<std::string>& names) override;
  void SelectResult(ResultList list, std::optional<std::size_t> index) override;
  void SetResultCaption(ResultList list, const std::string& caption) override;
  void SetProperty(PropertyField field, const std::string& text) override;
  void SetStatus(const std::string& text) override;
  void SetDefaultButton(DefaultButton button) override;
  std::optional<std::string> ChooseDirectory(const std::string& start) override;
  void KeepResponding() override;
  void End(int result) override;

  struct Widgets;

 private:
  std::unique_ptr<Widgets> widgets_;
};

// Opens the display; false, with a message on standard error that names the
// hidden mode, when there is none.
bool OpenDisplay();

// Runs the dialog in a window until it ends.
int RunRegistrarWindow(const CRegistrarApp& app, ComponentSystem& system);
