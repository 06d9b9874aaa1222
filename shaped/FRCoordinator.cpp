#include "shaped/FRCoordinator.h"

#include "platform/gdi/SystemMetrics.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "shaped/CaptionText.h"
#include "shaped/ExternalRegion.h"
#include "shaped/FormRegion.h"
#include "shaped/MacrosExtRgn.h"
#include "shaped/SystemButton.h"

#include <algorithm>
#include <memory>

namespace {

// The caption heights behind the "Y" measure, read once when the unit starts.
const int UnitCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
const int UnitSmallCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION);

struct TFormRgnUnit {
  // Every coordinator, in creation order. The chain owns them; Release and the unit's end destroy them.
  std::vector<std::unique_ptr<TFRCoordinator>> Chain;
  // Coordinators released from inside their own window hook, destroyed when the hook returns.
  std::vector<std::unique_ptr<TFRCoordinator>> Leaving;
  TRegionMessageProc MessageProc = ShowInfoBox;

  ~TFormRgnUnit() { Finalize(); }

  void Finalize() {
    while (!Chain.empty()) {
      std::unique_ptr<TFRCoordinator> first = std::move(Chain.front());
      Chain.erase(Chain.begin());
    }
  }

  std::unique_ptr<TFRCoordinator> Unlink(TFRCoordinator* coordinator) {
    auto found =
        std::find_if(Chain.begin(), Chain.end(), [&](const auto& c) { return c.get() == coordinator; });
    if (found == Chain.end()) return nullptr;
    std::unique_ptr<TFRCoordinator> taken = std::move(*found);
    Chain.erase(found);
    return taken;
  }
};

TFormRgnUnit& Unit() {
  static TFormRgnUnit unit;
  return unit;
}

bool IsToolWindowStyle(TFormBorderStyle style) {
  return style == TFormBorderStyle::bsToolWindow || style == TFormBorderStyle::bsSizeToolWin;
}

} // namespace

TForm& OwnerForm(TComponent* owner, const std::string& className) {
  auto* form = dynamic_cast<TForm*>(owner);
  if (!form) throw EOwnerMustBeForm(className);
  return *form;
}

// ---- the unit's chain ----

TFRCoordinator* FindCoordinator(TForm* form) {
  for (const auto& c : Unit().Chain)
    if (c->Form() == form) return c.get();
  auto made = std::make_unique<TFRCoordinator>(form);
  TFRCoordinator* result = made.get();
  Unit().Chain.push_back(std::move(made));
  result->InstallHook();
  return result;
}

TFRCoordinator* Coordinators() {
  return Unit().Chain.empty() ? nullptr : Unit().Chain.front().get();
}

void FinalizeFormRgn() {
  Unit().Finalize();
}

void SetRegionMessageProc(TRegionMessageProc proc) {
  Unit().MessageProc = proc ? std::move(proc) : ShowInfoBox;
}

void ShowRegionMessage(const std::string& text) {
  // A copy, so that a procedure replaced while the message shows stays whole.
  const TRegionMessageProc proc = Unit().MessageProc;
  proc(text);
}

// ---- construction ----

TFRCoordinator::TFRCoordinator(TForm* form) : FForm(form) {}

TFRCoordinator::~TFRCoordinator() {
  RemoveHook();
  // Components that outlive their coordinator (only at the unit's end) must not reach it any more.
  if (FFormRegion) FFormRegion->CoordinatorGone();
  if (FCaptionRegion) FCaptionRegion->CoordinatorGone();
  for (TExternalRegion* region : FExternalRegions)
    region->CoordinatorGone();
  for (TSystemButton* button : FSystemButtons)
    button->CoordinatorGone();
  for (TCaptionText* text : FCaptionTexts)
    text->CoordinatorGone();
}

TFRCoordinator* TFRCoordinator::Next() const {
  const auto& chain = Unit().Chain;
  for (size_t i = 0; i + 1 < chain.size(); ++i)
    if (chain[i].get() == this) return chain[i + 1].get();
  return nullptr;
}

int TFRCoordinator::RefCount() const {
  return (FFormRegion ? 1 : 0) + (FCaptionRegion ? 1 : 0) +
         static_cast<int>(FExternalRegions.size() + FSystemButtons.size() + FCaptionTexts.size());
}

void TFRCoordinator::Release() {
  if (RefCount() > 0) return;
  std::unique_ptr<TFRCoordinator> self = Unit().Unlink(this);
  if (FHookDepth > 0 && self) {
    // The hook is still running on the stack: give the window back now, go when the hook returns.
    RemoveHook();
    FForm = nullptr;
    FReleased = true;
    Unit().Leaving.push_back(std::move(self));
  }
}

// ---- components ----

void TFRCoordinator::AttachFormRegion(TFormRegion* region) {
  FFormRegion = region;
}

void TFRCoordinator::DetachFormRegion() {
  if (!FFormRegion) return;
  FFormRegion = nullptr;
  Release();
}

void TFRCoordinator::AttachCaptionRegion(TRegionComp* region) {
  FCaptionRegion = region;
}

void TFRCoordinator::DetachCaptionRegion() {
  if (!FCaptionRegion) return;
  FCaptionRegion = nullptr;
  Release();
}

void TFRCoordinator::AddExternalRegion(TExternalRegion* region) {
  FExternalRegions.push_back(region);
}

void TFRCoordinator::RemoveExternalRegion(TExternalRegion* region) {
  auto found = std::find(FExternalRegions.begin(), FExternalRegions.end(), region);
  // Only a region that was added counts; a second removal must not take another component's count.
  if (found == FExternalRegions.end()) return;
  FExternalRegions.erase(found);
  Release();
}

void TFRCoordinator::AddSystemButton(TSystemButton* button) {
  FSystemButtons.push_back(button);
}

void TFRCoordinator::RemoveSystemButton(TSystemButton* button) {
  auto found = std::find(FSystemButtons.begin(), FSystemButtons.end(), button);
  if (found == FSystemButtons.end()) return;
  FSystemButtons.erase(found);
  Release();
}

void TFRCoordinator::AddCaptionText(TCaptionText* text) {
  FCaptionTexts.push_back(text);
}

void TFRCoordinator::RemoveCaptionText(TCaptionText* text) {
  auto found = std::find(FCaptionTexts.begin(), FCaptionTexts.end(), text);
  if (found == FCaptionTexts.end()) return;
  FCaptionTexts.erase(found);
  Release();
}

TExternalRegion* TFRCoordinator::ExternalRegions() const {
  return FExternalRegions.empty() ? nullptr : FExternalRegions.front();
}

TExternalRegion* TFRCoordinator::NextExternalRegion(const TExternalRegion* region) const {
  auto found = std::find(FExternalRegions.begin(), FExternalRegions.end(), region);
  if (found == FExternalRegions.end() || found + 1 == FExternalRegions.end()) return nullptr;
  return *(found + 1);
}

// ---- notices and builds ----

void TFRCoordinator::ExternalRegionChanged(TExternalRegion* region, TRegionChange change) {
  // Only the regions from this one on hear of it: the earlier ones were added before it. Walked by
  // index, since a notice can run any code, even code that adds or removes regions.
  auto start = std::find(FExternalRegions.begin(), FExternalRegions.end(), region);
  for (size_t i = static_cast<size_t>(start - FExternalRegions.begin()); i < FExternalRegions.size(); ++i)
    if (auto* macro = dynamic_cast<TMacrosExtRgn*>(FExternalRegions[i])) macro->RegionNotify(region, change);
  if (FFormRegion) FFormRegion->RegionNotify(region, change);
  if (FCaptionRegion) FCaptionRegion->RegionNotify(region, change);
}

std::optional<TRegion> TFRCoordinator::BuildRegion(const std::string& text, const std::string& name) {
  return FBuilder.BuildRegion(text, name);
}

int32_t TFRCoordinator::WindowMeasure(char letter) const {
  if (!FForm) return 0;
  // The window itself is asked when it exists: its client area is the one the system draws into.
  const bool hasWindow = IsWindow(FWnd);
  const TRect window = hasWindow ? GetWindowRect(FWnd) : FForm->BoundsRect();
  const TPoint origin = hasWindow ? ClientToScreen(FWnd, {0, 0}) : FForm->ClientOrigin();
  const TRect client = hasWindow ? GetClientRect(FWnd) : FForm->ClientRect();
  const int32_t clientLeft = origin.X - window.Left;
  const int32_t clientTop = origin.Y - window.Top;
  switch (letter) {
  case 'X':
    return clientLeft;
  case 'C':
    return clientTop;
  case 'Y':
    return clientTop - (IsToolWindowStyle(FForm->BorderStyle()) ? UnitSmallCaptionHeight : UnitCaptionHeight);
  case 'R':
    return clientLeft + client.Width();
  case 'B':
    return clientTop + client.Height();
  case 'W':
    return window.Width();
  case 'H':
    return window.Height();
  default:
    return 0;
  }
}

TExternalShape* TFRCoordinator::FindExternalRegion(const std::string& upperName) {
  for (TExternalRegion* region : FExternalRegions)
    if (UpperCaseAscii(region->Name()) == upperName) return region;
  return nullptr;
}

void TFRCoordinator::ShowNotFound(const std::string& message) {
  ShowRegionMessage(message);
}

// ---- the window hook ----

void TFRCoordinator::InstallHook() {
  if (!FForm) return;
  FWnd = FForm->Handle();
  FOldWndProc = reinterpret_cast<WNDPROC>(GetWindowLong(FWnd, GWL_WNDPROC));
  FHookInstance = MakeObjectInstance([this](TMessage& message) { WndHook(message); });
  SetWindowLong(FWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FHookInstance));
}

void TFRCoordinator::RemoveHook() {
  // The window gets its procedure back whenever it still exists, also while the form is being
  // destroyed: a window left calling a freed hook would be a crash waiting for its next message.
  if (FForm && FOldWndProc && IsWindow(FWnd))
    SetWindowLong(FWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FOldWndProc));
  if (FHookInstance) FreeObjectInstance(FHookInstance);
  FHookInstance = nullptr;
  FOldWndProc = nullptr;
}

void TFRCoordinator::WndHook(TMessage& message) {
  ++FHookDepth;
  try {
    Dispatch(message);
  } catch (...) {
    LeaveHook();
    throw;
  }
  LeaveHook();
}

void TFRCoordinator::PassOn(TMessage& message) {
  if (!FReleased) {
    message.Result = CallWindowProc(FOldWndProc, FWnd, message.Msg, message.WParam, message.LParam);
  } else if (IsWindow(FWnd)) {
    // Released by a step of the hook: the window has its own procedure back, and the message goes there.
    message.Result = CallWindowProc(reinterpret_cast<WNDPROC>(GetWindowLong(FWnd, GWL_WNDPROC)), FWnd,
                                    message.Msg, message.WParam, message.LParam);
  }
}

void TFRCoordinator::LeaveHook() {
  if (--FHookDepth > 0 || !FReleased) return;
  auto& leaving = Unit().Leaving;
  auto found =
      std::find_if(leaving.begin(), leaving.end(), [this](const auto& c) { return c.get() == this; });
  if (found != leaving.end())
    leaving.erase(found); // destroys this coordinator: nothing may touch it afterwards
}
