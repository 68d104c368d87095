#include "dialog_controls.h"

#include <FL/fl_draw.H>

std::string AsLabel(const std::string& text) {
  std::string label;
  label.reserve(text.size());
  for (const char c : text) {
    label += c;
    if (c == '@') label += '@';
  }
  return label;
}

bool IsMnemonicOf(const Fl_Widget& widget) {
  const char* label = widget.label();
  const char* key = Fl::event_text();
  if (label == nullptr || key == nullptr || key[0] == '\0' || key[1] != '\0') return false;
  for (const char* p = label; *p != '\0'; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {
      ++p;
      continue;
    }
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return p[1] != '\0' && lower(p[1]) == lower(key[0]);
  }
  return false;
}

void PushButton::SetDefault(bool isDefault) {
  if (isDefault_ == isDefault) return;
  isDefault_ = isDefault;
  redraw();
}

int PushButton::handle(int event) {
  if (event == FL_SHORTCUT) {
    if (!IsMnemonicOf(*this)) return 0;
    do_callback();
    return 1;
  }
  return Fl_Button::handle(event);
}

void PushButton::draw() {
  Fl_Button::draw();
  if (!isDefault_) return;
  fl_color(FL_FOREGROUND_COLOR);
  fl_rect(x(), y(), w(), h());
}
