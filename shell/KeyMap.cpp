#include "shell/KeyMap.h"

namespace {

constexpr int MaxCircleKey = 8;

TKeyAction Command(TKeyCommand command) {
  return {command, 0};
}

// Keys held with Ctrl alone (Shift only where it is said).
TKeyAction CtrlAction(WPARAM key, bool shift) {
  switch (key) {
  case 'Z':
    return Command(shift ? TKeyCommand::Redo : TKeyCommand::Undo);
  case 'Y':
    return Command(shift ? TKeyCommand::None : TKeyCommand::Redo);
  case 'R':
    return Command(shift ? TKeyCommand::None : TKeyCommand::Restart);
  case 'N':
    return Command(shift ? TKeyCommand::None : TKeyCommand::Start);
  case 'O':
    return Command(shift ? TKeyCommand::None : TKeyCommand::Open);
  default:
    return {};
  }
}

} // namespace

TKeyAction KeyDownAction(WPARAM key, TShiftState shift) {
  // Alt belongs to the window's menu; no key of play is held with it.
  if (shift & ssAlt) return {};
  const bool withShift = (shift & ssShift) != 0;
  if (shift & ssCtrl) return CtrlAction(key, withShift);
  if (key == VK_TAB) return Command(withShift ? TKeyCommand::SelectPrevious : TKeyCommand::SelectNext);
  if (withShift) return {};
  if (key >= '1' && key < '1' + MaxCircleKey) return {TKeyCommand::SelectCircle, static_cast<int>(key - '0')};
  switch (key) {
  case VK_ESCAPE:
    return Command(TKeyCommand::ClearSelection);
  case VK_RIGHT:
    return Command(TKeyCommand::TurnClockwise);
  case VK_LEFT:
    return Command(TKeyCommand::TurnAnticlockwise);
  case VK_BACK:
    return Command(TKeyCommand::Undo);
  case VK_F1:
    return Command(TKeyCommand::Help);
  default:
    return {};
  }
}

TKeyAction KeyPressAction(char key) {
  if (key == '.') return Command(TKeyCommand::TurnClockwise);
  if (key == ',') return Command(TKeyCommand::TurnAnticlockwise);
  return {};
}
