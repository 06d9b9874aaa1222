/*
 * Implements the application object and the UI session. HandleOne and ProcessMessages run
 * ProcessNextMessage and route any exception to HandleException. RunTimeMessage turns run-time
 * errors into a text, which goes to OnException, a replacement ErrorBox or the default error box,
 * so the loop continues; anything else is raised again. A form released through a CM_RELEASE
 * notice is freed only if the application still owns it. TUiSession builds the window system, tick
 * source, Screen and Application in that order; its destructor deletes Application before Screen
 * and only then stops the window system.
 */
#include "platform/ui/Application.h"

#include "platform/backend/ScaledBackend.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Ticks.h"
#include "platform/rtl/Translation.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowSystem.h"

#include <cstdio>
#include <new>

// Set by TUiSession and null outside a session, in which case HandleApplicationException raises
// the error again.
TApplication* Application = nullptr;

namespace {

// The text shown for an exception, or nothing when it is not the program's to show.
std::optional<std::string> RunTimeMessage(std::exception_ptr error) {
  // Rethrowing inside a try is how the stored exception's type is tested; the catch clauses are
  // tried in order, so an Exception gives its own Message first.
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::bad_alloc&) {
    return std::string(_("Out of memory"));
  } catch (const std::runtime_error& e) {
    return std::string(e.what());
  } catch (...) {
    // A std::logic_error, such as the one Free raises, is no runtime_error, so it lands here and
    // HandleException raises it again out of the loop.
    return std::nullopt;
  }
}

} // namespace

TApplication::TApplication() : TComponent(nullptr) {
  // The message-only window forwards to WndProc; it is deallocated in the destructor only after
  // the forms are gone.
  FHandle = AllocateHWnd([this](TMessage& m) { WndProc(m); });
}

TApplication::~TApplication() {
  BeforeDestruction();
  // Forms go first, last created first, while the application's window still takes their notices.
  DestroyComponents();
  DeallocateHWnd(FHandle);
}

void TApplication::WndProc(TMessage& m) {
  if (m.Msg != CM_RELEASE) return;
  auto* form = reinterpret_cast<TForm*>(m.WParam);
  // The pointer in WParam is used only if it is still one of the application's components, so a
  // release that arrives after the form was already destroyed does nothing.
  for (int i = 0; i < ComponentCount(); ++i)
    if (Components(i) == form) {
      form->Free();
      return;
    }
}

void TApplication::FormDestroyed(TForm* form) {
  // Clearing it ends Run's loop once the main form is destroyed.
  if (FMainForm == form) FMainForm = nullptr;
}

void TApplication::Terminate() {
  FTerminated = true;
  PostQuitMessage(0);
}

void TApplication::HandleOne(bool wait, std::optional<uint32_t> deadline) {
  // A quit request from the session sets FTerminated the first time and skips this round; after
  // that, messages are handled as usual.
  if (QuitRequested() && !FTerminated) {
    FTerminated = true; // the desktop session asked the program to end
    return;
  }
  try {
    // The loop sleeps only when the queue is empty, and the deadline bounds the sleep, so
    // HandleMessagesUntil returns on time.
    if (ProcessNextMessage()) return;
    if (wait) WaitMessage(deadline);
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TApplication::ProcessMessages() {
  for (;;) {
    bool handled = false;
    try {
      handled = ProcessNextMessage();
    } catch (...) {
      HandleException(std::current_exception());
      // Counting a failed message as handled keeps the loop going on to the next one instead of
      // returning.
      handled = true;
    }
    if (!handled) return;
  }
}

void TApplication::HandleMessage() {
  HandleOne(true);
}

void TApplication::HandleMessagesUntil(uint32_t deadline) {
  while (!TickReached(GetTickCount(), deadline) && !FTerminated)
    HandleOne(true, deadline);
}

void TApplication::Run() {
  if (FMainForm && ShowMainForm) FMainForm->Show();
  // Without a main form, Run returns at once without showing anything.
  while (!FTerminated && FMainForm)
    HandleMessage();
}

void TApplication::HandleException(std::exception_ptr error) {
  const std::optional<std::string> message = RunTimeMessage(error);
  if (!message) std::rethrow_exception(error);
  if (OnException) {
    OnException(this, *message);
    return;
  }
  ShowException(*message);
}

void TApplication::ShowException(const std::string& message) {
  if (ErrorBox) {
    auto box = ErrorBox; // the handler may replace itself
    box(message);
  } else {
    DefaultErrorBox(message);
  }
}

void TApplication::DefaultErrorBox(const std::string& message) {
  std::string text = message;
  // "Disk full" becomes "Disk full."; an empty text stays empty.
  if (!text.empty() && text.back() != '.') text += '.';
  std::fprintf(stderr, "%s\n", text.c_str());
  TErrorBox& box = MakeComponent<TErrorBox>(this, Title.empty() ? std::string(_("Error")) : Title, text);
  try {
    box.ShowModal();
  } catch (...) {
    box.Free();
    throw;
  }
  box.Free();
}

void HandleApplicationException(std::exception_ptr error) {
  if (!Application) std::rethrow_exception(error);
  Application->HandleException(error);
}

// ---- the session ----

TUiSession::TUiSession(std::unique_ptr<TBackend> backend, int scale)
    : FBackend(scale > 1 ? std::make_unique<TScaledBackend>(std::move(backend), scale) : std::move(backend)) {
  StartWindowSystem(*FBackend);
  TBackend* b = FBackend.get();
  // The lambda holds the raw backend pointer; it stays valid because FBackend lives until the
  // destructor resets the tick source.
  SetTickSource([b] { return b->Ticks(); });
  Screen = new TScreen;
  Application = new TApplication;
  // A null window means the pointer is outside the program's windows, so tracking is cleared and
  // the last control gets its leave notice.
  SetPointerObserver(
      [](HWND wnd, TPoint screen) { TrackMouseControl(wnd ? FindControlAtScreen(screen) : nullptr); });
}

TUiSession::~TUiSession() {
  delete Application;
  Application = nullptr;
  delete Screen;
  Screen = nullptr;
  StopWindowSystem();
  SetTickSource({});
}
