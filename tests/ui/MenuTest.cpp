/*
 * Tests for popup menus on a green form that offers each key down to its menu's shortcut check.
 * The fixture builds the top level as Restore, a disabled Minimize on F2, a separator, a default
 * Close on Alt+F4, and More. More holds About on F1, and Skins, which holds Next. Record makes
 * each recorded item append its caption to Clicked. Popup runs a modal loop, so each test first
 * sets a Script whose steps act while the menu waits for input. Level and PointAt find the open
 * menu windows, level 0 being the top.
 */
#include "ControlsFixture.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PopupMenuWindow.h"

namespace {

// The function-key codes are consecutive, so F2 and F4 are offsets 1 and 3 from F1.
constexpr WPARAM kF2 = VK_F1 + 1;
constexpr WPARAM kF4 = VK_F1 + 3;

// A form that gives its popup menu's shortcut test the first look at every key, as the caption's
// window hook does, and records the keys that reach it.
class TMenuForm : public TRecordingForm {
public:
  explicit TMenuForm(TComponent* owner) : TRecordingForm(owner, kGreen) {}
  void WndProc(TMessage& m) override {
    // A key taken by a shortcut ends here: it is neither recorded nor passed on.
    if ((m.Msg == WM_KEYDOWN || m.Msg == WM_SYSKEYDOWN) && Menu && Menu->IsShortCut(m)) return;
    if (m.Msg == WM_KEYDOWN || m.Msg == WM_SYSKEYDOWN) Keys.push_back(m.WParam);
    TRecordingForm::WndProc(m);
  }
  TPopupMenu* Menu = nullptr;
  std::vector<WPARAM> Keys;
};

} // namespace

class MenuTest : public ControlsTest {
protected:
  MenuTest() : Form(Application->CreateForm<TMenuForm>()), Menu(MakeComponent<TPopupMenu>(&Form)) {
    Form.Menu = &Menu;
    Form.Show();
    Item("&Restore");
    Item("Mi&nimize").SetEnabled(false);
    // Items(1) is Minimize, added just above. Its shortcut stays unused while the item is
    // disabled.
    Menu.Items().Items(1)->SetShortCut(kF2);
    Item("-");
    TMenuItem& close = Item("&Close");
    close.SetDefault(true);
    close.SetShortCut(ShortCut(kF4, ssAlt));
    TMenuItem& more = Item("&More");
    Record(more.Add("&About")).SetShortCut(VK_F1);
    Record(more.Add("S&kins").Add("Next"));
    Application->ProcessMessages();
  }
  TMenuItem& Item(const std::string& caption) { return Record(Menu.Items().Add(caption)); }
  TMenuItem& Record(TMenuItem& item) {
    // The item is captured by reference and its caption is read at click time, with the "&" kept.
    item.OnClick = [this, &item](TObject*) { Clicked.push_back(item.Caption()); };
    return item;
  }
  TPopupMenuWindow& Level(std::size_t i) {
    const auto levels = OpenMenuWindows();
    // Asking for a level that is not open throws, rather than indexing past the end.
    if (i >= levels.size()) throw std::logic_error("the menu level is not open");
    return *levels[i];
  }
  void PointAt(std::size_t level, int item) {
    TPopupMenuWindow& w = Level(level);
    const TRect r = w.ItemRect(item);
    // Points at the centre of the item's rectangle, converted from the menu window's client
    // coordinates to the screen.
    Desktop->MoveMouse(w.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
  }

  TMenuForm& Form;
  TPopupMenu& Menu;
  std::vector<std::string> Clicked;
};

TEST(ShortCuts, Text) {
  EXPECT_EQ(ShortCutToText(ShortCut(kF4, ssAlt)), "Alt+F4");
  EXPECT_EQ(ShortCutToText(ShortCut('O', ssCtrl)), "Ctrl+O");
  EXPECT_EQ(ShortCutToText(ShortCut(VK_DELETE, ssShift | ssCtrl)), "Shift+Ctrl+Del");
  EXPECT_EQ(ShortCutToText(VK_F1), "F1");
  EXPECT_EQ(ShortCutToText(scNone), "");
}

TEST_F(MenuTest, ShortcutClicksItsItemWhileTheMenuIsClosed) {
  // Shortcuts click items even inside the sub-menu, with no menu window opening. Keys that no
  // enabled item claims fall through to the form.
  Desktop->KeyDown(kF4, kmAlt); // Close
  Desktop->KeyDown(VK_F1);      // About, in the sub-menu
  Desktop->KeyDown(kF2);        // Minimize is disabled: the key goes on to the form
  Desktop->KeyDown('A');
  Application->ProcessMessages();
  EXPECT_EQ(Clicked, (std::vector<std::string>{"&Close", "&About"}));
  EXPECT_EQ(Form.Keys, (std::vector<WPARAM>{kF2, WPARAM{'A'}}));
  EXPECT_TRUE(OpenMenuWindows().empty());
}

TEST_F(MenuTest, DefaultItemIsDrawnBoldAndKeysChooseAnItem) {
  TPopupMenu& twins = MakeComponent<TPopupMenu>(&Form);
  // Only the second "Close" is recorded, so Clicked shows which twin was chosen.
  twins.Items().Add("Close").SetDefault(true);
  Record(twins.Items().Add("Close"));
  Script({[&] {
    TPopupMenuWindow& w = Level(0);
    EXPECT_EQ(w.BoundsRect().TopLeft(), (TPoint{300, 200}));
    EXPECT_TRUE(Form.Active()) << "the menu does not take the activation";
    Application->ProcessMessages();
    // The item rectangles are moved by the menu's screen position of 300,200 before being compared
    // against the menu colour.
    const auto ink = [&](int i) { return InkBox(w.ItemRect(i).Translated(300, 200), ColorToRGB(clMenu)); };
    EXPECT_GT(ink(0).Width(), ink(1).Width()) << "the default item is bold, so wider";
    Desktop->KeyDown(VK_DOWN);
    // From no selection, the first Down selects item 0 and the second selects item 1. Return then
    // clicks the recorded twin.
    Desktop->KeyDown(VK_DOWN);
    Desktop->KeyDown(VK_RETURN);
  }});
  twins.Popup(300, 200);
  EXPECT_EQ(Clicked, (std::vector<std::string>{"Close"}));
  EXPECT_TRUE(OpenMenuWindows().empty());
}

TEST_F(MenuTest, SubMenuOpensOnHoverAndFromTheKeyboard) {
  // Index 4 is More, counting Restore 0, Minimize 1, the separator 2 and Close 3. Hovering over it
  // opens its sub-menu before the next step.
  Script({
      [&] { PointAt(0, 4); }, // More
      [&] {
        ASSERT_EQ(OpenMenuWindows().size(), 2u);
        EXPECT_NEAR(Level(1).Left(), Level(0).BoundsRect().Right, 4) << "beside its parent";
        PointAt(1, 0);
        Desktop->Click();
      },
  });
  Menu.Popup(300, 200);
  Script({[&] {
    Desktop->KeyDown(VK_UP);    // from nothing to the last item, More
    Desktop->KeyDown(VK_RIGHT); // opens it on its first item
    Desktop->KeyDown(VK_DOWN);  // Skins
    Desktop->KeyDown(VK_RIGHT);
    Desktop->KeyDown(VK_RETURN); // Next
  }});
  Menu.Popup(300, 200);
  Script({
      [&] { Desktop->TypeText("mk"); },
      [&] {
        EXPECT_EQ(OpenMenuWindows().size(), 3u);
        Desktop->TypeText("c"); // nothing in Skins; Escape closes one level at a time
        Desktop->KeyDown(VK_ESCAPE);
        Desktop->KeyDown(VK_ESCAPE);
      },
      [&] {
        EXPECT_EQ(OpenMenuWindows().size(), 1u);
        // Back at the top level, "c" chooses Close. Clicked then holds one item from each of the
        // three popups.
        Desktop->TypeText("c");
      },
  });
  Menu.Popup(300, 200);
  EXPECT_EQ(Clicked, (std::vector<std::string>{"&About", "Next", "&Close"}));
}

TEST_F(MenuTest, APressOutsideOrEscapeDismissesWithoutAClick) {
  // Pressing outside every menu window closes the menu, and that press is not passed on to the
  // form.
  Script({[&] { ClickAt(110, 110); }});
  Menu.Popup(300, 200);
  Application->ProcessMessages();
  EXPECT_EQ(Form.Count(WM_LBUTTONDOWN), 0) << "the dismissing press goes no further";

  // A menu opened by a right press on the form, in place: the release of that press chooses
  // nothing, and once the menu is gone the form no longer counts the button as held.
  Form.OnMouseDown = [&](TObject*, TMouseButton button, TShiftState, int x, int y) {
    if (button == TMouseButton::mbRight)
      Menu.Popup(Form.ClientToScreen({x, y}).X, Form.ClientToScreen({x, y}).Y);
  };
  std::vector<TShiftState> moves;
  Form.OnMouseMove = [&](TObject*, TShiftState shift, int, int) { moves.push_back(shift); };
  Script({[&] {
    Desktop->Release(TBackendButton::Right);
    Desktop->KeyDown(VK_ESCAPE);
  }});
  Desktop->MoveMouse(120, 120);
  Desktop->Press(TBackendButton::Right);
  Application->ProcessMessages();
  // The moves made while opening the menu are discarded, so only the move after it closed is
  // checked.
  moves.clear();
  Desktop->MoveMouse(125, 125);
  Application->ProcessMessages();
  EXPECT_TRUE(Clicked.empty());
  ASSERT_EQ(moves.size(), 1u);
  // The right button no longer counts as held, although its release was consumed by the menu.
  EXPECT_EQ(moves[0] & ssRight, 0u);
}

TEST_F(MenuTest, MenuStaysOnTheScreen) {
  Script({[&] {
    const TRect r = Level(0).BoundsRect();
    EXPECT_LE(r.Right, 1024);
    EXPECT_LE(r.Bottom, 768);
    EXPECT_EQ(r.Right, 1020) << "opened to the left of the point";
    Desktop->KeyDown(VK_ESCAPE);
  }});
  // Opening at 1020,760 near the corner of the 1024 x 768 screen, the menu must flip left so its
  // right edge is at 1020, and stay above the bottom.
  Menu.Popup(1020, 760);
}
