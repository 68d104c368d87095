// The kinds of control the registration window is built from: labels shown as
// they are written, and controls that answer their label's mnemonic.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Widget.H>

#include <string>

// A label's text as it is: FLTK reads an "@" in a label as the start of a
// symbol and drops the rest, so each one is doubled.
std::string AsLabel(const std::string& text);

// True when the key just pressed is the widget's mnemonic: the letter after
// the "&" of its label, in either case.
bool IsMnemonicOf(const Fl_Widget& widget);

// A list whose caption's mnemonic moves the focus to it.
template <typename Browser>
class CaptionedList final : public Browser {
 public:
  CaptionedList(int x, int y, int w, int h) : Browser(x, y, w, h) {
    this->align(FL_ALIGN_TOP_LEFT);
    this->set_flag(Fl_Widget::SHORTCUT_LABEL);
    // File names are shown as they are, never read as formatting.
    this->format_char(0);
  }

  int handle(int event) override {
    if (event == FL_SHORTCUT) {
      if (!IsMnemonicOf(*this)) return 0;
      this->take_focus();
      return 1;
    }
    // Enter belongs to the dialog, which presses its default button.
    if (event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter))
      return 0;
    return Browser::handle(event);
  }
};

// A push button that is framed when it is the dialog's default button.
class PushButton final : public Fl_Button {
 public:
  PushButton(int x, int y, int w, int h, const char* label) : Fl_Button(x, y, w, h, label) {}

  void SetDefault(bool isDefault);
  int handle(int event) override;
  void draw() override;

 private:
  bool isDefault_ = false;
};
