// The real window on a virtual display: it opens on the probe folder,
// registers, and shows the failing components in their list.
//
// With ENLISTER_SCREENSHOT set, the window's picture is written to that file
// as a binary PPM.
#include "registrar_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

// After the test framework, whose names the X headers it brings would shadow.
#include <FL/fl_draw.H>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "registrar_dialog.h"

namespace {

using Lines = std::vector<std::string>;

void WritePicture(RegistrarWindow& window, const char* path) {
  int width = 0;
  int height = 0;
  const std::vector<unsigned char> pixels = window.Pixels(&width, &height);
  std::FILE* out = std::fopen(path, "wb");
  ASSERT_NE(out, nullptr);
  std::fprintf(out, "P6\n%d %d\n255\n", width, height);
  std::fwrite(pixels.data(), 1, pixels.size(), out);
  std::fclose(out);
}

// Lets the window draw and settle.
void Settle() {
  for (int i = 0; i < 20; ++i) Fl::wait(0.02);
}

Fl_Return_Button* FindReturnButton(Fl_Group& group) {
  for (int i = 0; i < group.children(); ++i) {
    Fl_Widget* child = group.child(i);
    if (auto* button = dynamic_cast<Fl_Return_Button*>(child)) return button;
    if (Fl_Group* inner = child->as_group()) {
      if (Fl_Return_Button* found = FindReturnButton(*inner)) return found;
    }
  }
  return nullptr;
}

// Presses "Select" in the folder chooser once it is open; closes it when
// there is no such button, so the test cannot hang.
void PressSelect(void*) {
  for (Fl_Window* open = Fl::first_window(); open != nullptr; open = Fl::next_window(open)) {
    if (open->label() == nullptr || std::string(open->label()) != "Select Component Directory")
      continue;
    Fl_Return_Button* select = FindReturnButton(*open);
    if (select == nullptr) {
      ADD_FAILURE() << "the folder chooser has no Select button";
      open->hide();
      return;
    }
    EXPECT_TRUE(select->active());
    EXPECT_STREQ(select->label(), "&Select");
    select->do_callback();
    return;
  }
  ADD_FAILURE() << "no folder chooser is open";
}

// Sends Alt and a letter as the keyboard would, to whichever widget takes it.
void PressMnemonic(RegistrarWindow& window, char letter) {
  static char text[2];
  text[0] = letter;
  Fl::e_keysym = static_cast<unsigned char>(letter);
  Fl::e_text = text;
  Fl::e_length = 1;
  Fl::e_state = FL_ALT;
  Fl::handle(FL_SHORTCUT, window.Control(IDC_DIRECTORY)->window());
  Fl::e_state = 0;
}

// A click with the first mouse button, as the user makes it, on a list's first line.
void ClickFirstLine(Fl_Widget& list) {
  Fl::e_x = Fl::e_x_root = list.x() + 20;
  Fl::e_y = Fl::e_y_root = list.y() + 8;
  Fl::e_state = 0;
  Fl::e_clicks = 0;
  Fl::e_keysym = FL_Button + 1;
  Fl::handle(FL_PUSH, list.window());
  Fl::handle(FL_RELEASE, list.window());
}

void PressKey(Fl_Widget& target, int key) {
  static char text[2] = {'\r', '\0'};
  Fl::e_keysym = key;
  Fl::e_text = text;
  Fl::e_length = 1;
  Fl::e_state = 0;
  Fl::handle(FL_KEYBOARD, target.window());
}

std::string Label(RegistrarWindow& window, ControlId id) {
  const char* text = window.Control(id)->label();
  return text == nullptr ? "" : text;
}

TEST(RegistrarWindowTest, RegistersAndListsTheFailuresInTheWindow) {
  ASSERT_TRUE(OpenDisplay());
  const auto system = MakePlatformComponentSystem();
  RegistrarWindow window;
  CRegistrarDialog dialog(window, *system, nullptr);
  window.Attach(&dialog);
  window.Show();
  CRegistrarApp app;
  app.SetPath(ENLISTER_PROBES);
  dialog.OnInitDialog(app);
  Settle();

  EXPECT_EQ(window.ListLines(IDC_COMPONENT_LIST),
            (Lines{"probe_alpha.dll", "probe_beta.dll", "probe_failing.dll", "probe_no_entries.dll",
                   "probe_unloadable.dll"}));
  EXPECT_EQ(Label(window, IDC_STATUS), "Found 5 self-registering components");
  EXPECT_EQ(Label(window, IDC_FILE_DESCRIPTION), "Multiple components selected");

  window.Control(IDC_REGISTER)->do_callback();
  Settle();
  EXPECT_EQ(window.ListLines(IDC_SUCCEEDED_LIST), (Lines{"probe_alpha.dll", "probe_beta.dll"}));
  EXPECT_EQ(window.ListLines(IDC_FAILED_LIST),
            (Lines{"probe_failing.dll", "probe_no_entries.dll", "probe_unloadable.dll"}));
  EXPECT_EQ(Label(window, IDC_STATUS), "Successfully registered 2 of 5 components");
  EXPECT_EQ(Label(window, IDC_SUCCEEDED_CAPTION), "Successfull&y Registered:");

  // A click on one of the selected components selects it alone and shows its
  // result, though the list is still busy with its other lines.
  auto* components = static_cast<Fl_Browser*>(window.Control(IDC_COMPONENT_LIST));
  ClickFirstLine(*components);
  Settle();
  EXPECT_EQ(Label(window, IDC_STATUS), "Successfully registered probe_alpha.dll");
  for (int line = 1; line <= 5; ++line) EXPECT_EQ(components->selected(line) != 0, line == 1);
  EXPECT_EQ(static_cast<Fl_Hold_Browser*>(window.Control(IDC_SUCCEEDED_LIST))->value(), 1);
  // Enter in the list presses the default button.
  components->take_focus();
  PressKey(*components, FL_Enter);
  Settle();
  EXPECT_EQ(window.ListLines(IDC_SUCCEEDED_LIST), (Lines{"probe_alpha.dll"}));
  EXPECT_TRUE(window.ListLines(IDC_FAILED_LIST).empty());

  // All of them again, for the failures.
  dialog.OnComponentSelectionChange(std::vector<bool>(5, true));
  window.Control(IDC_REGISTER)->do_callback();
  Settle();

  // Picking the failed entry as a click does shows that one component.
  auto* failed = static_cast<Fl_Hold_Browser*>(window.Control(IDC_FAILED_LIST));
  failed->value(3);
  failed->do_callback();
  Settle();
  EXPECT_EQ(Label(window, IDC_STATUS),
            "Failed to load probe_unloadable.dll  (may depend on other libraries)");
  EXPECT_EQ(Label(window, IDC_ORIGINAL_FILENAME), "probe_unloadable.dll");
  EXPECT_EQ(Label(window, IDC_FILE_DESCRIPTION), "Tessary registrar probe probe_unloadable");
  EXPECT_EQ(window.ListLines(IDC_COMPONENT_LIST).size(), 5u);
  for (int line = 1; line <= 5; ++line) EXPECT_EQ(components->selected(line) != 0, line == 5);

  if (const char* picture = std::getenv("ENLISTER_SCREENSHOT")) WritePicture(window, picture);

  // Texts from a component are drawn whole, an "@" included, not read as a symbol.
  const std::string copyright = "(C) Ostrel <info@ostrel.com>";
  window.SetProperty(PropertyField::kLegalCopyright, copyright);
  Fl_Widget& shown = *window.Control(IDC_LEGAL_COPYRIGHT);
  fl_font(shown.labelfont(), shown.labelsize());
  int drawn = 0;
  int plain = 0;
  int height = 0;
  fl_measure(shown.label(), drawn, height, 1);
  fl_measure(copyright.c_str(), plain, height, 0);
  EXPECT_EQ(drawn, plain);

  // The captions' mnemonics move the focus to their controls.
  PressMnemonic(window, 's');
  EXPECT_EQ(Fl::focus(), window.Control(IDC_COMPONENT_LIST));
  PressMnemonic(window, 'f');
  EXPECT_EQ(Fl::focus(), window.Control(IDC_FAILED_LIST));
  PressMnemonic(window, 'd');
  EXPECT_EQ(Fl::focus(), window.Control(IDC_DIRECTORY));

  // "Select" in the folder chooser takes the folder it opened on, and scans it again.
  Fl::add_timeout(0.3, PressSelect);
  window.Control(IDC_BROWSE)->do_callback();
  Settle();
  EXPECT_EQ(Label(window, IDC_STATUS), "Found 5 self-registering components");
  EXPECT_TRUE(window.ListLines(IDC_FAILED_LIST).empty());

  window.Control(IDC_CLOSE)->do_callback();
  EXPECT_EQ(dialog.Result(), 0);
  EXPECT_FALSE(window.Shown());
}

}  // namespace
