#pragma once
// The congratulation window: a borderless window, always on top, cut to the outlines of two lines of
// large text, "Congratulation!" and "Puzzle solved!", and laid over the main window while a solved
// puzzle celebrates. It draws nothing but its background, so the player sees solid letters.

#include "platform/ui/Form.h"

class TFormRegion;
class TTextExtRgn;

class TMsgForm : public TForm {
public:
  explicit TMsgForm(TComponent* owner);

  // The window whose bounds the congratulation window takes each time it is shown.
  void SetMainWindow(TForm* mainWindow) { FMainWindow = mainWindow; }

  TFormRegion* FormRegion1 = nullptr;
  TTextExtRgn* TextExtRgn1 = nullptr;
  TTextExtRgn* TextExtRgn2 = nullptr;

  void FormShow(TObject* sender);

private:
  TForm* FMainWindow = nullptr;
};
