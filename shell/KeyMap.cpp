#include "shell/KeyMap.h"

namespace {

constexpr int MaxCircleKey = 8;

TGameCommand Command(TCommandKind kind) {
  return TGameCommand::Make(kind);
}

// Keys held with Ctrl alone (Shift only where it is said).
TGameCommand CtrlCommand(TKey key, bool shift) {
  if (key == TKey::OfChar('Z')) return Command(shift ? TCommandKind::Redo : TCommandKind::Undo);
  if (shift) return {};
  if (key == TKey::OfChar('Y')) return Command(TCommandKind::Redo);
  if (key == TKey::OfChar('R')) return Command(TCommandKind::Restart);
  if (key == TKey::OfChar('N')) return Command(TCommandKind::Start);
  if (key == TKey::OfChar('O')) return Command(TCommandKind::Open);
  return {};
}

} // namespace

TGameCommand KeyDownCommand(TKey key, TShiftState shift) {
  // Alt belongs to the window's menu; no key of play is held with it.
  if (shift & ssAlt) return {};
  const bool withShift = (shift & ssShift) != 0;
  if (shift & ssCtrl) return CtrlCommand(key, withShift);
  if (key == TKey(VK_TAB))
    return Command(withShift ? TCommandKind::SelectPrevious : TCommandKind::SelectNext);
  if (key == TKey::OfChar('H')) return Command(withShift ? TCommandKind::SolveAll : TCommandKind::Hint);
  if (withShift) return {};
  if (key.Digit() >= 1 && key.Digit() <= MaxCircleKey) return TGameCommand::Select(key.Digit());
  if (key == TKey::OfChar('M')) return Command(TCommandKind::Marks);
  switch (key.Code()) {
  case VK_ESCAPE:
    return Command(TCommandKind::ClearSelection);
  case VK_RIGHT:
    return TGameCommand::Turn(TTurnDirection::Clockwise);
  case VK_LEFT:
    return TGameCommand::Turn(TTurnDirection::Anticlockwise);
  case VK_BACK:
    return Command(TCommandKind::Undo);
  case VK_F1:
    return Command(TCommandKind::Help);
  case VK_RETURN:
  case VK_SPACE:
    return Command(TCommandKind::PlayHint);
  default:
    return {};
  }
}

TGameCommand KeyPressCommand(char key) {
  if (key == '.') return TGameCommand::Turn(TTurnDirection::Clockwise);
  if (key == ',') return TGameCommand::Turn(TTurnDirection::Anticlockwise);
  return {};
}
