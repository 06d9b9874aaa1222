#pragma once
// The application object: the forms it owns, the main form, the message loop (Run,
// ProcessMessages, HandleMessage, waits with a deadline), termination, and the error box that an
// exception leaving a message handler ends in, after which the loop goes on.
//
// TUiSession starts the window system on a backend, installs the backend's tick counter and makes
// the global Application and Screen; its end destroys the forms and stops the window system. On a
// dense screen it puts the backend behind a TScaledBackend, so nothing above knows the scale.

#include "platform/ui/Component.h"
#include "platform/ui/Window.h"

#include <exception>
#include <memory>
#include <string>

class TBackend;
class TForm;

class TApplication : public TComponent {
public:
  TApplication();
  ~TApplication() override;

  // Creates a form owned by the application; the first one becomes the main form.
  template <class T, class... Args> T& CreateForm(Args&&... args) {
    T& form = MakeComponent<T>(this, std::forward<Args>(args)...);
    if (!FMainForm) FMainForm = &form;
    return form;
  }
  TForm* MainForm() const { return FMainForm; }

  // Shows the main form (when ShowMainForm) and handles messages until Terminate.
  void Run();
  // Handles everything pending, then returns.
  void ProcessMessages();
  // Handles one message, or sleeps until there is one (or a timer is due).
  void HandleMessage();
  // Handles messages and sleeps between them until the tick counter reaches deadline.
  void HandleMessagesUntil(uint32_t deadline);
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // An exception that left a message handler: run-time errors go to OnException or the error box;
  // anything else (a fault of the program itself) is raised again.
  void HandleException(std::exception_ptr error);
  // Shows message in the error box (modal, the message, an OK button).
  void ShowException(const std::string& message);
  // Replaces the error box (the message box unit plugs in here).
  std::function<void(const std::string& message)> ErrorBox;
  std::function<void(TObject* sender, const std::string& message)> OnException;

  std::string Title;
  bool ShowMainForm = true;
  // A message-only window for the application's own notices (releasing forms).
  HWND Handle() const { return FHandle; }

  // For TForm: a form is going away.
  void FormDestroyed(TForm* form);

private:
  void WndProc(TMessage& message);
  void HandleOne(bool wait, std::optional<uint32_t> deadline = std::nullopt);
  void DefaultErrorBox(const std::string& message);

  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  HWND FHandle = nullptr;
};

extern TApplication* Application;

// Hands an exception to the application's error box, or raises it again when there is none.
void HandleApplicationException(std::exception_ptr error);

class TUiSession {
public:
  // scale: the desktop's scale factor, 1 or more.
  explicit TUiSession(std::unique_ptr<TBackend> backend, int scale = 1);
  ~TUiSession();
  TUiSession(const TUiSession&) = delete;
  TUiSession& operator=(const TUiSession&) = delete;

  TBackend& Backend() { return *FBackend; }

private:
  std::unique_ptr<TBackend> FBackend;
};
