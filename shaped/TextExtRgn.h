#pragma once
// TTextExtRgn: the outline of a text in a font, as a named shape. The outline lies where the text is
// drawn at (0, 0), rotated about that point by Angle; "T" lines move it into place by its bounding box.

#include "platform/gdi/Font.h"
#include "shaped/ExternalRegion.h"

class TTextExtRgn : public TExternalRegion {
public:
  explicit TTextExtRgn(TComponent* owner);
  ~TTextExtRgn() override;

  // Direction of the baseline, in tenths of a degree counter-clockwise.
  int Angle() const { return FAngle; }
  void SetAngle(int value);
  // Face, height, style, character set and pitch of the text. Changing it changes the shape.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& font);
  const std::string& Text() const { return FText; }
  void SetText(const std::string& value);
  // True: the glyphs only. False: the text's background box belongs to the shape too.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  // Font weight 0 to 1000; -1 takes bold or normal from the font's style.
  int Weight() const { return FWeight; }
  void SetWeight(int value);

  // The font description the outline is made with.
  TLogFont OutlineFont() const;

protected:
  std::optional<TRegion> CreateRegion() override;
  void FontChanged() { Changed(); }

private:
  int FAngle = 0;
  TFont FFont;
  std::string FText;
  bool FTransparent = true;
  int FWeight = -1;
};
