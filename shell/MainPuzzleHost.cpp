// What the main window does for the puzzle while it plays: waiting with the messages flowing, its
// sounds, the pointer and the windows it shows.

#include "platform/rtl/Ticks.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageLoop.h"
#include "shell/GamePlay.h"
#include "shell/Main.h"
#include "shell/Services.h"
#include "skinbutton/HSSkinBtn.h"

void TMainForm::WaitUntil(uint32_t deadline) {
  // Sleeps in the message loop's wait until the next message or the deadline; never spins. It goes
  // on waiting after the application was told to end, since the animation that waits still runs.
  while (!TickReached(GetTickCount(), deadline)) {
    try {
      if (!ProcessNextMessage()) WaitMessage(deadline);
    } catch (...) {
      Application->HandleException(std::current_exception());
    }
  }
}

TMediaPlayer& TMainForm::PlayerOf(TPuzzleSound sound) {
  switch (sound) {
  case TPuzzleSound::Select:
    return SoundOf(SelectMediaPlayer);
  case TPuzzleSound::Turn:
    return SoundOf(TurnMediaPlayer);
  case TPuzzleSound::Applause:
    return SoundOf(ApplauseMediaPlayer);
  case TPuzzleSound::Drum:
    break;
  }
  return SoundOf(DrumMediaPlayer);
}

void TMainForm::PlaySound(TPuzzleSound sound) {
  SafePlaySound(PlayerOf(sound));
}
bool TMainForm::SoundPlaying(TPuzzleSound sound) {
  return PlayerOf(sound).IsPlaying();
}
uint32_t TMainForm::SoundPosition(TPuzzleSound sound) {
  return PlayerOf(sound).Position();
}
uint32_t TMainForm::SoundLength(TPuzzleSound sound) {
  return PlayerOf(sound).Length();
}

void TMainForm::ShowPointer(bool show) {
  ::ShowCursor(show);
}

void TMainForm::ShowInfo(const std::string& text) {
  ShowInfoBox(text);
}

void TMainForm::ShowAbout() {
  if (FAboutForm) FAboutForm->ShowModal();
}

void TMainForm::ShowCongratulation() {
  if (FMsgForm) FMsgForm->Show();
}

void TMainForm::HideCongratulation() {
  if (FMsgForm) FMsgForm->Hide();
}
