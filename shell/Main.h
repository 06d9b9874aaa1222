#pragma once
// The main window and the game's controller: a row of five skinned buttons (Open, Start, Show, Skin,
// Help) above the puzzle picture. It owns the skin list, the current skin, the open puzzle and the
// game's play, plays the sounds, and carries out the player's commands on the puzzle, which asks the
// window's services (TPuzzleHost) while it animates and reports what happened to the game's play.
//
// States: idle (no puzzle, no skin), loaded (a puzzle shown, not tangled) and tangled. Buttons,
// presses on the picture and keys all become commands (GameCommand.h) carried out by Perform, which
// asks the gate first: while an animation runs (the scramble, a turn, the celebration) the window's
// messages keep flowing, and the commands that would change the puzzle or the skin under it do
// nothing then; a close request waits until the animation has returned. After every command Start and
// Show follow the state it left.
//
// One file per job: Main.cpp builds the window, MainCommands.cpp carries out the player's commands,
// MainOutline.cpp shapes and paints the window, and MainPuzzleHost.cpp serves the puzzle while it
// plays.

#include "platform/media/MediaPlayer.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Translation.h"
#include "platform/ui/Form.h"
#include "shell/GameCommand.h"
#include "shell/GamePlayHost.h"
#include "shell/KeyMap.h"

#include <memory>
#include <string>

class TCaptionRegion;
class TGamePlay;
class TCaptionText;
class TFormRegion;
class TPuzzleImage;
class TSystemButton;
enum class TSysButtonKind;
class THSSkinBtn;
class TOpenDialog;
class TAnimatedPicture;
class TTimer;
class TPuzzle;
class TPuzzleEvents;
class TSkin;
class TSkinList;
struct TTitleWordPlace;

// The main window's own message, posted to itself: keep the window maximized.
constexpr UINT WM_KEEPMAXIMIZED = WM_USER + 1;

class TMainForm : public TForm, public TGamePlayHost {
public:
  // gameFolder holds Puzzles/, Skins/, Sound/ and Images/, ending in "/". playerFolder, when not
  // empty, is the player's own folder, whose Puzzles/ and Skins/ are read after the game's.
  explicit TMainForm(TComponent* owner, std::string gameFolder = ProgramFolder(),
                     std::string playerFolder = {});
  ~TMainForm() override;

  // The windows that the main window shows: the About window (modally) and the congratulation window.
  void SetAboutForm(TForm* about) { FAboutForm = about; }
  void SetMsgForm(TForm* msg) { FMsgForm = msg; }
  TForm* AboutForm() const { return FAboutForm; }
  TForm* MsgForm() const { return FMsgForm; }

  // Components, in the order the window builds them.
  TPuzzleImage* Image1 = nullptr;
  TPuzzleImage* Image2 = nullptr;
  THSSkinBtn* OpenHSSkinBtn = nullptr;
  THSSkinBtn* TangleHSSkinBtn = nullptr;
  THSSkinBtn* ShowHSSkinBtn = nullptr;
  THSSkinBtn* SkinHSSkinBtn = nullptr;
  THSSkinBtn* HelpHSSkinBtn = nullptr;
  TAnimatedPicture* IdleAnimation = nullptr;
  TOpenDialog* PuzzleOpenDialog = nullptr;
  // The title strip: three rotated title words, the minimize and close buttons, the caption area by
  // which the window is dragged, and the window's outline.
  TCaptionText* KelCaptionText = nullptr;
  TCaptionText* YorvinCaptionText = nullptr;
  TCaptionText* VersionCaptionText = nullptr;
  TSystemButton* MinimizeSystemButton = nullptr;
  TSystemButton* ExitSystemButton = nullptr;
  TCaptionRegion* CaptionRegion = nullptr;
  TFormRegion* FormRegion = nullptr;
  TMediaPlayer bDownMediaPlayer;
  TMediaPlayer bUpMediaPlayer;
  TMediaPlayer SelectMediaPlayer;
  TMediaPlayer TurnMediaPlayer;
  TMediaPlayer ApplauseMediaPlayer;
  TMediaPlayer DrumMediaPlayer;
  // Opens the sounds once the first picture is on the screen (FormCreate starts it).
  TTimer* SoundsTimer = nullptr;

  // Event handlers, named after the control and the event they are wired to. Those of the buttons,
  // the picture and the keys turn what happened into a command for Perform.
  void FormCreate(TObject* sender);
  void FormDestroy(TObject* sender);
  void OpenActionExecute(TObject* sender);
  void TangleActionExecute(TObject* sender);
  void SkinHSSkinBtnClick(TObject* sender);
  void HelpSystemButtonClick(TObject* sender);
  void OpenHSSkinBtnMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void OpenHSSkinBtnMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void ShowHSSkinBtnMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void ShowHSSkinBtnMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void Image2MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void Image2MouseMove(TObject* sender, TShiftState shift, int x, int y);
  void SystemCommandFilter(TMessage& message);
  // Keeps the window maximized: a window restored to its normal size is maximized again.
  void CaptionRegionSizeChanged(TObject* sender, std::string& region);
  void KeepMaximized();
  void KeyDownHandler(TObject* sender, WPARAM& key, TShiftState shift);
  void KeyPressHandler(TObject* sender, char& key);
  void AltLetterTyped(char32_t typed);
  // Releasing the letter that held Show down gives the game's colours back, as releasing the button does.
  void KeyUpHandler(TObject* sender, WPARAM& key, TShiftState shift);

  // Carries out a command when the gate allows it now, and does nothing otherwise. A close request
  // that arrives during the command's animation is carried out after it.
  void Perform(const TGameCommand& command) override;

  // Operations.
  void LoadPuzzle(const std::string& fileName);
  // Loads the list's current skin into Skin, passing over the skins that fail to load: each is
  // reported once in the error box and left out of the list. Without a usable skin, Skin is empty.
  void LoadUsableSkin();
  void ApplySkin();
  void SetPuzzleCursor(int cursor) override;
  // Marks on the pieces, for every puzzle opened from now on too; the M key switches them.
  void SetMarks(bool marks);
  bool Marks() const { return FMarks; }
  // The window's outline: the title strip and button row, then the open puzzle's circles or, with no
  // puzzle, the ellipse around the idle animation (which then runs).
  void UpdateRegion() override;

  // State, for the program and its tests.
  TPuzzle* Puzzle() const override { return FPuzzle.get(); }
  bool MayPlay() const override;
  void ShowWaiting(bool waiting) override;
  const TSkin* Skin() const { return FSkin.get(); }
  const TSkinList& SkinList() const { return *FSkinList; }
  int TurnCursor() const override { return FTurnCursor; }
  TColor BackColor() const { return FBackColor; }
  const std::string& GameFolder() const { return FGameFolder; }
  const std::string& PlayerFolder() const { return FPlayerFolder; }
  // True while the scramble, a turn or the celebration runs: the puzzle is busy.
  bool Animating() const;
  // Undo, redo, restart, keyboard play, the selection ring and the turn counter.
  TGamePlay& GamePlay() const { return *FGamePlay; }

  // TPuzzleHost
  void WaitUntil(uint32_t deadline) override;
  void PlaySound(TPuzzleSound sound) override;
  bool SoundPlaying(TPuzzleSound sound) override;
  uint32_t SoundPosition(TPuzzleSound sound) override;
  uint32_t SoundLength(TPuzzleSound sound) override;
  void ShowPointer(bool show) override;
  void ShowInfo(const std::string& text) override;
  void ShowAbout() override;
  void ShowCongratulation() override;
  void HideCongratulation() override;
  bool Closing() const override { return FCloseHeld; }

  void WndProc(TMessage& message) override;

protected:
  // Where every puzzle the window opens reports what happens to it: the game's play. A window that
  // watches the game (a test's journal) may stand in between.
  virtual TPuzzleEvents& PuzzleEvents();
  // The window paints its whole client area itself: the title strip and the button row in the
  // button-face colour, below them the puzzle's background.
  void Paint() override;

private:
  class TCommandScope;

  static constexpr const char* ChangeSkinHint = N_("Change skin");

  void CreateComponents();
  void WireButtons();
  THSSkinBtn& MakeButton(const std::string& name, int index, const std::string& caption,
                         const std::string& hint, bool enabled);
  TPuzzleImage& MakeImage(const std::string& name);
  void CreateTitleStrip();
  TCaptionText& MakeCaptionText(const std::string& name, const TTitleWordPlace& place,
                                const std::string& caption);
  TSystemButton& MakeSystemButton(const std::string& name, int left, TSysButtonKind kind,
                                  const std::string& hint);
  // The program's icon for the task bar and the window switcher, in every size they ask for.
  void ShowDesktopIcon();
  void LoadTurnCursor();
  // Opens the six sounds, once: from SoundsTimer after the first picture, which needs none of them,
  // or earlier when a sound is asked for first.
  void OpenSounds();
  // The player of a button's or the scramble's sound, the sounds opened.
  TMediaPlayer& SoundOf(TMediaPlayer& player);
  std::unique_ptr<TSkin> ReadCurrentSkin() const;
  // Skin is enabled with more than one skin, and its hint counts them.
  void UpdateSkinButton();
  TMediaPlayer& PlayerOf(TPuzzleSound sound);
  // Runs a step that reads files; when it fails the window goes idle and the error goes on to the
  // application's error box.
  template <class Step> void IdleOnFailure(Step step);
  // Start while a puzzle is open and not tangled, Show while it is tangled.
  void ShowGameButtons();
  // No puzzle and no skin: Open and Help only, the idle animation in the outline.
  void GoIdle();
  // Drops the puzzle and the skin and disables the commands that need them; the outline stays.
  void DropPuzzle();
  void FormCloseQuery(TObject* sender, bool& canClose);
  // A key or a press anywhere on the window while the game plays its plan stops it after the turn
  // that runs.
  void InputArrived(HWND top, UINT msg, WPARAM key);
  // The underlined letters of the buttons' captions with their commands: of every button, or only of
  // those a click reaches now (enabled and shown), so a letter is refused exactly where its button is.
  TButtonLetters ButtonLetters(bool clickableOnly) const;
  // The letter that holds Show down is let go, or the window lost the keyboard while it was held.
  void ReleaseShowKey();

  // The commands' actions, which Perform calls once the gate has allowed them.
  void ChoosePuzzle();
  void StartGame();
  void ShowInitialOrder();
  void ShowGameOrder();
  void NextSkin();

  std::string FGameFolder;
  std::string FPlayerFolder;
  TForm* FAboutForm = nullptr;
  TForm* FMsgForm = nullptr;
  std::unique_ptr<TSkinList> FSkinList;
  std::unique_ptr<TSkin> FSkin;
  std::unique_ptr<TPuzzle> FPuzzle;
  std::unique_ptr<TGamePlay> FGamePlay;
  int FTurnCursor = 0;
  TColor FBackColor = clBlack;
  bool FSoundsOpened = false;

  // A close request waits for the animation to end; meanwhile the gate lets no command through.
  bool FCloseHeld = false;
  bool FMarks = false;
  WPARAM FShowKey = 0;     // the letter key holding Show down, 0 when none
  WPARAM FLastKeyDown = 0; // the key that went down last, whose character may follow
};
