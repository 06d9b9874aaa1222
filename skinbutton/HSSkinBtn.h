#pragma once
// THSSkinBtn: a windowless push button drawn from a skin bitmap of four bands stacked top to bottom:
// normal, hot (pointer over the button), pressed and disabled. For the rectangular and rounded shapes
// the left and right thirds of the bitmap are end caps and the middle third is repeated across the
// button; the button's height always follows the bitmap. Corners of the elliptic and rounded shapes,
// and of the built-in skin, take the parent's colour. TButtonSkin holds the skin file and the shape.

#include "platform/gdi/Bitmap.h"
#include "platform/ui/GraphicControl.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class THSSkinBtn;

// Shows a plain message with an OK button. The skinned button reports an unusable skin bitmap through
// it: by default the platform's message box with the application's title; tests put their own in
// (an empty function brings the default back).
using TPlainMessageDialog = std::function<void(const std::string& text)>;
void SetPlainMessageDialog(TPlainMessageDialog dialog);

// The skin a button shows when it has no skin file or its file cannot be used: the program hands it
// in once, before it makes any button. A button made without one raises EFOpenError.
void SetDefaultButtonSkin(const TBitmap& skin);

// The shape numbers as forms store them; values above 2 get no composition and no size rule.
enum class TButtonShape : uint8_t { Rectangle = 0, Ellipse = 1, RoundRect = 2 };

class TButtonSkin {
public:
  explicit TButtonSkin(THSSkinBtn* owner) : FOwner(owner) {}

  THSSkinBtn* Owner() const { return FOwner; }
  // The skin bitmap's path; empty for the built-in skin. A path whose file is not a valid skin bitmap
  // is refused with the message "Bitmap is not valid skin bitmap", and nothing changes.
  const std::string& SkinBitmap() const { return FSkinBitmap; }
  void SetSkinBitmap(const std::string& value);
  // Takes effect at the next bounds change or skin reload.
  uint8_t ButtonShape() const { return FButtonShape; }
  void SetButtonShape(uint8_t shape) { FButtonShape = shape; }
  // Takes over the shape, then the skin bitmap through SetSkinBitmap.
  void Assign(const TButtonSkin& source);

  // A file that loads as a bitmap with rows, a height divisible by 4 and at least 3 columns (so that
  // each of the three slices is at least one column wide).
  static bool IsValidSkinBitmap(const std::string& path);

private:
  THSSkinBtn* FOwner;
  std::string FSkinBitmap;
  uint8_t FButtonShape = 0;
};

class THSSkinBtn : public TGraphicControl {
public:
  explicit THSSkinBtn(TComponent* owner);

  TButtonSkin& ButtonSkin() { return FButtonSkin; }
  const TButtonSkin& ButtonSkin() const { return FButtonSkin; }
  // The skin as loaded (24 bits a pixel) and the composed face: button width by skin height.
  const TBitmap& SourceBitmap() const { return FSourceBitmap; }
  const TBitmap& FaceBitmap() const { return FFaceBitmap; }
  bool Hot() const { return FHot; }
  bool Pressed() const { return FPressed; }
  // Kept with the button's settings; the button never consults it.
  bool MouseEnterSetting() const { return FMouseEnter; }
  void SetMouseEnterSetting(bool value) { FMouseEnter = value; }
  // The composed face as the bytes of a 24-bit bitmap file, as a stored form keeps it ("SkinImage").
  // A face read back is shown until the face is next composed.
  std::vector<uint8_t> SkinImage() const;
  void SetSkinImage(const std::vector<uint8_t>& bitmapFile);

  // Loads the skin file (or the built-in skin) and sets the bounds again, which composes the face.
  void ReloadSkin();
  // Composes the face from the skin for the current width; nothing without a parent or with no size.
  void BuildFace();
  // The parent's colour, or the system button-face colour without a parent.
  TColor ParentColorValue() const;

  // The height follows the skin (shapes 0 and 2), and so does the width (shape 1); then the face is
  // composed again. While the button is loaded with its form the bounds are taken as they are.
  void SetBounds(int left, int top, int width, int height) override;
  bool DialogChar(char32_t letter) override { return ClickOnAccelerator(letter); }

protected:
  void Paint() override;
  void DrawCaption();
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void ParentColorChanged() override;
  void TextChanged() override { Repaint(); }
  void Loaded() override;

private:
  TButtonShape Shape() const { return static_cast<TButtonShape>(FButtonSkin.ButtonShape()); }
  // The top of the face relative to the button: which band shows.
  int BandOffset() const;

  TButtonSkin FButtonSkin{this};
  TBitmap FSourceBitmap;
  TBitmap FFaceBitmap;
  bool FMouseEnter = false;
  bool FHot = false;
  bool FPressed = false;
};
