#pragma once
// TEdit: one line of text in a sunken box. Its owner hands it the typed characters (TypeChar) and the
// Backspace key (DeleteBack), so it works without taking the keyboard focus. Text set by the program
// is shown selected, and the next character typed replaces it.

#include "platform/ui/CustomControl.h"

#include <string>

class TEdit : public TCustomControl {
public:
  explicit TEdit(TComponent* owner);

  const std::string& Text() const { return FText; }
  // Sets the text, selected when select is true.
  void SetText(const std::string& text, bool select = false);
  bool Selected() const { return FSelected; }
  void TypeChar(char c);
  void DeleteBack();
  // Whether the caret shows (the box has the dialog's keys).
  bool ShowFocus() const { return FShowFocus; }
  void SetShowFocus(bool show);

  TNotifyEvent OnChange;

protected:
  void Paint() override;

private:
  void Changed();

  std::string FText;
  bool FSelected = false;
  bool FShowFocus = false;
};
