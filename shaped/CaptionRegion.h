#pragma once
// TCaptionRegion: the caption area of a borderless shaped form. Its region string (window
// coordinates) names the part of the window by which the window is dragged; the form's window hook
// asks it where a point lies, has it paint the area under the form's own painting (one colour while
// the form is active, another while it is not), and opens its popup menu from the system-menu
// picture, a right click or Alt+Space. At most one lives on a form.
//
// The picture and the labels are placed in client coordinates; WindowOffset turns the region's
// window coordinates into client ones.

#include "platform/ui/Menus.h"
#include "shaped/CaptionLabels.h"
#include "shaped/RegionComp.h"
#include "shaped/SysMenuPicture.h"

#include <memory>

class TForm;

// Where a point lies for the caption.
enum class TCaptionHit { chOutside = 0, chCaption = 1, chSysMenu = 2 };

class TCaptionRegion : public TRegionComp {
public:
  explicit TCaptionRegion(TComponent* owner);
  ~TCaptionRegion() override;

  // Fill of the caption area while the form is active and while it is not; clNone fills nothing.
  TColor ActiveColor() const { return FActiveColor; }
  void SetActiveColor(TColor value);
  TColor InactiveColor() const { return FInactiveColor; }
  void SetInactiveColor(TColor value);
  TCaptionLabels& Labels() { return *FLabels; }
  const TCaptionLabels& Labels() const { return *FLabels; }
  void SetLabels(const TCaptionLabels& labels);
  TSysMenuPicture& SysMenuPicture() { return *FSysMenuPicture; }
  const TSysMenuPicture& SysMenuPicture() const { return *FSysMenuPicture; }
  void SetSysMenuPicture(const TSysMenuPicture& picture);
  // The menu that stands in for the system menu: a menu of the same form, not owned. It is forgotten
  // when the menu goes away first.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* menu);

  TForm& Form() const;
  // Window coordinates to client coordinates: window position minus client origin.
  TPoint WindowOffset() const;
  // The caption's colour for the form's current activation.
  TColor StateColor() const;

  // Classifies a screen point, as a hit test or a non-client mouse message carries it.
  TCaptionHit HitTest(TPoint screen) const;
  // Fills the caption area and draws the picture and the labels on the form's client device context.
  void PaintCaption(TCanvas& dc) const;
  // Marks the client area under the caption region for painting, background included.
  void InvalidateCaption() const;
  // Opens the popup menu at a screen point, or below the picture's area when x is -1.
  void PopupSysMenu(int x, int y) const;
  // Clicks the first top-level item of the popup menu that is its default.
  void ExecuteDefaultItem() const;
  // Paints the form again (a change of the caption's look).
  void InvalidateForm() const;

protected:
  void Loaded() override;
  // The region was built again: the form is painted again.
  void RegionChanged() override;
  void Notification(TComponent* component, TOperation operation) override;

private:
  TColor FActiveColor = clActiveCaption;
  TColor FInactiveColor = clInactiveCaption;
  std::unique_ptr<TSysMenuPicture> FSysMenuPicture;
  std::unique_ptr<TCaptionLabels> FLabels;
  TPopupMenu* FPopupMenu = nullptr;
};
