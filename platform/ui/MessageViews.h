#pragma once
// Typed views of the messages whose parameters handlers read. Each view decodes WParam and LParam of
// one kind of message in one place, so that handlers never cast or mask a raw payload themselves.
// A view reads a message as it is; the few that hand something on with a message say so.

#include "platform/ui/Messages.h"
#include "platform/ui/Paint.h"
#include "platform/ui/Window.h"

struct TWMMouse { // client mouse messages: the keys and buttons held, client coordinates
  explicit TWMMouse(const TMessage& m) : Keys(m.WParam), Pos(LParamToPoint(m.LParam)) {}
  WPARAM Keys; // MK_ flags
  TPoint Pos;
};

struct TWMMouseWheel { // the wheel: the keys held, the turn and the pointer's screen point
  explicit TWMMouseWheel(const TMessage& m)
      : Keys(LoWord(m.WParam)), WheelDelta(static_cast<int16_t>(HiWord(m.WParam))),
        Pos(LParamToPoint(m.LParam)) {}
  static WPARAM MakeWParam(WPARAM keys, int delta) {
    return (static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16) | (keys & 0xFFFF);
  }
  WPARAM Keys;    // MK_ flags
  int WheelDelta; // WHEEL_DELTA a notch, positive away from the user
  TPoint Pos;
};

struct TWMNCMouse { // non-client mouse messages: the hit-test code and screen coordinates
  explicit TWMNCMouse(const TMessage& m)
      : HitTest(static_cast<LRESULT>(m.WParam)), Pos(LParamToPoint(m.LParam)) {}
  LRESULT HitTest;
  TPoint Pos;
};

struct TWMNCHitTest { // the screen point to classify; the answer goes in Result
  explicit TWMNCHitTest(const TMessage& m) : Pos(LParamToPoint(m.LParam)) {}
  TPoint Pos;
};

struct TWMSize {
  explicit TWMSize(const TMessage& m)
      : SizeType(m.WParam), Width(LoWord(static_cast<uintptr_t>(m.LParam))),
        Height(HiWord(static_cast<uintptr_t>(m.LParam))) {}
  WPARAM SizeType; // SIZE_RESTORED, SIZE_MINIMIZED or SIZE_MAXIMIZED
  int Width;
  int Height;
};

struct TWMActivate {
  explicit TWMActivate(const TMessage& m) : Active(LoWord(m.WParam)), Minimized(HiWord(m.WParam) != 0) {}
  WPARAM Active; // WA_INACTIVE, WA_ACTIVE or WA_CLICKACTIVE
  bool Minimized;
};

struct TWMSetCursor { // WParam: the window under the pointer; LParam: hit-test code and mouse message
  explicit TWMSetCursor(const TMessage& m)
      : Window(reinterpret_cast<HWND>(m.WParam)),
        HitTest(static_cast<int16_t>(LoWord(static_cast<uintptr_t>(m.LParam)))),
        MouseMsg(HiWord(static_cast<uintptr_t>(m.LParam))) {}
  HWND Window;
  LRESULT HitTest;
  UINT MouseMsg;
};

// WM_SYSCOMMAND: the command without the four low bits the system keeps for itself, and the screen
// point of a command chosen with the mouse.
struct TWMSysCommand {
  explicit TWMSysCommand(const TMessage& m) : CmdType(m.WParam & 0xFFF0), Pos(LParamToPoint(m.LParam)) {}
  WPARAM CmdType; // SC_ code
  TPoint Pos;
};

struct TWMKey { // WM_KEYDOWN, WM_KEYUP and their WM_SYS twins
  explicit TWMKey(const TMessage& m)
      : Key(m.WParam), CharCode(m.WParam), AltDown((m.LParam & KF_ALTDOWN_LPARAM) != 0) {}
  TKey Key;
  WPARAM CharCode; // the same key as a raw virtual-key code
  bool AltDown;
};

struct TWMChar { // WM_CHAR and WM_SYSCHAR: the character typed
  explicit TWMChar(const TMessage& m) : CharCode(m.WParam), AltDown((m.LParam & KF_ALTDOWN_LPARAM) != 0) {}
  WPARAM CharCode; // the whole character code
  bool AltDown;
};

// WM_PAINT and WM_ERASEBKGND: a device context to paint with. WM_PAINT may come without one, and the
// window then begins its own paint; a hook that has begun the paint hands its context on with SetDC.
struct TWMPaint {
  explicit TWMPaint(const TMessage& m) : DC(reinterpret_cast<HDC>(m.WParam)) {}
  HDC DC;
  static void SetDC(TMessage& m, HDC dc) { m.WParam = reinterpret_cast<WPARAM>(dc); }
};
