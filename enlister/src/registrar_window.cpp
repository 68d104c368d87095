#include "registrar_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "dialog_controls.h"
#include "folder_chooser.h"
#include "program_icon.h"
#include "registrar_dialog.h"
#include "registrar_strings.h"

// The widgets a window is made of; the window owns them.
struct RegistrarWindow::Widgets {
  CRegistrarDialog* dialog = nullptr;
  // Set while the program itself moves the focus, which the user did not do.
  bool settingFocus = false;
  std::unique_ptr<Fl_Double_Window> window;
  std::map<int, Fl_Widget*> controls;
  Fl_Input* directory = nullptr;
  Fl_Multi_Browser* components = nullptr;
  Fl_Hold_Browser* succeeded = nullptr;
  Fl_Hold_Browser* failed = nullptr;
  Fl_Box* status = nullptr;
  std::array<Fl_Box*, kPropertyCount> properties{};
  PushButton* registerButton = nullptr;
  PushButton* unregisterButton = nullptr;
};

namespace {

using Widgets = RegistrarWindow::Widgets;

constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 482;
constexpr int kMargin = 10;
constexpr int kLineHeight = 24;
constexpr int kCaptionHeight = 20;
constexpr int kButtonWidth = 88;

void DeliverComponentSelection(void* data);

// The dialog's window: Enter goes to the default button (or rescans), Esc
// closes it like Close.
class DialogWindow final : public Fl_Double_Window {
 public:
  DialogWindow(Widgets& widgets, int w, int h, const char* title)
      : Fl_Double_Window(w, h, title), widgets_(widgets) {}

  int handle(int event) override {
    if (event == FL_SHORTCUT && widgets_.dialog != nullptr) {
      const int key = Fl::event_key();
      if (key == FL_Enter || key == FL_KP_Enter) {
        DeliverComponentSelection(&widgets_);
        widgets_.dialog->OnEnter();
        return 1;
      }
      if (key == FL_Escape) {
        widgets_.dialog->OnClose();
        return 1;
      }
    }
    return Fl_Double_Window::handle(event);
  }

 private:
  Widgets& widgets_;
};

// The directory edit tells the dialog when the user gives it the focus.
class DirectoryInput final : public Fl_Input {
 public:
  DirectoryInput(Widgets& widgets, int x, int y, int w, int h, const char* label)
      : Fl_Input(x, y, w, h, label), widgets_(widgets) {}

  int handle(int event) override {
    if (event == FL_SHORTCUT) {
      if (!IsMnemonicOf(*this)) return 0;
      take_focus();
      position(size(), 0);
      return 1;
    }
    const int handled = Fl_Input::handle(event);
    if (event == FL_FOCUS && !widgets_.settingFocus && widgets_.dialog != nullptr)
      widgets_.dialog->OnDirectoryFocus();
    return handled;
  }

 private:
  Widgets& widgets_;
};

Widgets& Of(void* data) {
  return *static_cast<Widgets*>(data);
}

void OnWindowClose(Fl_Widget*, void* data) {
  if (Of(data).dialog != nullptr) Of(data).dialog->OnClose();
}

void OnDirectoryEdit(Fl_Widget* widget, void* data) {
  if (Of(data).dialog != nullptr)
    Of(data).dialog->OnDirectoryChange(static_cast<Fl_Input*>(widget)->value());
}

void TellComponentSelection(void* data) {
  const Fl_Multi_Browser& list = *Of(data).components;
  std::vector<bool> selected;
  for (int line = 1; line <= list.size(); ++line) selected.push_back(list.selected(line) != 0);
  if (Of(data).dialog != nullptr) Of(data).dialog->OnComponentSelectionChange(selected);
}

// The list calls back once for each line it selects or deselects, while it is
// still walking its lines; what the dialog does in answer can refill the list,
// so the dialog hears of the change once, after the list is done.
void OnComponentsPicked(Fl_Widget*, void* data) {
  if (!Fl::has_timeout(TellComponentSelection, data))
    Fl::add_timeout(0.0, TellComponentSelection, data);
}

// A command that acts on the selection first delivers a change still waiting.
void DeliverComponentSelection(void* data) {
  if (!Fl::has_timeout(TellComponentSelection, data)) return;
  Fl::remove_timeout(TellComponentSelection, data);
  TellComponentSelection(data);
}

void OnSucceededPicked(Fl_Widget* widget, void* data) {
  const int line = static_cast<Fl_Hold_Browser*>(widget)->value();
  if (line > 0 && Of(data).dialog != nullptr)
    Of(data).dialog->OnSelectSucceeded(static_cast<std::size_t>(line - 1));
}

void OnFailedPicked(Fl_Widget* widget, void* data) {
  const int line = static_cast<Fl_Hold_Browser*>(widget)->value();
  if (line > 0 && Of(data).dialog != nullptr)
    Of(data).dialog->OnSelectFailed(static_cast<std::size_t>(line - 1));
}

void OnBrowsePressed(Fl_Widget*, void* data) {
  if (Of(data).dialog != nullptr) Of(data).dialog->OnBrowse();
}

void OnRegisterPressed(Fl_Widget*, void* data) {
  DeliverComponentSelection(data);
  if (Of(data).dialog != nullptr) Of(data).dialog->OnRegister();
}

void OnUnregisterPressed(Fl_Widget*, void* data) {
  DeliverComponentSelection(data);
  if (Of(data).dialog != nullptr) Of(data).dialog->OnUnregister();
}

void OnClosePressed(Fl_Widget*, void* data) {
  if (Of(data).dialog != nullptr) Of(data).dialog->OnClose();
}

void FillList(Fl_Browser* list, const std::vector<std::string>& names) {
  list->clear();
  for (const std::string& name : names) list->add(name.c_str());
}

// A property's caption and its text; captions are shown only for the texts
// the window shows.
Fl_Box* AddProperty(Widgets& widgets, ControlId id, const char* caption, int x, int y, int w) {
  constexpr int kCaptionWidth = 122;
  if (caption != nullptr) {
    auto* label = new Fl_Box(x, y, kCaptionWidth, kCaptionHeight, caption);
    label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  }
  auto* text = new Fl_Box(x + kCaptionWidth, y, w - kCaptionWidth, kCaptionHeight);
  text->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  text->labelfont(FL_HELVETICA_BOLD);
  widgets.controls[id] = text;
  return text;
}

void BuildDirectoryRow(Widgets& widgets, void* data) {
  constexpr int kBrowseWidth = 36;
  const int y = kMargin + kCaptionHeight;
  const int editWidth = kWindowWidth - 3 * kMargin - kBrowseWidth;
  widgets.directory =
      new DirectoryInput(widgets, kMargin, y, editWidth, kLineHeight, "Components &Directory:");
  widgets.directory->align(FL_ALIGN_TOP_LEFT);
  widgets.directory->when(FL_WHEN_CHANGED);
  widgets.directory->callback(OnDirectoryEdit, data);
  widgets.controls[IDC_DIRECTORY] = widgets.directory;
  widgets.controls[IDC_DIRECTORY_CAPTION] = widgets.directory;
  auto* browse = new Fl_Button(kMargin + editWidth + kMargin, y, kBrowseWidth, kLineHeight, "...");
  browse->callback(OnBrowsePressed, data);
  widgets.controls[IDC_BROWSE] = browse;
}

void BuildLists(Widgets& widgets, void* data) {
  constexpr int kTop = 80;
  constexpr int kListHeight = 196;
  constexpr int kResultHeight = 78;
  const int half = (kWindowWidth - 3 * kMargin) / 2;
  auto* components = new CaptionedList<Fl_Multi_Browser>(kMargin, kTop, half, kListHeight);
  components->label("&Select Components:");
  components->when(FL_WHEN_CHANGED);
  components->callback(OnComponentsPicked, data);
  widgets.components = components;
  widgets.controls[IDC_COMPONENT_LIST] = components;
  widgets.controls[IDC_COMPONENTS_CAPTION] = components;

  const int right = 2 * kMargin + half;
  auto* succeeded = new CaptionedList<Fl_Hold_Browser>(right, kTop, half, kResultHeight);
  succeeded->callback(OnSucceededPicked, data);
  widgets.succeeded = succeeded;
  widgets.controls[IDC_SUCCEEDED_LIST] = succeeded;
  widgets.controls[IDC_SUCCEEDED_CAPTION] = succeeded;
  const int failedTop = kTop + kListHeight - kResultHeight;
  auto* failed = new CaptionedList<Fl_Hold_Browser>(right, failedTop, half, kResultHeight);
  failed->callback(OnFailedPicked, data);
  widgets.failed = failed;
  widgets.controls[IDC_FAILED_LIST] = failed;
  widgets.controls[IDC_FAILED_CAPTION] = failed;
}

void BuildProperties(Widgets& widgets) {
  constexpr int kTop = 300;
  constexpr int kRow = 22;
  constexpr int kRows = 4;
  // Room in the frame above the first row and below the last.
  constexpr int kFrameHead = 8;
  constexpr int kFrameFoot = 6;
  // The left column takes three fifths of the width.
  constexpr int kLeftFifths = 3;
  constexpr int kFifths = 5;
  const int width = kWindowWidth - 2 * kMargin;
  const int frameHeight = kFrameHead + kRows * kRow + kFrameFoot;
  auto* frame =
      new Fl_Box(FL_ENGRAVED_FRAME, kMargin, kTop, width, frameHeight, "Component Properties");
  frame->align(FL_ALIGN_TOP_LEFT);
  const int x = 2 * kMargin;
  const int full = width - 2 * kMargin;
  // The left column holds names, the right one short version numbers.
  const int left = full * kLeftFifths / kFifths;
  const int right = full - left;
  auto& p = widgets.properties;
  const auto at = [](PropertyField field) { return static_cast<std::size_t>(field); };
  int y = kTop + kFrameHead;
  p[at(PropertyField::kFileDescription)] =
      AddProperty(widgets, IDC_FILE_DESCRIPTION, "Description:", x, y, full);
  y += kRow;
  p[at(PropertyField::kOriginalFilename)] =
      AddProperty(widgets, IDC_ORIGINAL_FILENAME, "File name:", x, y, left);
  p[at(PropertyField::kFileVersion)] =
      AddProperty(widgets, IDC_FILE_VERSION, "File version:", x + left, y, right);
  y += kRow;
  p[at(PropertyField::kLegalCopyright)] =
      AddProperty(widgets, IDC_LEGAL_COPYRIGHT, "Copyright:", x, y, full);
  y += kRow;
  p[at(PropertyField::kProductName)] =
      AddProperty(widgets, IDC_PRODUCT_NAME, "Product:", x, y, left);
  p[at(PropertyField::kProductVersion)] =
      AddProperty(widgets, IDC_PRODUCT_VERSION, "Product version:", x + left, y, right);
  // The company is read and kept, but the dialog does not show it.
  p[at(PropertyField::kCompanyName)] = AddProperty(widgets, IDC_COMPANY_NAME, nullptr, x, y, full);
  p[at(PropertyField::kCompanyName)]->hide();
}

// The buttons under the properties, and the status line across the foot.
void BuildBottomRows(Widgets& widgets, void* data) {
  constexpr int kGap = 6;
  constexpr int kButtonHeight = kLineHeight + 2;
  const int statusTop = kWindowHeight - kMargin - kLineHeight;
  const int buttonsTop = statusTop - kMargin - kButtonHeight;
  widgets.status = new Fl_Box(FL_THIN_DOWN_BOX, kMargin, statusTop, kWindowWidth - 2 * kMargin,
                              kLineHeight, nullptr);
  widgets.status->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  widgets.controls[IDC_STATUS] = widgets.status;
  const struct {
    ControlId id;
    const char* label;
    Fl_Callback* callback;
  } kButtons[] = {{IDC_REGISTER, "&Register", OnRegisterPressed},
                  {IDC_UNREGISTER, "&Unregister", OnUnregisterPressed},
                  {IDC_CLOSE, "&Close", OnClosePressed}};
  const auto buttonCount = static_cast<int>(std::size(kButtons));
  int x = kWindowWidth - kMargin - buttonCount * kButtonWidth - (buttonCount - 1) * kGap;
  for (const auto& button : kButtons) {
    auto* made = new PushButton(x, buttonsTop, kButtonWidth, kButtonHeight, button.label);
    made->callback(button.callback, data);
    widgets.controls[button.id] = made;
    x += kButtonWidth + kGap;
  }
  widgets.registerButton = static_cast<PushButton*>(widgets.controls[IDC_REGISTER]);
  widgets.unregisterButton = static_cast<PushButton*>(widgets.controls[IDC_UNREGISTER]);
}

}  // namespace

RegistrarWindow::RegistrarWindow() : widgets_(std::make_unique<Widgets>()) {
  Widgets& w = *widgets_;
  static const std::string title = LoadResString(IDS_TITLE);
  w.window = std::make_unique<DialogWindow>(w, kWindowWidth, kWindowHeight, title.c_str());
  void* data = &w;
  w.window->callback(OnWindowClose, data);
  BuildDirectoryRow(w, data);
  BuildLists(w, data);
  BuildProperties(w);
  BuildBottomRows(w, data);
  w.window->end();
  w.window->icon(ProgramIcon());
}

RegistrarWindow::~RegistrarWindow() {
  Fl::remove_timeout(TellComponentSelection, widgets_.get());
}

void RegistrarWindow::Attach(CRegistrarDialog* dialog) {
  widgets_->dialog = dialog;
}

void RegistrarWindow::Show() {
  widgets_->window->show();
}

bool RegistrarWindow::Shown() const {
  return widgets_->window->shown() != 0;
}

Fl_Widget* RegistrarWindow::Control(ControlId id) const {
  const auto found = widgets_->controls.find(id);
  return found == widgets_->controls.end() ? nullptr : found->second;
}

std::vector<std::string> RegistrarWindow::ListLines(ControlId id) const {
  std::vector<std::string> lines;
  auto* list = dynamic_cast<Fl_Browser*>(Control(id));
  if (list == nullptr) return lines;
  for (int line = 1; line <= list->size(); ++line) lines.emplace_back(list->text(line));
  return lines;
}

std::vector<unsigned char> RegistrarWindow::Pixels(int* width, int* height) const {
  Fl_Double_Window& window = *widgets_->window;
  *width = window.w();
  *height = window.h();
  Fl::flush();
  window.make_current();
  constexpr std::size_t kBytesPerPixel = 3;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(*width) * *height * kBytesPerPixel);
  fl_read_image(pixels.data(), 0, 0, *width, *height);
  return pixels;
}

void RegistrarWindow::SetDirectoryText(const std::string& text) {
  widgets_->directory->value(text.c_str());
}

void RegistrarWindow::FocusDirectory() {
  Fl_Input& directory = *widgets_->directory;
  widgets_->settingFocus = true;
  directory.take_focus();
  widgets_->settingFocus = false;
  // The whole text selected, its end in view.
  directory.position(directory.size(), 0);
}

void RegistrarWindow::SetComponents(const std::vector<std::string>& names) {
  FillList(widgets_->components, names);
}

void RegistrarWindow::SelectComponents(const std::vector<bool>& selected) {
  Fl_Multi_Browser& list = *widgets_->components;
  for (int line = 1; line <= list.size(); ++line) {
    const auto index = static_cast<std::size_t>(line - 1);
    list.select(line, index < selected.size() && selected[index] ? 1 : 0);
  }
}

void RegistrarWindow::SetResults(ResultList list, const std::vector<std::string>& names) {
  FillList(list == ResultList::kSucceeded ? widgets_->succeeded : widgets_->failed, names);
}

void RegistrarWindow::SelectResult(ResultList list, std::optional<std::size_t> index) {
  Fl_Hold_Browser& browser =
      list == ResultList::kSucceeded ? *widgets_->succeeded : *widgets_->failed;
  if (index) {
    browser.value(static_cast<int>(*index) + 1);
  } else {
    browser.deselect();
  }
}

void RegistrarWindow::SetResultCaption(ResultList list, const std::string& caption) {
  Fl_Hold_Browser& browser =
      list == ResultList::kSucceeded ? *widgets_->succeeded : *widgets_->failed;
  browser.copy_label(AsLabel(caption).c_str());
  widgets_->window->redraw();
}

void RegistrarWindow::SetProperty(PropertyField field, const std::string& text) {
  widgets_->properties[static_cast<std::size_t>(field)]->copy_label(AsLabel(text).c_str());
}

void RegistrarWindow::SetStatus(const std::string& text) {
  // A plain box shows "&" as it is, so file names in the status line do too.
  widgets_->status->copy_label(AsLabel(text).c_str());
  widgets_->status->redraw();
}

void RegistrarWindow::SetDefaultButton(DefaultButton button) {
  widgets_->registerButton->SetDefault(button == DefaultButton::kRegister);
  widgets_->unregisterButton->SetDefault(button == DefaultButton::kUnregister);
}

std::optional<std::string> RegistrarWindow::ChooseDirectory(const std::string& start) {
  return ChooseComponentFolder(start);
}

void RegistrarWindow::KeepResponding() {
  Fl::check();
}

void RegistrarWindow::End(int) {
  widgets_->window->hide();
}

bool OpenDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "enlister: cannot open the display%s%s%s, so the window cannot be shown.\n"
                 "To register without a window, use the hidden mode: "
                 "enlister HIDE [UNREGISTER] [DIRECTORY]\n",
                 name != nullptr && *name != '\0' ? " \"" : " (DISPLAY is not set)",
                 name != nullptr && *name != '\0' ? name : "",
                 name != nullptr && *name != '\0' ? "\"" : "");
    return false;
  }
  fl_open_display(display);
  return true;
}

int RunRegistrarWindow(const CRegistrarApp& app, ComponentSystem& system) {
  constexpr int kNoDisplay = 1;
  constexpr int kDone = 0;
  if (!OpenDisplay()) return kNoDisplay;
  RegistrarWindow window;
  CRegistrarDialog dialog(window, system, nullptr);
  window.Attach(&dialog);
  window.Show();
  dialog.OnInitDialog(app);
  while (!dialog.Ended() && window.Shown()) Fl::wait();
  return kDone;
}
