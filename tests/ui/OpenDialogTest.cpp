/*
 * Drives the open dialog on the headless desktop against a temporary folder. Each test hands
 * Script a list of steps that read the dialog's form and press keys or the mouse, then calls
 * Execute, which waits modally until a step opens a file or cancels. The steps look the form up as
 * the active window, so each one must run while the dialog or its message box is up. Filter
 * parsing and matching are checked without any window. Results are read back after Execute
 * returns, through FileName, the owner's state and the working folder.
 */
#include "platform/ui/OpenDialog.h"

#include "ControlsFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OpenDialogForm.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

using TEntryNames = std::vector<std::string>;

// Each test gets a fresh folder of puzzle files, a shown main form that owns the dialog, and the
// dialog set to the same filter and options.
class OpenDialogTest : public ControlsTest {
protected:
  OpenDialogTest() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer, and
    // Root takes the folder it created.
    std::string pattern = (fs::temp_directory_path() / "ky-opendialog-XXXXXX").string();
    Root = mkdtemp(pattern.data());
    Puzzles = Root + "/Puzzles/";
    // The names give both letter cases of the extension, a file the filter rejects, a dot-named
    // file the listing hides, and a nested file whose Sub folder is created first.
    for (const char* name : {"easy.kyp", "HARD.KYP", "readme.txt", ".hidden.kyp", "Sub/deep.KYP"}) {
      fs::create_directories(fs::path(Puzzles + name).parent_path());
      std::ofstream(Puzzles + name) << "x";
    }
    // A pipe named like a puzzle is listed nowhere: opening it could only fail.
    mkfifo((Puzzles + "pipe.kyp").c_str(), 0600);
    Dialog.SetInitialDir(Puzzles);
    Dialog.SetFilter("Kel Yorvin puzzles |*.KYP");
    // Sizing is allowed so that the resize test can change the form's bounds; ofNoChangeDir keeps
    // the working folder unless a test clears it.
    Dialog.SetOptions(ofNoChangeDir | ofPathMustExist | ofFileMustExist | ofEnableSizing);
    // The main form is shown so that the dialog has an owner to disable while it runs and to
    // reactivate afterwards.
    Main.Show();
  }
  // remove_all takes the whole tree, the pipe and any files a test added included.
  ~OpenDialogTest() override { fs::remove_all(Root); }

  TOpenDialogForm& Form() {
    // The form exists only while Execute runs, so it is looked up on each call. Throwing instead
    // of returning null makes a step fail at once if a message box is on top or the dialog has
    // closed.
    auto* form = dynamic_cast<TOpenDialogForm*>(FindControl(GetActiveWindow()));
    if (!form) throw std::logic_error("the open dialog is not the active window");
    return *form;
  }
  TEntryNames Names() {
    TEntryNames names;
    for (const auto& e : Form().Entries())
      names.push_back(e.Name);
    return names;
  }
  // Double-clicks the list's item of that name.
  void DoubleClickItem(const std::string& name) {
    TListBox& list = Form().List();
    const TEntryNames names = Names();
    const int index = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    // The row's middle, 2 pixels down from the list's top edge plus the rows above it. For
    // example, index 3 with TopIndex 0 and ItemHeight 16 gives 2 + 48 + 8 = 58. The name must be
    // listed, because a missing name gives the index one past the last row.
    const int y = 2 + (index - list.TopIndex()) * list.ItemHeight() + list.ItemHeight() / 2;
    const TPoint p = list.ClientToScreen({30, y});
    Desktop->MoveMouse(p);
    Desktop->DoubleClick();
  }

  std::string Root;
  std::string Puzzles;
  // These initialisers run before the constructor body, so Main already exists when it is shown
  // there, and the dialog is owned by Main.
  TRecordingForm& Main = Application->CreateForm<TRecordingForm>();
  TOpenDialog& Dialog = MakeComponent<TOpenDialog>(&Main);
};

// The description keeps its trailing space. Patterns split at ';' with the spaces after them
// dropped, and a description with no pattern part gets "*". Matching compares the whole name
// without regard to letter case, and an empty pattern list matches everything.
TEST(OpenDialogFilter, EntriesAndCaseBlindMatching) {
  const std::vector<TFileFilter> one = ParseFilter("Kel Yorvin puzzles |*.KYP");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Description, "Kel Yorvin puzzles ");
  EXPECT_EQ(one[0].Patterns, (std::vector<std::string>{"*.KYP"}));
  const std::vector<TFileFilter> two = ParseFilter("Pictures|*.bmp; *.JPG|Everything");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].Patterns, (std::vector<std::string>{"*.bmp", "*.JPG"}));
  EXPECT_EQ(two[1].Patterns, (std::vector<std::string>{"*"}));
  EXPECT_TRUE(ParseFilter("").empty());

  for (const char* name : {"easy.kyp", "HARD.KYP", "Mixed.KyP"})
    EXPECT_TRUE(MatchesFilter(name, {"*.KYP"})) << name;
  for (const char* name : {"easy.kyp.txt", "kyp", "readme.txt"})
    EXPECT_FALSE(MatchesFilter(name, {"*.KYP"})) << name;
  EXPECT_TRUE(MatchesFilter("a.jpg", {"*.bmp", "*.JPG"}));
  EXPECT_TRUE(MatchesFilter("anything", {}));
}

TEST_F(OpenDialogTest, ListsFoldersAndMatchingFilesAndReturnsTheFullPath) {
  Script({[&] {
    EXPECT_EQ(Form().Caption(), "Open");
    EXPECT_EQ(Form().BorderStyle(), TFormBorderStyle::bsSizeable);
    EXPECT_FALSE(IsWindowEnabled(Main.Handle()));
    EXPECT_EQ(Form().Folder(), Puzzles);
    EXPECT_EQ(Form().PathLabel().Caption(), Puzzles);
    // The way up and the folders first, then the files of either letter case; no hidden files, no pipe.
    EXPECT_EQ(Names(), (TEntryNames{"..", "Sub", "HARD.KYP", "easy.kyp"}));
    Desktop->TypeText("easy.kyp");
    Desktop->KeyDown(VK_RETURN);
  }});
  // Enter on an existing name ends the dialog with true. FileName is the folder joined to the
  // typed name, and the owner is enabled and active again.
  ASSERT_TRUE(Dialog.Execute());
  EXPECT_EQ(Dialog.FileName(), Puzzles + "easy.kyp");
  EXPECT_TRUE(Main.Active());
  EXPECT_TRUE(IsWindowEnabled(Main.Handle()));
}

TEST_F(OpenDialogTest, EntersAndLeavesFoldersWithKeysAndDoubleClicks) {
  Script({
      [&] {
        Desktop->KeyDown(VK_DOWN); // ".."
        Desktop->KeyDown(VK_DOWN); // "Sub"
        Desktop->KeyDown(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(Form().Folder(), Puzzles + "Sub/");
        EXPECT_EQ(Names(), (TEntryNames{"..", "deep.KYP"}));
        Desktop->KeyDown(VK_DOWN);
        Desktop->KeyDown(VK_BACK); // up, from the list
      },
      [&] {
        EXPECT_EQ(Form().Folder(), Puzzles);
        // The Up button leaves Puzzles for Root, and the folder keeps its trailing slash.
        Form().UpButton().Click();
        EXPECT_EQ(Form().Folder(), Root + "/");
        DoubleClickItem("Puzzles");
      },
      [&] {
        EXPECT_EQ(Form().Folder(), Puzzles);
        DoubleClickItem("Sub");
      },
      [&] { DoubleClickItem("deep.KYP"); },
  });
  ASSERT_TRUE(Dialog.Execute());
  // The last step closes the dialog by opening deep.KYP, so ScriptDone confirms that no step was
  // left unrun.
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(Dialog.FileName(), Puzzles + "Sub/deep.KYP");
}

TEST_F(OpenDialogTest, TypedFoldersPatternsAndLetterCase) {
  Script({
      [&] {
        // Typing a folder's name and pressing Enter enters that folder and empties the name box,
        // and ".." goes back up. A typed pattern refilters the list instead of opening anything.
        Desktop->TypeText("Sub");
        Desktop->KeyDown(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(Form().Folder(), Puzzles + "Sub/");
        EXPECT_EQ(Form().FileNameBox().Text(), "");
        Desktop->TypeText("..");
        Desktop->KeyDown(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(Form().Folder(), Puzzles);
        Desktop->TypeText("*.txt");
        Desktop->KeyDown(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(Names(), (TEntryNames{"..", "Sub", "readme.txt"}));
        // Letters past ASCII are typed whole, and Backspace takes one off whole.
        for (char32_t c : {U'\u0436', U'\u00e9', U'\u00e9'})
          Desktop->QueueEvent({.Kind = TBackendEventKind::Char, .Window = BackendOf(Form()), .Char = c});
        Desktop->KeyDown(VK_BACK);
      },
      [&] {
        EXPECT_EQ(Form().FileNameBox().Text(), "\u0436\u00e9");
        // The two Backspaces clear the two letters that are left, so the next name stands alone.
        for (int i = 0; i < 2; ++i)
          Desktop->KeyDown(VK_BACK);
        // A name in another letter case opens the file as the disk spells it.
        Desktop->TypeText("EASY.KYP");
        Desktop->KeyDown(VK_RETURN);
      },
  });
  ASSERT_TRUE(Dialog.Execute());
  EXPECT_EQ(Dialog.FileName(), Puzzles + "easy.kyp");
}

TEST_F(OpenDialogTest, AltAndAnUnderlinedLetterActOnTheirControl) {
  Script({
      [&] {
        // The stray x is typed on purpose. If Alt+N failed to return the keys to the name box, the
        // Backspace would go up a folder from the list, and the folder check in the next step
        // would fail.
        Desktop->TypeText("easy.kypx");
        Desktop->KeyDown(VK_TAB);     // the keys to the list, where Backspace goes up a folder
        Desktop->KeyDown('N', kmAlt); // "File name": the keys back to the name box
        Desktop->KeyDown(VK_BACK);
      },
      [&] {
        EXPECT_EQ(Form().Folder(), Puzzles);
        EXPECT_EQ(Form().FileNameBox().Text(), "easy.kyp");
        // Alt+X must change nothing, so Alt+O is what closes the dialog with the file.
        Desktop->KeyDown('X', kmAlt); // no control's letter
        Desktop->KeyDown('O', kmAlt); // "Open"
      },
  });
  ASSERT_TRUE(Dialog.Execute());
  EXPECT_EQ(Dialog.FileName(), Puzzles + "easy.kyp");
}

TEST_F(OpenDialogTest, RefusesAMissingNameAndStaysOpen) {
  std::string refusal;
  Script({
      [&] {
        Desktop->TypeText("missing.kyp");
        Desktop->KeyDown(VK_RETURN);
      },
      [&] {
        auto* box = dynamic_cast<TMessageBoxForm*>(FindControl(GetActiveWindow()));
        ASSERT_NE(box, nullptr);
        refusal = box->Text();
        Desktop->KeyDown(VK_RETURN);
      },
      [&] {
        EXPECT_TRUE(Form().Visible()) << "the dialog is still open, and active again";
        // The second try names a file inside a folder that does not exist, so the refusal text
        // differs from the first one.
        Desktop->KeyDown(VK_BACK);
        Desktop->TypeText("NoFolder/x.kyp");
        Desktop->KeyDown(VK_RETURN);
      },
      [&] {
        auto* box = dynamic_cast<TMessageBoxForm*>(FindControl(GetActiveWindow()));
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->Text().find("Path not found"), std::string::npos) << box->Text();
        // Escape closes the message box, and the next step's Escape cancels the dialog.
        Desktop->KeyDown(VK_ESCAPE);
      },
      [&] { Desktop->KeyDown(VK_ESCAPE); },
  });
  // FileName is set before a cancelled Execute to show that cancelling leaves it untouched.
  Dialog.SetFileName("before.kyp");
  EXPECT_FALSE(Dialog.Execute());
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(refusal, "missing.kyp\nFile not found.\nCheck the file name and try again.");
  EXPECT_EQ(Dialog.FileName(), "before.kyp");
}

TEST_F(OpenDialogTest, ResizingLaysTheControlsOutAgain) {
  Script({[&] {
    TOpenDialogForm& form = Form();
    const int listHeight = form.List().Height();
    // All of the added height goes to the list. The Open button stays 8 pixels from the client's
    // right edge, and Cancel stays 10 pixels from its bottom.
    form.SetBounds(form.Left(), form.Top(), form.Width() + 100, form.Height() + 80);
    EXPECT_EQ(form.List().Height(), listHeight + 80);
    EXPECT_EQ(form.OpenButton().BoundsRect().Right, form.ClientWidth() - 8);
    EXPECT_EQ(form.CancelButton().BoundsRect().Bottom, form.ClientHeight() - 10);
    Desktop->KeyDown(VK_ESCAPE);
  }});
  EXPECT_FALSE(Dialog.Execute());
}

TEST_F(OpenDialogTest, WorkingFolderChangesOnlyWithoutNoChangeDir) {
  const fs::path before = fs::current_path();
  for (bool keep : {true, false}) {
    // SetOptions replaces every option, so each pass runs with only ofFileMustExist, plus
    // ofNoChangeDir on the first pass.
    Dialog.SetOptions(ofFileMustExist | (keep ? ofNoChangeDir : 0));
    Script({[&] {
      Desktop->TypeText("HARD.KYP");
      Desktop->KeyDown(VK_RETURN);
    }});
    ASSERT_TRUE(Dialog.Execute());
    // Puzzles ends in '/', so parent_path yields the Puzzles folder itself. That is the working
    // folder after a pass without ofNoChangeDir.
    EXPECT_EQ(fs::current_path() == fs::path(Puzzles).parent_path(), !keep);
    // The working folder is put back after each pass, so both passes start from the same place.
    fs::current_path(before);
  }
}

// A folder longer than the list: the scroll bar shows, and the wheel, its arrows, its track and a
// drag of its thumb each bring the last entry into view, the selection staying where it was.
TEST_F(OpenDialogTest, TheWheelTheScrollBarAndADragReachTheLastEntry) {
  // Forty more files make the list longer than its visible rows.
  for (int i = 0; i < 40; ++i)
    std::ofstream(Puzzles + "p" + std::to_string(100 + i) + ".kyp") << "x";
  const auto lastShown = [&] {
    const TListBox& list = Form().List();
    // True when the bottom visible row is the last entry. For example, TopIndex 40, VisibleItems 5
    // and Count 45 give 44 == 44.
    return list.TopIndex() + list.VisibleItems() - 1 == list.Count() - 1;
  };
  const auto screenOf = [&](const TRect& r) {
    return Form().List().ClientToScreen({r.Left + r.Width() / 2, r.Top + r.Height() / 2});
  };
  // The thumb is pressed at its middle and released 30 pixels to the right of the bar at the
  // target height, so that the drag also tests a pointer that has left the bar.
  const auto dragThumbTo = [&](int clientY) {
    TListBox& list = Form().List();
    const TRect thumb = list.ThumbRect();
    Desktop->MoveMouse(screenOf(thumb));
    Desktop->Press();
    const TPoint to = list.ClientToScreen({thumb.Left + thumb.Width() / 2, clientY});
    Desktop->MoveMouse(to.X + 30, to.Y); // the thumb follows beside the bar, too
    Desktop->Release();
  };
  Script(
      {[&] {
         TListBox& list = Form().List();
         ASSERT_TRUE(list.ScrollBarShown());
         EXPECT_FALSE(lastShown());
         // The bar's parts are drawn: raised arrows and thumb over the track's colour.
         const TPoint track = list.ClientToScreen({list.ThumbRect().Left + 1, list.ThumbRect().Bottom + 2});
         EXPECT_EQ(Desktop->SnapshotScreen().GetPixel(track.X, track.Y), ColorToRGB(clScrollBar));
         // The selection is set to row 2 so that later steps can show the wheel left it there.
         list.SetItemIndex(2);
         Desktop->MoveMouse(list.ClientToScreen({30, 30}));
         Desktop->Wheel(-1);
       },
       [&] {
         EXPECT_EQ(Form().List().TopIndex(), 3) << "three entries a notch";
         // A hundred notches overshoot in either direction, and the view stops at the last entry
         // or at the first.
         Desktop->Wheel(-100);
       },
       [&] {
         EXPECT_TRUE(lastShown());
         EXPECT_EQ(Form().List().ItemIndex(), 2) << "the wheel moves the view, not the selection";
         Desktop->Wheel(100);
       },
       [&] {
         EXPECT_EQ(Form().List().TopIndex(), 0);
         // The down arrow scrolls by one, the track below the thumb by a page; a double click
         // on the bar opens nothing.
         Desktop->MoveMouse(screenOf(Form().List().DownArrowRect()));
         Desktop->DoubleClick();
       },
       [&] {
         TListBox& list = Form().List();
         // The double click counts as two presses of the arrow, one row each, and the folder is
         // unchanged because no entry was opened.
         EXPECT_EQ(list.TopIndex(), 2);
         EXPECT_EQ(Form().Folder(), Puzzles);
         const TRect thumb = list.ThumbRect();
         // The click lands on the track just below the thumb, which pages down by the number of
         // visible rows.
         Desktop->MoveMouse(list.ClientToScreen({thumb.Left + 2, thumb.Bottom + 2}));
         Desktop->Click();
       },
       [&] {
         TListBox& list = Form().List();
         EXPECT_EQ(list.TopIndex(), 2 + list.VisibleItems());
         // Targets 200 pixels past either end of the list show that a drag stops at the bar's
         // limits.
         dragThumbTo(list.ClientHeight() + 200);
       },
       [&] {
         EXPECT_TRUE(lastShown()) << "the thumb dragged to the bottom";
         dragThumbTo(-200);
       },
       [&] {
         EXPECT_EQ(Form().List().TopIndex(), 0) << "and back to the top";
         // The down arrow held scrolls on by itself (here, where time passes at once, to the end).
         Desktop->MoveMouse(screenOf(Form().List().DownArrowRect()));
         Desktop->Press();
       },
       [&] {
         EXPECT_TRUE(lastShown()) << "the down arrow held";
         Desktop->Release();
         // The top goes back to 0 so that the wheel over the Open button can be checked against
         // it.
         Form().List().SetTopIndex(0);
         // Over a control that does not scroll, the wheel does nothing.
         Desktop->MoveMouse(Form().OpenButton().ClientToScreen({5, 5}));
         Desktop->Wheel(-1);
       },
       [&] {
         EXPECT_EQ(Form().List().TopIndex(), 0);
         Desktop->KeyDown(VK_ESCAPE);
       }});
  EXPECT_FALSE(Dialog.Execute());
  EXPECT_TRUE(ScriptDone());
}

TEST_F(OpenDialogTest, AListThatFitsHasNoScrollBar) {
  Script({[&] {
            TListBox& list = Form().List();
            EXPECT_FALSE(list.ScrollBarShown());
            EXPECT_TRUE(list.ThumbRect().IsEmpty());
            Desktop->MoveMouse(list.ClientToScreen({30, 30}));
            Desktop->Wheel(-1);
          },
          [&] {
            EXPECT_EQ(Form().List().TopIndex(), 0);
            Desktop->KeyDown(VK_ESCAPE);
          }});
  EXPECT_FALSE(Dialog.Execute());
}
