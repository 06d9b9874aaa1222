#pragma once
// The modal message box: a caption, a text, an icon and a row of buttons chosen by the flags. While
// it is open every other window of the program is disabled; when it closes, the window that was
// active before is active again. It answers the code of the button pressed.
//
// Keys: Enter and Space press the highlighted button (the default one at first), Left, Right and
// Tab move the highlight, a button's underlined letter presses it, and Escape (or closing the box)
// answers IDCANCEL when there is a Cancel button, IDOK for a box with only OK, and does nothing
// otherwise.

#include "platform/ui/Form.h"

#include <string>
#include <vector>

// Buttons (one of these).
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
// Icons (one of these, added to the buttons).
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
// The button highlighted at first (counted from the left).
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;

// Button codes; they equal the modal results mrOk .. mrNo.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class TButton;

// Shows the box and returns the code of the button pressed; 0 when there is no user interface to
// show it in (or the program ends while it is open). Unknown button flags show an OK button.
int ShowMessageBox(const std::string& caption, const std::string& text, UINT flags);

// The information notice: the caption "Info", the information icon and OK. Without a user interface
// to show it in, the text goes to standard error.
void ShowInfoBox(const std::string& text);

// The application's error box: the message with a full stop, the application's title (or "Error")
// as the caption, the error icon and OK.
void ShowErrorMessageBox(const std::string& message);
// Makes the application's error box the message box.
void UseMessageBoxForErrors();

// The box itself, for code that has to find it while it is open.
class TMessageBoxForm : public TForm {
public:
  TMessageBoxForm(TComponent* owner, const std::string& caption, const std::string& text, UINT flags);

  const std::string& Text() const { return FText; }
  UINT Icon() const { return FIcon; }
  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  TButton& Buttons(int index) const; // raises the range error outside 0..count-1
  // The code of the highlighted button.
  int HighlightedCode() const;
  // The code Escape and closing the box answer, or 0 when they do nothing.
  int EscapeCode() const;

protected:
  void Paint() override;
  void KeyDown(WPARAM& key, TShiftState shift) override;
  void WndProc(TMessage& message) override;

private:
  void Highlight(int index);
  void Choose(int code) { SetModalResult(code); }

  std::string FText;
  UINT FIcon = 0;
  std::vector<std::string> FLines;
  std::vector<TButton*> FButtons;
  std::vector<int> FCodes;
  int FHighlighted = 0;
  TRect FTextBox;
};
