#include "shell/KeyMap.h"

namespace {

constexpr int MaxCircleKey = 8;

TGameCommand Command(TCommandKind kind) {
  return TGameCommand::Make(kind);
}

// Keys held with Ctrl alone (Shift only where it is said).
TGameCommand CtrlCommand(WPARAM key, bool shift) {
  switch (key) {
  case 'Z':
    return Command(shift ? TCommandKind::Redo : TCommandKind::Undo);
  case 'Y':
    return Command(shift ? TCommandKind::None : TCommandKind::Redo);
  case 'R':
    return Command(shift ? TCommandKind::None : TCommandKind::Restart);
  case 'N':
    return Command(shift ? TCommandKind::None : TCommandKind::Start);
  case 'O':
    return Command(shift ? TCommandKind::None : TCommandKind::Open);
  default:
    return {};
  }
}

} // namespace

TGameCommand KeyDownCommand(WPARAM key, TShiftState shift) {
  // Alt belongs to the window's menu; no key of play is held with it.
  if (shift & ssAlt) return {};
  const bool withShift = (shift & ssShift) != 0;
  if (shift & ssCtrl) return CtrlCommand(key, withShift);
  if (key == VK_TAB) return Command(withShift ? TCommandKind::SelectPrevious : TCommandKind::SelectNext);
  if (withShift) return {};
  if (key >= '1' && key < '1' + MaxCircleKey) return TGameCommand::Select(static_cast<int>(key - '0'));
  switch (key) {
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
  case 'M':
    return Command(TCommandKind::Marks);
  default:
    return {};
  }
}

TGameCommand KeyPressCommand(char key) {
  if (key == '.') return TGameCommand::Turn(TTurnDirection::Clockwise);
  if (key == ',') return TGameCommand::Turn(TTurnDirection::Anticlockwise);
  return {};
}
