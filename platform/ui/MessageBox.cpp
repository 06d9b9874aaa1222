/*
 * Builds the message box form from the flags: picks the button row, wraps the text, places the
 * drawn icon, text and centred buttons, and sizes the form around them. KeyDown and WndProc turn
 * keys into a chosen button code, which becomes the modal result. ShowMessageBox creates the form,
 * runs it modally, frees it on every path and returns the code. The info and error helpers build
 * on it and fall back to standard error when there is no application.
 */
#include "platform/ui/MessageBox.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Translation.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawText.h"
#include "platform/ui/Hint.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>

namespace {

constexpr int Margin = 12;
constexpr int IconSide = 32;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int ButtonGap = 6;
constexpr int MaxTextWidth = 420;
constexpr int MinClientWidth = 160;

struct TButtonKind {
  int Code;
  const char* Caption;
};

// Only the button bits of the flags count; any value not listed gives a single OK button.
std::vector<TButtonKind> ButtonsFor(UINT flags) {
  switch (flags & MB_TYPEMASK) {
  case MB_OKCANCEL:
    return {{IDOK, _("OK")}, {IDCANCEL, _("Cancel")}};
  case MB_ABORTRETRYIGNORE:
    return {{IDABORT, _("&Abort")}, {IDRETRY, _("&Retry")}, {IDIGNORE, _("&Ignore")}};
  case MB_YESNOCANCEL:
    return {{IDYES, _("&Yes")}, {IDNO, _("&No")}, {IDCANCEL, _("Cancel")}};
  case MB_YESNO:
    return {{IDYES, _("&Yes")}, {IDNO, _("&No")}};
  case MB_RETRYCANCEL:
    return {{IDRETRY, _("&Retry")}, {IDCANCEL, _("Cancel")}};
  default:
    return {{IDOK, _("OK")}};
  }
}

// The icons are drawn, not loaded: a disc or a triangle with a sign on it.
void DrawIcon(TCanvas& canvas, const TRect& box, UINT icon) {
  // The blue disc with "i" is the default, kept by the question (with "?") and asterisk icons; any
  // other value, 0 included, returns without drawing.
  TColor fill = RGB(0, 90, 200);
  const char* sign = "i";
  TColor ink = clWhite;
  switch (icon) {
  case MB_ICONHAND:
    fill = RGB(210, 30, 30);
    sign = "X";
    break;
  case MB_ICONQUESTION:
    sign = "?";
    break;
  case MB_ICONEXCLAMATION:
    fill = RGB(250, 210, 0);
    sign = "!";
    ink = clBlack;
    break;
  case MB_ICONASTERISK:
    break;
  default:
    return;
  }
  // The warning triangle has its apex at the top middle of the box and its base along the bottom.
  if (icon == MB_ICONEXCLAMATION) {
    const int mid = (box.Left + box.Right) / 2;
    canvas.FillRgn(TRegion::Polygon({{mid, box.Top}, {box.Right, box.Bottom}, {box.Left, box.Bottom}},
                                    TFillMode::Alternate),
                   fill);
  } else {
    canvas.FillRgn(TRegion::Ellipse(box), fill);
  }
  TLogFont font;
  font.FaceName = "Times New Roman";
  font.Height = -22;
  font.Weight = FW_BOLD;
  canvas.SetFont(font);
  canvas.SetTextColor(ink);
  canvas.SetBkMode(TBkMode::Transparent);
  // The sign in the triangle is drawn 3 pixels lower, into the wider part of the shape.
  canvas.DrawCaption(icon == MB_ICONEXCLAMATION ? box.Translated(0, 3) : box, sign);
}

} // namespace

TMessageBoxForm::TMessageBoxForm(TComponent* owner, const std::string& caption, const std::string& text,
                                 UINT flags)
    : TForm(owner), FText(text), FIcon(flags & MB_ICONMASK) {
  BeginLoad();
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons(biSystemMenu);
  SetPosition(TPosition::poScreenCenter);
  SetFormStyle(TFormStyle::fsStayOnTop);
  SetCaption(caption);
  // Icon values above the asterisk become 0, so the box draws no icon and keeps no room for one.
  if (FIcon > MB_ICONASTERISK) FIcon = 0;

  const TLogFont font = Font().LogFont();
  // With an icon the text starts at 12 + 32 + 12 = 56, without one at 12.
  const int textLeft = Margin + (FIcon ? IconSide + Margin : 0);
  FLines = WrapText(font, FText, MaxTextWidth);
  int textWidth = 0;
  for (const std::string& line : FLines)
    textWidth = std::max(textWidth, line.empty() ? 0 : GetTextExtent(font, line).Width);
  const int textHeight = static_cast<int>(FLines.size()) * GetTextMetrics(font).Height;
  const int top = Margin + std::max(FIcon ? IconSide : 0, textHeight);
  FTextBox =
      Bounds(textLeft, Margin + std::max(0, (FIcon ? IconSide - textHeight : 0) / 2), textWidth, textHeight);

  const std::vector<TButtonKind> kinds = ButtonsFor(flags);
  // Three buttons make a row of 3 * (75 + 6) - 6 = 237 pixels.
  const int rowWidth = static_cast<int>(kinds.size()) * (ButtonWidth + ButtonGap) - ButtonGap;
  // The width is the widest of text plus margins, button row plus margins and the 160 minimum;
  // three buttons and narrow text give 237 + 24 = 261.
  const int clientWidth = std::max({textLeft + textWidth + Margin, rowWidth + 2 * Margin, MinClientWidth});
  // The row is centred: (261 - 237) / 2 = 12.
  int x = (clientWidth - rowWidth) / 2;
  for (const TButtonKind& kind : kinds) {
    TButton& button = MakeComponent<TButton>(this);
    button.SetCaption(kind.Caption);
    button.SetBounds(x, top + Margin, ButtonWidth, ButtonHeight);
    button.SetModalResult(kind.Code);
    button.SetParent(this);
    FButtons.push_back(&button);
    FCodes.push_back(kind.Code);
    x += ButtonWidth + ButtonGap;
  }
  // The height stacks the content, a margin, the buttons and a bottom margin: with top 44 it is 44
  // + 12 + 23 + 12 = 91.
  SetBounds(0, 0, clientWidth, top + Margin + ButtonHeight + Margin);
  // MB_DEFBUTTON2 is 0x0100, which shifts to index 1, the second button; an index past the last
  // button falls back to the first.
  const int first = static_cast<int>((flags & MB_DEFMASK) >> 8);
  Highlight(first < ButtonCount() ? first : 0);
  OnCloseQuery = [this](TObject*, bool& canClose) {
    // The close box answers what Escape answers, or stays shut when Escape does nothing.
    canClose = EscapeCode() != 0;
    if (canClose) SetModalResult(EscapeCode());
  };
  EndLoad();
}

TButton& TMessageBoxForm::Buttons(int index) const {
  if (index < 0 || index >= ButtonCount()) throw ERangeError();
  return *FButtons[static_cast<std::size_t>(index)];
}

int TMessageBoxForm::HighlightedCode() const {
  // FHighlighted is always a valid index, since the constructor checks it and the arrow keys wrap
  // it modulo the count, and the button list is never empty.
  return FCodes[static_cast<std::size_t>(FHighlighted)];
}

int TMessageBoxForm::EscapeCode() const {
  // A Cancel button anywhere in the row wins; otherwise only a box whose single button is OK
  // answers Escape.
  if (std::find(FCodes.begin(), FCodes.end(), IDCANCEL) != FCodes.end()) return IDCANCEL;
  if (FCodes.size() == 1 && FCodes.front() == IDOK) return IDOK;
  return 0;
}

void TMessageBoxForm::Highlight(int index) {
  FHighlighted = index;
  for (int i = 0; i < ButtonCount(); ++i)
    Buttons(i).SetDefault(i == index);
}

void TMessageBoxForm::KeyDown(WPARAM& key, TShiftState shift) {
  const int count = ButtonCount();
  switch (key) {
  case VK_RETURN:
  case VK_SPACE:
    Choose(HighlightedCode());
    break;
  case VK_ESCAPE:
    if (EscapeCode()) Choose(EscapeCode());
    break;
  case VK_LEFT:
    // Adding count before subtracting keeps the index from going negative: with three buttons,
    // Left from the first gives (0 + 3 - 1) % 3 = 2, the last.
    Highlight((FHighlighted + count - 1) % count);
    break;
  case VK_RIGHT:
  case VK_TAB:
    Highlight((FHighlighted + 1) % count);
    break;
  default:
    TForm::KeyDown(key, shift);
    return;
  }
  // Clearing the key marks it handled, so nothing after this handler acts on it.
  key = 0;
}

// A button's underlined letter chooses it, typed alone or with Alt, in whatever script it is written.
void TMessageBoxForm::WndProc(TMessage& message) {
  if (message.Msg == WM_CHAR || message.Msg == WM_SYSCHAR) {
    // Upper-casing lets a lower-case letter choose a button whose caption marks the letter in
    // upper case.
    const char32_t letter = UpperLetter(static_cast<char32_t>(message.WParam));
    for (int i = 0; i < ButtonCount(); ++i)
      if (letter > U' ' && AcceleratorKey(Buttons(i).Caption()) == letter) {
        Choose(FCodes[static_cast<std::size_t>(i)]);
        // The message is not passed on once it has chosen a button.
        return;
      }
  }
  TForm::WndProc(message);
}

void TMessageBoxForm::Paint() {
  TCanvas& canvas = Canvas();
  {
    // The saved state restores the canvas after DrawIcon changes its font and colours, so the line
    // height below is measured with the form's own font.
    TCanvasState state(canvas);
    DrawIcon(canvas, Bounds(Margin, Margin, IconSide, IconSide), FIcon);
  }
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(Font().Color());
  const int lineHeight = GetTextMetrics(canvas.Font()).Height;
  int y = FTextBox.Top;
  for (const std::string& line : FLines) {
    canvas.TextOut(FTextBox.Left, y, line);
    y += lineHeight;
  }
  // The form paints its own part after the icon and text.
  TForm::Paint();
}

int ShowMessageBox(const std::string& caption, const std::string& text, UINT flags) {
  // Without an application there is nowhere to show the box, and the caller gets 0.
  if (!Application) return 0;
  CancelHints();
  TMessageBoxForm& box = MakeComponent<TMessageBoxForm>(Application, caption, text, flags);
  int code = 0;
  // The box is freed whether ShowModal returns or throws; an exception is passed on after freeing.
  try {
    code = box.ShowModal();
  } catch (...) {
    box.Free();
    throw;
  }
  box.Free();
  return code;
}

void ShowInfoBox(const std::string& text) {
  // A result of 0 means no box was shown, so the text goes to standard error instead.
  if (ShowMessageBox(_("Info"), text, MB_OK | MB_ICONINFORMATION) == 0) std::cerr << text << '\n';
}

void ShowErrorMessageBox(const std::string& message) {
  std::string text = message;
  // A full stop is added only when missing, so "File not found" becomes "File not found."; an
  // empty message stays empty.
  if (!text.empty() && text.back() != '.') text += '.';
  // The text goes to standard error even when the box is shown.
  std::fprintf(stderr, "%s\n", text.c_str());
  const std::string caption = Application && !Application->Title.empty() ? Application->Title : _("Error");
  ShowMessageBox(caption, text, MB_OK | MB_ICONERROR);
}

void UseMessageBoxForErrors() {
  // Without an application this does nothing.
  if (Application) Application->ErrorBox = ShowErrorMessageBox;
}
