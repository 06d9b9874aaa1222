#pragma once
// TFRCoordinator: the one coordinator of a form that carries shaped-window components. The first such
// component created on a form makes it (FindCoordinator), the last one destroyed destroys it (Release).
// It keeps the form's components of each kind, builds their region strings, passes the change notices
// of named regions on, and, for as long as it lives, holds the form window's procedure (WndHook).
//
// It does not own the components (the form does); they reach it through a plain pointer that it clears
// if it goes first, at the unit's end.

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Object.h"
#include "platform/ui/Window.h"
#include "shaped/RegionBuild.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TComponent;
class TForm;
class TRegionComp;
class TFormRegion;
class TExternalRegion;
class TCaptionRegion;
class TSystemButton;
class TCaptionText;

// What happened to a named region.
enum class TRegionChange { ncContent = 1, ncRename = 2 };

// A shaped-window component made with an owner that is not a form.
class EOwnerMustBeForm : public Exception {
public:
  explicit EOwnerMustBeForm(const std::string& className)
      : Exception("The owner of " + className + " component must be the TForm descendant") {}
  // A refusal in words of its own (the caption text words it slightly differently).
  struct TText {
    std::string Message;
  };
  explicit EOwnerMustBeForm(const TText& text) : Exception(text.Message) {}
};

// The owner as a form, for the constructors of the shaped-window components; raises EOwnerMustBeForm
// (naming className) when it is none or no form.
TForm& OwnerForm(TComponent* owner, const std::string& className);

class TFRCoordinator : public TObject, private TRegionEnvironment {
public:
  explicit TFRCoordinator(TForm* form);
  ~TFRCoordinator() override;
  TFRCoordinator(const TFRCoordinator&) = delete;
  TFRCoordinator& operator=(const TFRCoordinator&) = delete;

  TForm* Form() const { return FForm; }
  // The components that use the coordinator: it goes when the last of them leaves.
  int RefCount() const;
  TFormRegion* FormRegion() const { return FFormRegion; }
  TRegionComp* CaptionRegion() const { return FCaptionRegion; }
  // The first of the form's named regions; the chain goes on through each one's Next, in the order
  // they were added.
  TExternalRegion* ExternalRegions() const;
  TExternalRegion* NextExternalRegion(const TExternalRegion* region) const;
  // The form's system buttons and caption texts, in the order they were added.
  const std::vector<TSystemButton*>& SystemButtons() const { return FSystemButtons; }
  const std::vector<TCaptionText*>& CaptionTexts() const { return FCaptionTexts; }
  WNDPROC OldWndProc() const { return FOldWndProc; }
  WNDPROC HookInstance() const { return FHookInstance; }
  const std::vector<std::string>& BuildingNames() const { return FBuilder.BuildingNames(); }
  // The next coordinator of the unit's chain.
  TFRCoordinator* Next() const;

  // One component fewer; the coordinator destroys itself at 0.
  void Release();
  void AttachFormRegion(TFormRegion* region);
  void DetachFormRegion();
  void AttachCaptionRegion(TRegionComp* region);
  void DetachCaptionRegion();
  void AddExternalRegion(TExternalRegion* region);
  void RemoveExternalRegion(TExternalRegion* region);
  void AddSystemButton(TSystemButton* button);
  void RemoveSystemButton(TSystemButton* button);
  void AddCaptionText(TCaptionText* text);
  void RemoveCaptionText(TCaptionText* text);

  // Tells the macro regions from region on, then the form region and the caption region.
  void ExternalRegionChanged(TExternalRegion* region, TRegionChange change);
  // The region of a string, read for the component called name, with the form's measures and named
  // regions. Raises ECannotTranslate and EExtRgnCrossLink; other failures give none.
  std::optional<TRegion> BuildRegion(const std::string& text, const std::string& name);

  void InstallHook();
  void RemoveHook();
  // The form window's procedure while the coordinator lives.
  void WndHook(TMessage& message);
  // Hands the message to the procedure that was there before the hook (once the coordinator has let
  // go of the window from inside its hook: to the window's own procedure).
  void PassOn(TMessage& message);

private:
  int32_t WindowMeasure(char letter) const override;
  TExternalShape* FindExternalRegion(const std::string& upperName) override;
  void ShowNotFound(const std::string& message) override;
  void LeaveHook();
  // The hook's handling of each message it treats (FormWndHook.cpp).
  void Dispatch(TMessage& message);
  void HookSize(TMessage& message);
  void HookActivate(TMessage& message);
  void HookPaint(TMessage& message);
  void HookHitTest(TMessage& message);
  void HookLeftDown(TMessage& message);
  void HookDoubleClick(TMessage& message);
  void HookRightDown(TMessage& message);
  void HookKey(TMessage& message);
  void HookSysChar(TMessage& message);
  // The caption region when it is a full one (a bare region component only follows the size).
  TCaptionRegion* Caption() const;

  TForm* FForm = nullptr;
  HWND FWnd = nullptr; // the window the hook was installed on
  TFormRegion* FFormRegion = nullptr;
  TRegionComp* FCaptionRegion = nullptr;
  std::vector<TExternalRegion*> FExternalRegions;
  std::vector<TSystemButton*> FSystemButtons;
  std::vector<TCaptionText*> FCaptionTexts;
  WNDPROC FOldWndProc = nullptr;
  WNDPROC FHookInstance = nullptr;
  TRegionBuilder FBuilder{*this};
  // How deep WndHook is on the stack. A coordinator whose last component goes away from inside its own
  // hook (an OnSizeChanged handler, a message box's loop) gives the window back at once but stays alive
  // until the hook returns.
  int FHookDepth = 0;
  bool FReleased = false;
};

// The coordinator of form, made and hooked if it has none yet.
TFRCoordinator* FindCoordinator(TForm* form);
// The first coordinator of the unit's chain, in creation order; null when there is none.
TFRCoordinator* Coordinators();
// The unit's end: destroys every coordinator still in the chain, first to last. Components left on
// their forms lose their coordinator and build nothing from then on. Runs by itself at program exit.
void FinalizeFormRgn();

// Tells the player that a region string names a region its form does not have: by default the modal
// message box with the caption "Info", the information icon and OK (standard error when there is no
// user interface). The application may point it at its own message service; null restores the default.
using TRegionMessageProc = std::function<void(const std::string& text)>;
void SetRegionMessageProc(TRegionMessageProc proc);
void ShowRegionMessage(const std::string& text);
