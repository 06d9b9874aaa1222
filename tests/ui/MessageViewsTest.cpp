// The typed views decode what the message loop and the default window procedure pack: signed
// positions, the system's low bits of a system command, a negative hit-test code, the Alt bit.

#include "platform/ui/MessageViews.h"

#include <gtest/gtest.h>

namespace {

TMessage Make(UINT msg, WPARAM w, LPARAM l) {
  TMessage m;
  m.Msg = msg;
  m.WParam = w;
  m.LParam = l;
  return m;
}

TEST(MessageViews, PositionsKeepTheirSignLeftAndAboveTheScreen) {
  const TMessage m = Make(WM_NCRBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), MAKELPARAM(-5, -300));
  const TWMNCMouse mouse(m);
  EXPECT_EQ(mouse.HitTest, HTCAPTION);
  EXPECT_EQ(mouse.Pos, (TPoint{-5, -300}));
  EXPECT_EQ(TWMNCHitTest(Make(WM_NCHITTEST, 0, MAKELPARAM(-1, 2))).Pos, (TPoint{-1, 2}));
  const TWMMouse client(Make(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(32767, -32768)));
  EXPECT_EQ(client.Keys, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(client.Pos, (TPoint{32767, -32768}));
}

TEST(MessageViews, SystemCommandDropsTheSystemsLowBits) {
  // A move started from the caption carries HTCAPTION in the low bits; a help request may carry any.
  EXPECT_EQ(TWMSysCommand(Make(WM_SYSCOMMAND, SC_MOVE | 2, 0)).CmdType, SC_MOVE);
  EXPECT_EQ(TWMSysCommand(Make(WM_SYSCOMMAND, SC_CONTEXTHELP | 0xF, 0)).CmdType, SC_CONTEXTHELP);
  EXPECT_EQ(TWMSysCommand(Make(WM_SYSCOMMAND, SC_RESTORE, MAKELPARAM(10, 20))).Pos, (TPoint{10, 20}));
}

TEST(MessageViews, SetCursorReadsANegativeHitTestAndTheWindow) {
  TWnd* window = reinterpret_cast<TWnd*>(uintptr_t{0x1000});
  const TWMSetCursor sc(Make(WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                             MAKELPARAM(static_cast<int>(HTERROR), static_cast<int>(WM_LBUTTONDOWN))));
  EXPECT_EQ(sc.Window, window);
  EXPECT_EQ(sc.HitTest, HTERROR);
  EXPECT_EQ(sc.MouseMsg, WM_LBUTTONDOWN);
}

TEST(MessageViews, SizeAndActivate) {
  const TWMSize size(Make(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(1920, 1080)));
  EXPECT_EQ(size.SizeType, SIZE_MAXIMIZED);
  EXPECT_EQ(size.Width, 1920);
  EXPECT_EQ(size.Height, 1080);
  const TWMActivate activate(Make(WM_ACTIVATE, WA_CLICKACTIVE | (WPARAM{1} << 16), 0));
  EXPECT_EQ(activate.Active, WA_CLICKACTIVE);
  EXPECT_TRUE(activate.Minimized);
}

TEST(MessageViews, KeysAndCharactersWithAlt) {
  const TWMKey key(Make(WM_SYSKEYDOWN, 'X', KF_ALTDOWN_LPARAM));
  EXPECT_EQ(key.Key, TKey::OfChar('x'));
  EXPECT_TRUE(key.AltDown);
  EXPECT_FALSE(TWMKey(Make(WM_KEYDOWN, VK_F1, 0)).AltDown);
  const TWMChar typed(Make(WM_SYSCHAR, ' ', KF_ALTDOWN_LPARAM));
  EXPECT_EQ(typed.CharCode, WPARAM{' '});
  EXPECT_TRUE(typed.AltDown);
  // A character beyond one byte is not the one of its low byte.
  EXPECT_NE(TWMChar(Make(WM_SYSCHAR, 0x120, 0)).CharCode, WPARAM{' '});
}

TEST(MessageViews, KeyDigitsAreTheMainRowOnly) {
  EXPECT_EQ(TKey::OfChar('0').Digit(), 0);
  EXPECT_EQ(TKey::OfChar('9').Digit(), 9);
  EXPECT_EQ(TKey(VK_F1).Digit(), -1);
  EXPECT_EQ(TKey::OfChar('A').Digit(), -1);
  EXPECT_NE(TKey(VK_ESCAPE), TKey::OfChar('Z'));
  // A key code never wider than 16 bits: the high bits of a WParam are not part of the key.
  EXPECT_EQ(TKey(WPARAM{0x10000} | 'Z'), TKey::OfChar('Z'));
}

TEST(MessageViews, PaintHandsItsContextOn) {
  TMessage m = Make(WM_PAINT, 0, 0);
  EXPECT_EQ(TWMPaint(m).DC, nullptr);
  TCanvas* dc = reinterpret_cast<TCanvas*>(uintptr_t{0x2000});
  TWMPaint::SetDC(m, dc);
  EXPECT_EQ(TWMPaint(m).DC, dc);
}

} // namespace
