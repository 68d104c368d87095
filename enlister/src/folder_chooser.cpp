#include "folder_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Return_Button.H>

#include "registrar_strings.h"

namespace {

constexpr char kComponentFilter[] = "Components (*.{dll,DLL})\tAll (*)";

// The chooser's "Select" button, found among its widgets.
Fl_Widget* FindSelectButton(Fl_Group& group) {
  for (int i = 0; i < group.children(); ++i) {
    Fl_Widget* child = group.child(i);
    if (dynamic_cast<Fl_Return_Button*>(child) != nullptr) return child;
    if (Fl_Group* inner = child->as_group()) {
      if (Fl_Widget* found = FindSelectButton(*inner)) return found;
    }
  }
  return nullptr;
}

// The file-name field carries the hint; the file-type box is fixed, since a
// folder chooser lists no files for it to filter.
void PrepareFields(Fl_Group& group, const char* hint) {
  for (int i = 0; i < group.children(); ++i) {
    Fl_Widget* child = group.child(i);
    if (dynamic_cast<Fl_File_Input*>(child) != nullptr) child->tooltip(hint);
    if (dynamic_cast<Fl_Choice*>(child) != nullptr) child->deactivate();
    if (Fl_Group* inner = child->as_group()) PrepareFields(*inner, hint);
  }
}

void KeepSelectActive(Fl_File_Chooser*, void* data) {
  static_cast<Fl_Widget*>(data)->activate();
}

// "Select" stays active, so that it accepts the folder that is open, as the
// hint on the file-name field says.
void AcceptOpenFolder(Fl_File_Chooser& chooser, const char* hint) {
  Fl_Group* window = chooser.newButton->window();
  if (window == nullptr) return;
  PrepareFields(*window, hint);
  Fl_Widget* select = FindSelectButton(*window);
  if (select == nullptr) return;
  select->activate();
  chooser.callback(KeepSelectActive, select);
}

}  // namespace

std::optional<std::string> ChooseComponentFolder(const std::string& start) {
  const std::string title = LoadResString(IDS_SELECT_DIRECTORY);
  const std::string select = LoadResString(IDS_SELECT_BUTTON);
  const std::string hint = LoadResString(IDS_SELECT_HINT);
  Fl_File_Chooser chooser(start.c_str(), kComponentFilter, Fl_File_Chooser::DIRECTORY,
                          title.c_str());
  chooser.ok_label(select.c_str());
  chooser.filter_value(0);
  chooser.show();
  AcceptOpenFolder(chooser, hint.c_str());
  while (chooser.shown()) Fl::wait();
  const char* chosen = chooser.value();
  if (chosen == nullptr || *chosen == '\0') return std::nullopt;
  return std::string(chosen);
}
