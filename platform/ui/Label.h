#pragma once
// TLabel: a caption drawn on its parent, without a window. "&" underlines the next character and
// "&&" draws one "&" (unless ShowAccelChar is off); the text is left-aligned, centred or
// right-aligned in the label's width, at its top. A transparent label draws only its text; otherwise
// it fills its bounds with its colour first. Colour and font follow the parent until set.

#include "platform/ui/GraphicControl.h"

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TGraphicControl {
public:
  explicit TLabel(TComponent* owner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment alignment);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool transparent);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool show);
  // The caption as it is drawn.
  std::string DisplayText() const;

protected:
  void Paint() override;
  void TextChanged() override { Invalidate(); }

private:
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FTransparent = false;
  bool FShowAccelChar = true;
};
