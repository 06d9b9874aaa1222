#include "UiFixture.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/MessageViews.h"

// A replacement window procedure in the way the shaped-window coordinator installs one.
class THook {
public:
  explicit THook(HWND wnd) : FWnd(wnd) {
    Old = reinterpret_cast<WNDPROC>(GetWindowLong(wnd, GWL_WNDPROC));
    Instance = MakeObjectInstance([this](TMessage& m) { Handle(m); });
    SetWindowLong(wnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Instance));
  }
  ~THook() {
    if (IsWindow(FWnd)) SetWindowLong(FWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Old));
    FreeObjectInstance(Instance);
  }
  std::function<void(TMessage&)> Before; // runs before the message is passed on
  std::function<void(TMessage&)> After;
  std::vector<UINT> Seen;
  WNDPROC Old = nullptr;
  WNDPROC Instance = nullptr;

private:
  void Handle(TMessage& m) {
    Seen.push_back(m.Msg);
    if (Before) Before(m);
    m.Result = CallWindowProc(Old, FWnd, m.Msg, m.WParam, m.LParam);
    if (After) After(m);
  }
  HWND FWnd;
};

TEST_F(UiTest, ReplacedProcedureSeesEveryMessageAndPassesEachOnOnce) {
  auto& form = Application->CreateForm<TRecordingForm>();
  THook hook(form.Handle());
  form.Show();
  ClickAt(150, 150);
  Desktop->KeyDown('A');
  Application->ProcessMessages();
  form.SetBounds(100, 100, 210, 150);

  // Notices between controls go straight to the control, not through its window.
  std::vector<UINT> windowMessages;
  std::copy_if(form.Seen.begin(), form.Seen.end(), std::back_inserter(windowMessages),
               [](UINT msg) { return msg < CM_BASE; });
  EXPECT_EQ(hook.Seen, windowMessages);
  for (UINT msg : {WM_ACTIVATE, WM_PAINT, WM_ERASEBKGND, WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONDOWN,
                   WM_LBUTTONUP, WM_KEYDOWN, WM_WINDOWPOSCHANGED, WM_SIZE})
    EXPECT_GE(form.Count(msg), 1) << "message " << msg;

  // The hook can also keep a message from the form.
  hook.Before = [](TMessage& m) {
    if (m.Msg == WM_USER) m.Msg = WM_NULL;
  };
  SendMessage(form.Handle(), WM_USER);
  EXPECT_EQ(form.Count(WM_USER), 0);
}

TEST_F(UiTest, HookCanBeRemovedAndSurvivesReentrantMessages) {
  auto& form = Application->CreateForm<TRecordingForm>();
  const LONG_PTR original = GetWindowLong(form.Handle(), GWL_WNDPROC);
  {
    THook hook(form.Handle());
    int depth = 0;
    int deepest = 0;
    hook.Before = [&](TMessage& m) {
      if (m.Msg != WM_USER) return;
      ++depth;
      deepest = std::max(deepest, depth);
      if (m.WParam < 3) SendMessage(form.Handle(), WM_USER, m.WParam + 1);
      --depth;
    };
    SendMessage(form.Handle(), WM_USER, 0);
    EXPECT_EQ(deepest, 4);
    EXPECT_EQ(form.Count(WM_USER), 4);
  }
  EXPECT_EQ(GetWindowLong(form.Handle(), GWL_WNDPROC), original);
}

TEST_F(UiTest, CaptionHitMovesTheWindowButNotAMaximizedOne) {
  auto& form = Application->CreateForm<TRecordingForm>();
  THook hook(form.Handle());
  hook.After = [](TMessage& m) {
    if (m.Msg == WM_NCHITTEST && m.Result == HTCLIENT) m.Result = HTCAPTION;
  };
  form.Show();
  Desktop->MoveMouse(150, 150);
  Desktop->Press();
  Desktop->MoveMouse(160, 155);
  Desktop->MoveMouse(180, 170);
  Desktop->Release();
  Application->ProcessMessages();
  EXPECT_EQ(form.BoundsRect(), Bounds(130, 120, 200, 150));
  EXPECT_EQ(Desktop->Window(BackendOf(form)).Bounds, Bounds(130, 120, 200, 150));
  EXPECT_EQ(form.Count(WM_NCLBUTTONDOWN), 1);
  EXPECT_EQ(form.Count(WM_LBUTTONDOWN), 0);

  form.SetWindowState(TWindowState::wsMaximized);
  Application->ProcessMessages();
  const TRect maximized = form.BoundsRect();
  EXPECT_EQ(maximized, Desktop->WorkArea());
  Desktop->MoveMouse(50, 50);
  Desktop->Press();
  Desktop->MoveMouse(90, 80);
  Desktop->Release();
  Application->ProcessMessages();
  EXPECT_EQ(form.BoundsRect(), maximized);
}

TEST_F(UiTest, SizeArrivesInsidePositionChangeWithBoundsUpdated) {
  auto& form = Application->CreateForm<TRecordingForm>();
  form.SetBorderWidth(4);
  THook hook(form.Handle());
  int inside = 0;
  std::vector<std::string> sizes;
  hook.Before = [&](TMessage& m) {
    if (m.Msg == WM_WINDOWPOSCHANGED) ++inside;
    if (m.Msg == WM_SIZE) {
      const TWMSize size(m);
      sizes.push_back(std::to_string(inside) + ":" + std::to_string(form.Width()) + "x" +
                      std::to_string(form.Height()) + " client " + std::to_string(size.Width) + "x" +
                      std::to_string(size.Height) + " kind " + std::to_string(size.SizeType));
    }
  };
  hook.After = [&](TMessage& m) {
    if (m.Msg == WM_WINDOWPOSCHANGED) --inside;
  };
  form.SetBounds(100, 100, 300, 200);
  form.Show();
  form.SetWindowState(TWindowState::wsMaximized);
  const TRect work = Desktop->WorkArea();
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0], "1:300x200 client 292x192 kind 0");
  EXPECT_EQ(sizes[1], "1:" + std::to_string(work.Width()) + "x" + std::to_string(work.Height()) + " client " +
                          std::to_string(work.Width() - 8) + "x" + std::to_string(work.Height() - 8) +
                          " kind 2");
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);

  // Minimizing and restoring come back to the maximized state; a restore from there to the old place.
  SendMessage(form.Handle(), WM_SYSCOMMAND, SC_MINIMIZE);
  EXPECT_EQ(form.WindowState(), TWindowState::wsMinimized);
  EXPECT_TRUE(Desktop->Window(BackendOf(form)).Minimized);
  SendMessage(form.Handle(), WM_SYSCOMMAND, SC_RESTORE);
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  SendMessage(form.Handle(), WM_SYSCOMMAND, SC_RESTORE);
  EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(form.BoundsRect(), Bounds(100, 100, 300, 200));
}

// A window shown maximized never shows at its normal size first: a click in that moment would land
// where its controls are not.
TEST_F(UiTest, AWindowShownMaximizedAppearsAtItsFullSize) {
  auto& form = Application->CreateForm<TRecordingForm>();
  form.SetBounds(100, 100, 300, 200);
  form.SetWindowState(TWindowState::wsMaximized);
  form.Show();
  const auto& shown = Desktop->Window(BackendOf(form));
  EXPECT_TRUE(shown.Visible);
  EXPECT_EQ(shown.ShownAt, Desktop->WorkArea());
  EXPECT_EQ(form.BoundsRect(), Desktop->WorkArea());
  SendMessage(form.Handle(), WM_SYSCOMMAND, SC_RESTORE);
  EXPECT_EQ(form.BoundsRect(), Bounds(100, 100, 300, 200));
}

TEST_F(UiTest, ActivationFollowsClicksAndDesktopFocus) {
  auto& first = Application->CreateForm<TRecordingForm>();
  auto& second = Application->CreateForm<TRecordingForm>(kGreen);
  second.SetBounds(400, 100, 200, 150);
  std::vector<std::string> log;
  auto watch = [&log](TForm& form, const char* name) {
    form.OnActivate = [&log, name](TObject*) { log.push_back(std::string(name) + " on"); };
    form.OnDeactivate = [&log, name](TObject*) { log.push_back(std::string(name) + " off"); };
  };
  watch(first, "first");
  watch(second, "second");
  first.Show();
  second.Show();
  Application->ProcessMessages();
  EXPECT_TRUE(second.Active());
  EXPECT_FALSE(first.Active());

  ClickAt(150, 150);
  Application->ProcessMessages();
  EXPECT_TRUE(first.Active());
  EXPECT_FALSE(second.Active());
  EXPECT_EQ(Desktop->ActiveWindow(), BackendOf(first));

  Desktop->Activate(BackendOf(second)); // the desktop moves the focus on its own
  Application->ProcessMessages();
  EXPECT_TRUE(second.Active());
  EXPECT_EQ(log, (std::vector<std::string>{"first on", "first off", "second on", "second off", "first on",
                                           "first off", "second on"}));
}

TEST_F(UiTest, SystemCommandsAndClosing) {
  auto& main = Application->CreateForm<TRecordingForm>();
  auto& other = Application->CreateForm<TRecordingForm>();
  main.Show();
  other.Show();
  SendMessage(other.Handle(), WM_SYSCOMMAND, SC_CLOSE);
  EXPECT_FALSE(other.Visible()); // a form other than the main one hides
  EXPECT_FALSE(Application->Terminated());
  Desktop->RequestClose(BackendOf(main));
  Application->ProcessMessages();
  EXPECT_TRUE(Application->Terminated()); // closing the main form ends the program
}

// The desktop minimizes, restores and maximizes a window on its own (a task bar, a window manager):
// the form hears the same size messages as for the program's own changes, is painted again when it
// comes back, and a window restored from its icon is active.
TEST_F(UiTest, DesktopStateChangesReachTheFormAsTheProgramsOwnDo) {
  auto& form = Application->CreateForm<TRecordingForm>();
  std::vector<WPARAM> sizes;
  THook hook(form.Handle());
  hook.Before = [&](TMessage& m) {
    if (m.Msg == WM_SIZE) sizes.push_back(m.WParam);
  };
  form.Show();
  form.SetWindowState(TWindowState::wsMaximized);
  Application->ProcessMessages();
  const TBackendWindow window = BackendOf(form);
  sizes.clear();

  Desktop->DesktopMinimize(window);
  Application->ProcessMessages();
  EXPECT_EQ(form.WindowState(), TWindowState::wsMinimized);
  EXPECT_FALSE(form.Active());

  const int presented = Desktop->Window(window).PresentCount;
  Desktop->DesktopRestore(window);
  Application->ProcessMessages();
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized); // back from its icon as it was
  EXPECT_TRUE(form.Active());
  EXPECT_GT(Desktop->Window(window).PresentCount, presented);
  EXPECT_EQ(ScreenPixel(10, 10), clRed);

  Desktop->DesktopRestore(window); // the window manager takes the maximized state away
  Application->ProcessMessages();
  EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
  Desktop->DesktopMaximize(window);
  Application->ProcessMessages();
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(form.BoundsRect(), Desktop->WorkArea());
  // The size types in order (a state change and the bounds that follow it each send one).
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  EXPECT_EQ(sizes, (std::vector<WPARAM>{SIZE_MINIMIZED, SIZE_MAXIMIZED, SIZE_RESTORED, SIZE_MAXIMIZED}));

  // The program's next minimize minimizes: its idea of the state followed the desktop's.
  SendMessage(form.Handle(), WM_SYSCOMMAND, SC_MINIMIZE);
  EXPECT_TRUE(Desktop->Window(window).Minimized);
}

// Some window managers bring a maximized window back from its icon at its normal size (a task bar's
// activation under openbox and metacity): the window asks to be maximized again and fills the work
// area, so nothing of what it shows is cut away.
TEST_F(UiTest, AWindowBroughtBackFromItsIconAtNormalSizeIsMaximizedAgain) {
  auto& form = Application->CreateForm<TRecordingForm>();
  form.Show();
  form.SetWindowState(TWindowState::wsMaximized);
  Application->ProcessMessages();
  const TBackendWindow window = BackendOf(form);
  const TRect normal = form.BoundsRect().Width() > 300 ? Bounds(10, 10, 300, 200) : form.BoundsRect();

  Desktop->DesktopMinimize(window);
  Application->ProcessMessages();
  ASSERT_EQ(form.WindowState(), TWindowState::wsMinimized);
  Desktop->QueueEvent({.Kind = TBackendEventKind::Resized, .Window = window, .Bounds = normal});
  Desktop->QueueEvent({.Kind = TBackendEventKind::Restored, .Window = window});
  Application->ProcessMessages();

  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  EXPECT_TRUE(Desktop->Window(window).Maximized) << "the desktop was asked to maximize it again";
  EXPECT_EQ(form.BoundsRect(), Desktop->WorkArea());
}

// What each window is to the desktop: a dialog belongs to the window that opened it and is modal
// while shown modally; hints are hints and are never activated.
TEST_F(UiTest, WindowsTellTheDesktopWhatTheyAre) {
  auto& main = Application->CreateForm<TRecordingForm>();
  main.Show();
  auto& dialog = Application->CreateForm<TRecordingForm>(kGreen);
  dialog.SetBorderStyle(TFormBorderStyle::bsDialog);
  const TBackendWindow mainWindow = BackendOf(main);
  const TBackendWindow dialogWindow = BackendOf(dialog);
  EXPECT_EQ(Desktop->Window(mainWindow).Style.Kind, TBackendWindowKind::Normal);
  const auto& shown = Desktop->Window(dialogWindow);
  EXPECT_EQ(shown.Style.Kind, TBackendWindowKind::Dialog);
  EXPECT_FALSE(shown.Style.Minimizable); // a dialog frame has no minimize or maximize icons
  EXPECT_FALSE(shown.Style.Maximizable);
  bool modalWhileShown = false;
  Desktop->OnIdle = [&] {
    modalWhileShown =
        Desktop->Window(dialogWindow).Modal && Desktop->Window(dialogWindow).Owner == mainWindow;
    Desktop->RequestClose(dialogWindow);
  };
  dialog.ShowModal();
  EXPECT_TRUE(modalWhileShown);
  EXPECT_FALSE(Desktop->Window(dialogWindow).Modal);
}
