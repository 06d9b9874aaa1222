#pragma once
// TSystemButton: a small windowed control that looks like a caption button of the system (close,
// minimize, maximize or restore, help), like a push button with a picture, or leaves its face to
// the program, and sends the matching system command to its form when clicked. Its owner must be a
// form: the form whose window state it shows and which gets the command.

#include "platform/gdi/Bitmap.h"
#include "platform/ui/CustomControl.h"

class TFRCoordinator;
class TForm;

enum class TSysButtonKind { sbClose, sbMinimize, sbMaximize, sbHelp, sbGlyph, sbOwnerDraw, sbOwnerDrawFace };

class TSystemButton : public TCustomControl {
public:
  explicit TSystemButton(TComponent* owner);
  ~TSystemButton() override;

  TSysButtonKind Kind() const { return FKind; }
  void SetKind(TSysButtonKind kind);
  // Keep the system's caption-button size; changing the width or height in code turns it off.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  // The picture of sbGlyph; a picture that is not empty makes the button an sbGlyph one.
  const TBitmap& Glyph() const { return FGlyph; }
  void SetGlyph(const TBitmap& glyph);
  // Drawn pushed; while the left button that went down on it is held.
  bool Pressed() const { return FPressed; }
  bool Tracking() const { return FTracking; }
  TFRCoordinator* Coordinator() const { return FCoordinator; }
  TForm& OwnerForm() const;

  // The system's caption-button size: SM_CXSIZE - 2 by SM_CYSIZE - 4.
  static TSize AutoSizeExtent();
  // Every change of position or size passes here: a new width or height turns AutoSize off.
  void SetBounds(int left, int top, int width, int height) override;

  // Paints the face for sbOwnerDraw and sbOwnerDrawFace; the button's canvas is ready (Canvas()).
  TNotifyEvent OnDrawButton;
  using TCustomControl::Canvas;

  // For the coordinator: it is going away before this button.
  void CoordinatorGone() { FCoordinator = nullptr; }

protected:
  void Loaded() override;
  void Paint() override;
  void EnabledChanged() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
  void ApplyAutoSize();
  bool Inside(int x, int y) const;
  // The system command of the button's kind, or 0 for the kinds that only click.
  WPARAM Command() const;

  TSysButtonKind FKind = TSysButtonKind::sbClose;
  bool FAutoSize = true;
  TBitmap FGlyph;
  bool FPressed = false;
  bool FTracking = false;
  TFRCoordinator* FCoordinator = nullptr;
};
