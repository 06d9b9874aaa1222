/*
 * Runs the open-file dialog: the form lists one folder at a time and closes with mrOk once a path
 * has been accepted into FChosen. Clicks, double-clicks, keys and the Open button all lead to
 * OpenCurrent or OpenEntry. These either change the folder, where ChangeFolder calls Refill to
 * rebuild FEntries and the list together, or pass a path to AcceptFile. FKeysToList is the shared
 * switch that decides whether arrows, Backspace and Enter act on the list or on the name box.
 * Build must run before Layout, Refill or SetKeysToList, because they dereference the control
 * pointers it sets.
 */
#include "platform/ui/OpenDialogForm.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/SplitText.h"
#include "platform/rtl/Translation.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawText.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Pixel sizes for Layout: the gap around and between controls, the least width of the label
// column, and the width of the Open and Cancel buttons.
constexpr int Margin = 8;
constexpr int LabelWidth = 72;
constexpr int ButtonWidth = 80;

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// An absolute, normalised folder path ending in "/".
std::string FolderPath(const std::string& path) {
  std::error_code error;
  // When absolute fails, the path is normalised as given. lexically_normal only rewrites the text,
  // so "/a/b/../c" becomes "/a/c" and then "/a/c/" without touching the disk. An empty result
  // becomes "/".
  fs::path p = fs::absolute(path, error);
  std::string s = (error ? fs::path(path) : p).lexically_normal().string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

std::string ParentFolder(const std::string& folder) {
  const fs::path p = fs::path(folder).parent_path(); // "/a/b/" gives "/a/b"
  // The input ends in "/", so the first parent_path only dropped the separator; this one drops the
  // last name, and FolderPath turns "/a" into "/a/". GoUp never passes "/".
  return FolderPath(p.parent_path().string());
}

// Strips spaces only, not tabs: "  a b  " gives "a b", and a text of spaces only gives an empty
// string.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Splits at ";" and drops fields that are empty after trimming: " *.txt ; ;*.md" gives {"*.txt",
// "*.md"}.
std::vector<std::string> SplitPatterns(const std::string& text) {
  std::vector<std::string> patterns;
  for (const std::string& field : SplitText(text, ";"))
    if (const std::string p = Trimmed(field); !p.empty()) patterns.push_back(p);
  return patterns;
}

// The three colours of a folder glyph: the tab, the filled body and its outline.
struct TFolderLook {
  TColor Tab, Face, Edge;
};
constexpr TFolderLook FolderLook{RGB(200, 160, 40), RGB(240, 200, 80), RGB(160, 120, 20)};
// A place is a folder in blue, so it stands apart from the folders of the folder shown.
constexpr TFolderLook PlaceLook{RGB(40, 90, 190), RGB(90, 150, 240), RGB(30, 60, 140)};

// A folder 14 pixels wide at (x, y): the body, filled after the tab, covers all of the tab but its
// top strip, and the outline is framed last.
void DrawFolderGlyph(TCanvas& canvas, int x, int y, const TFolderLook& look) {
  canvas.FillRect({x, y + 1, x + 6, y + 3}, look.Tab);
  canvas.FillRect({x, y + 2, x + 14, y + 11}, look.Face);
  canvas.FrameRect({x, y + 2, x + 14, y + 11}, look.Edge);
}

// A page 10 by 12 pixels, inset by 2 so it centres in the same 14-pixel column as the folder
// glyph.
void DrawPageGlyph(TCanvas& canvas, int x, int y) {
  canvas.FillRect({x + 2, y, x + 12, y + 12}, clWhite);
  canvas.FrameRect({x + 2, y, x + 12, y + 12}, clBtnShadow);
}

} // namespace

// Reads descriptions and pattern lists from alternating "|"-separated fields:
// "Text|*.txt;*.md|All|*" gives ("Text", {"*.txt", "*.md"}) and ("All", {"*"}). A trailing
// description without patterns, or with only empty ones, gets {"*"}; an empty filter gives no
// entries.
std::vector<TFileFilter> ParseFilter(const std::string& filter) {
  std::vector<TFileFilter> entries;
  if (filter.empty()) return entries;
  const std::vector<std::string> parts = SplitText(filter, "|");
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    TFileFilter entry{parts[i],
                      i + 1 < parts.size() ? SplitPatterns(parts[i + 1]) : std::vector<std::string>{}};
    if (entry.Patterns.empty()) entry.Patterns = {"*"};
    entries.push_back(std::move(entry));
  }
  return entries;
}

// An empty list lets every name through; otherwise the name must match at least one pattern.
bool MatchesFilter(const std::string& name, const std::vector<std::string>& patterns) {
  if (patterns.empty()) return true;
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& p) { return MatchesPattern(name, p); });
}

// ---- the form ----

TOpenDialogForm::TOpenDialogForm(TComponent* owner, TOpenDialogSettings settings)
    : TForm(owner), FSettings(std::move(settings)) {
  // BeginLoad and EndLoad bracket the setup. SetBounds may already reach Resized before Build has
  // made the controls; Layout returns early then, because FList is still null.
  BeginLoad();
  SetCaption(Translated(FSettings.Title));
  SetBorderStyle((FSettings.Options & ofEnableSizing) ? TFormBorderStyle::bsSizeable
                                                      : TFormBorderStyle::bsDialog);
  SetWindowKind(TBackendWindowKind::Dialog);
  SetBorderIcons(biSystemMenu);
  SetPosition(TPosition::poScreenCenter);
  Constraints() = {320, 220, 0, 0};
  SetBounds(0, 0, 460, 320);
  Build();
  Layout();
  EndLoad();
  FNameBox->SetText(FSettings.FileName, true);
  // Starts with the keys in the name box; the list shows its focus mark while nothing in it is
  // selected.
  SetKeysToList(false);
  // A start folder that is missing or unreadable falls back to the root. If that fails too,
  // FFolder stays empty and the list stays unfilled.
  if (!ChangeFolder(FSettings.Folder)) ChangeFolder("/");
}

void TOpenDialogForm::Build() {
  // Each label and button is owned by the form through MakeComponent and shown on it.
  const auto label = [this](const std::string& caption) -> TLabel& {
    TLabel& l = MakeComponent<TLabel>(this);
    l.SetCaption(caption);
    l.SetParent(this);
    return l;
  };
  const auto button = [this](const std::string& caption) -> TButton& {
    TButton& b = MakeComponent<TButton>(this);
    b.SetCaption(caption);
    b.SetParent(this);
    return b;
  };
  FPathLabel = &label("");
  // The path label and the filter label show their text literally, so an "&" in a folder name or a
  // description is not read as an accelerator.
  FPathLabel->SetShowAccelChar(false);
  FUpButton = &button(_("Up"));
  FUpButton->OnClick = [this](TObject*) { GoUp(); };
  FList = &MakeComponent<TListBox>(this);
  FList->SetParent(this);
  // Rows are the font's height plus three pixels; DrawEntry centres its glyph in that height.
  FList->SetItemHeight(GetTextMetrics(Font().LogFont()).Height + 3);
  FList->OnDrawItem = [this](TCanvas& canvas, int index, const TRect& rect, bool) {
    DrawEntry(canvas, index, rect);
  };
  // Selecting a file copies its name into the name box; selecting a folder, a place or ".." leaves
  // the typed text as it is.
  FList->OnChange = [this](TObject*) {
    const int i = FList->ItemIndex();
    if (i >= 0 && FEntries[static_cast<std::size_t>(i)].Kind == TEntryKind::File)
      FNameBox->SetText(FEntries[static_cast<std::size_t>(i)].Name, true);
  };
  // A click in the list hands it the keys, so Enter and Backspace then act on the selected entry;
  // a click in the name box takes them back.
  FList->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { SetKeysToList(true); };
  // Refill keeps FEntries and the list's items in the same order, so the list index indexes
  // FEntries directly.
  FList->OnDblClick = [this](TObject*) {
    if (const int i = FList->ItemIndex(); i >= 0) OpenEntry(FEntries[static_cast<std::size_t>(i)]);
  };
  FNameLabel = &label(_("File &name:"));
  FNameBox = &MakeComponent<TEdit>(this);
  FNameBox->SetParent(this);
  FNameBox->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { SetKeysToList(false); };
  FTypeLabel = &label(_("Files of type:"));
  FFilterLabel = &label(FSettings.FilterDescription);
  FFilterLabel->SetShowAccelChar(false);
  FOpenButton = &button(_("&Open"));
  FOpenButton->SetDefault(true);
  FOpenButton->OnClick = [this](TObject*) { OpenCurrent(); };
  FCancelButton = &button(_("Cancel"));
  // Cancel needs no handler: its modal result closes the dialog with mrCancel.
  FCancelButton->SetModalResult(mrCancel);
}

// Places the controls in client coordinates. The path label and the Up button sit on the top row,
// and the list starts below at y = 38. Two bottom rows hold the name and the filter, with the
// buttons on the right. With a client height of 320, the list is 208 high, the name row starts at
// 254 and the type row at 287. Each width is clamped at 0, so a tiny client gives no negative
// sizes.
void TOpenDialogForm::Layout() {
  if (!FList) return;
  const int w = ClientWidth();
  const int h = ClientHeight();
  // The labels and the Up button grow with longer words of other languages.
  const auto textWidth = [this](const TControl& control) {
    return GetTextExtent(Font().LogFont(), StripAccelerator(control.Caption()).Text).Width;
  };
  // The label column is at least LabelWidth, or the longer label plus 4, so both edit rows start
  // at the same x.
  const int labelWidth = std::max({LabelWidth, textWidth(*FNameLabel) + 4, textWidth(*FTypeLabel) + 4});
  // The Up button is at least 44 wide, or its caption plus 12 pixels of padding.
  const int upWidth = std::max(44, textWidth(*FUpButton) + 12);
  FPathLabel->SetBounds(Margin, Margin + 4, std::max(w - 3 * Margin - upWidth, 0), 16);
  FUpButton->SetBounds(w - Margin - upWidth, Margin, upWidth, 23);
  FList->SetBounds(Margin, 38, std::max(w - 2 * Margin, 0), std::max(h - 38 - 74, 0));
  const int nameTop = h - 66;
  const int boxLeft = Margin + labelWidth + 4;
  FNameLabel->SetBounds(Margin, nameTop + 4, labelWidth, 16);
  FNameBox->SetBounds(boxLeft, nameTop, std::max(w - boxLeft - 2 * Margin - ButtonWidth, 0), 22);
  FOpenButton->SetBounds(w - Margin - ButtonWidth, nameTop, ButtonWidth, 23);
  const int typeTop = h - 33;
  FTypeLabel->SetBounds(Margin, typeTop + 4, labelWidth, 16);
  FFilterLabel->SetBounds(boxLeft, typeTop + 4, std::max(w - boxLeft - 2 * Margin - ButtonWidth, 0), 16);
  FCancelButton->SetBounds(w - Margin - ButtonWidth, typeTop, ButtonWidth, 23);
}

void TOpenDialogForm::Resized(WPARAM sizeType) {
  Layout();
  TForm::Resized(sizeType);
}

bool TOpenDialogForm::ChangeFolder(const std::string& folder) {
  // A name starting with "/" is taken as absolute; anything else is appended to FFolder, which
  // ends in "/". With FFolder "/home/u/", "docs" gives "/home/u/docs/" and ".." gives "/home/". An
  // empty name refills the current folder.
  const std::string path = FolderPath(!folder.empty() && folder.front() == '/' ? folder : FFolder + folder);
  // On failure, FFolder and the list keep their old contents.
  if (!IsFolder(path)) return false;
  FFolder = path;
  Refill();
  return true;
}

void TOpenDialogForm::GoUp() {
  // At the root there is no parent, so Up does nothing.
  if (FFolder != "/") ChangeFolder(ParentFolder(FFolder));
}

// Rebuilds FEntries in a fixed order. First comes ".." unless the root is shown, then each
// existing place other than the folder shown. Every subfolder follows, whatever the patterns, and
// last the files the patterns let through. The list's items are the same names in the same order,
// which the list handlers rely on.
void TOpenDialogForm::Refill() {
  FEntries.clear();
  if (FFolder != "/") FEntries.push_back({"..", TEntryKind::Up});
  for (const TOpenPlace& place : FSettings.Places) {
    const std::string folder = FolderPath(place.Folder);
    // Places are compared as normalised folder paths, so a place naming the folder shown is left
    // out whether or not it was written with a trailing "/".
    if (folder != FFolder && IsFolder(folder)) FEntries.push_back({place.Caption, TEntryKind::Place, folder});
  }
  std::vector<TEntry> files;
  for (const TSearchEntry& e : FindEntries(FFolder, "*")) {
    if (e.Directory)
      FEntries.push_back({e.Name, TEntryKind::Folder});
    else if (!e.Special && MatchesFilter(e.Name, FSettings.Patterns)) // a pipe or a device opens no puzzle
      files.push_back({e.Name, TEntryKind::File});
  }
  // Files are collected separately so they follow all folders, whatever order FindEntries yields.
  FEntries.insert(FEntries.end(), files.begin(), files.end());
  std::vector<std::string> names;
  for (const TEntry& e : FEntries)
    names.push_back(e.Name);
  FList->SetItems(std::move(names));
  FPathLabel->SetCaption(FFolder);
}

void TOpenDialogForm::SetKeysToList(bool list) {
  FKeysToList = list;
  // The list shows its focus mark when it has the keys, and also while nothing in it is selected;
  // the name box shows its mark only when it has the keys.
  FList->SetShowFocus(list || FList->ItemIndex() < 0);
  FNameBox->SetShowFocus(!list);
}

// Decides what Enter and Open mean. With the keys in the list and an entry selected, that entry
// opens. Otherwise typed text wins over the selection: with "a.txt" typed and a folder selected,
// a.txt is opened. Only with an empty box does the selection open; with neither, nothing happens.
void TOpenDialogForm::OpenCurrent() {
  const int selected = FList->ItemIndex();
  if (FKeysToList && selected >= 0) {
    OpenEntry(FEntries[static_cast<std::size_t>(selected)]);
    return;
  }
  const std::string text = Trimmed(FNameBox->Text());
  if (!text.empty())
    OpenTyped(text);
  else if (selected >= 0)
    OpenEntry(FEntries[static_cast<std::size_t>(selected)]);
}

// Folder entries hold only a name, so they are joined to FFolder. A place carries its own
// normalised folder, and a file reaches AcceptFile as a full path.
void TOpenDialogForm::OpenEntry(const TEntry& entry) {
  switch (entry.Kind) {
  case TEntryKind::Up:
    GoUp();
    break;
  case TEntryKind::Place:
    ChangeFolder(entry.PlaceFolder);
    break;
  case TEntryKind::Folder:
    ChangeFolder(FFolder + entry.Name);
    break;
  case TEntryKind::File:
    AcceptFile(FFolder + entry.Name);
    break;
  }
}

// text is trimmed and not empty here, because OpenCurrent checks that before calling.
void TOpenDialogForm::OpenTyped(const std::string& text) {
  // A "*" or "?" turns the text into a new pattern list for the folder shown, so "*.txt;*.md"
  // lists only those files. The filter label keeps its old description.
  if (text.find_first_of("*?") != std::string::npos) {
    FSettings.Patterns = SplitPatterns(text);
    Refill();
    FNameBox->SetText(text, true); // typing goes on with a new name
    return;
  }
  // A relative name is joined to FFolder as typed, so "sub/a.txt" gives FFolder + "sub/a.txt"; the
  // joined path is not normalised.
  const std::string path = text.front() == '/' ? text : FFolder + text;
  if (IsFolder(path)) {
    ChangeFolder(path);
    // The box is cleared so that the next Enter does not take the folder's name as a name inside
    // the new folder.
    FNameBox->SetText("");
    return;
  }
  AcceptFile(path);
}

// The folder check runs before the file check. With ofPathMustExist, a missing folder is refused
// by its path; with ofFileMustExist, a missing file is refused by its name. Without those options,
// a path that is not found is accepted as composed.
void TOpenDialogForm::AcceptFile(const std::string& path) {
  const std::string folder = FolderPath(fs::path(path).parent_path().string());
  if (!IsFolder(folder) && (FSettings.Options & ofPathMustExist)) {
    Refuse(folder + "\n" + _("Path not found.\nCheck the path and try again."));
    return;
  }
  // A name typed in another letter case finds the file as it is written on the disk.
  if (const std::optional<std::string> found = FindFile(path)) {
    FChosen = *found;
  } else if (FSettings.Options & ofFileMustExist) {
    Refuse(fs::path(path).filename().string() + "\n" +
           _("File not found.\nCheck the file name and try again."));
    return;
  } else {
    FChosen = path;
  }
  // mrOk closes the modal form, and ChosenPath then holds the result.
  SetModalResult(mrOk);
}

void TOpenDialogForm::Refuse(const std::string& message) {
  // The warning uses the dialog's own caption as its title.
  ShowMessageBox(Caption(), message, MB_OK | MB_ICONWARNING);
}

void TOpenDialogForm::KeyDown(WPARAM& key, TShiftState shift) {
  // A page step is one row less than the visible rows, and at least 1: with ten rows shown, Page
  // Down moves nine.
  const int page = std::max(FList->VisibleItems() - 1, 1);
  switch (key) {
  case VK_UP:
  case VK_DOWN:
  case VK_PRIOR:
  case VK_NEXT:
    SetKeysToList(true);
    FList->MoveSelection(key == VK_UP ? -1 : key == VK_DOWN ? 1 : key == VK_PRIOR ? -page : page);
    break;
  case VK_HOME:
  case VK_END:
    SetKeysToList(true);
    // End on an empty list asks for index -1.
    FList->SetItemIndex(key == VK_HOME ? 0 : FList->Count() - 1);
    break;
  case VK_RETURN:
    OpenCurrent();
    break;
  case VK_ESCAPE:
    SetModalResult(mrCancel);
    break;
  case VK_BACK:
    // Backspace in the list goes up a folder; with the keys in the name box, the box handles it
    // through DeleteBack.
    if (FKeysToList)
      GoUp();
    else
      FNameBox->DeleteBack();
    break;
  case VK_TAB:
    SetKeysToList(!FKeysToList);
    break;
  default:
    TForm::KeyDown(key, shift);
    return;
  }
  // Zeroing the key marks it as handled. Keys passed to the base form return before this and keep
  // their value.
  key = 0;
}

void TOpenDialogForm::KeyPress(char& key) {
  // The cast is unsigned, so bytes from 128 up, as in UTF-8 text, are typed too; only control
  // characters and DEL go to the base form.
  const auto c = static_cast<unsigned char>(key);
  if (c >= 32 && c != 127) {
    // Any printable character moves the keys to the name box and is typed there, even while the
    // list had them.
    SetKeysToList(false);
    FNameBox->TypeChar(key);
    key = 0;
    return;
  }
  TForm::KeyPress(key);
}

// The name label's letter gives the keys to the name box; the buttons' letters click them.
bool TOpenDialogForm::DialogChar(char32_t letter) {
  if (AcceleratorKey(FNameLabel->Caption()) != letter) return TForm::DialogChar(letter);
  SetKeysToList(false);
  return true;
}

// index comes from the list, whose items follow FEntries one to one. The 12-pixel glyph is centred
// in the row, so a 19-pixel row puts it 3 pixels down. Every entry that is not a file, ".."
// included, gets a folder glyph, and places get their own colours. The name starts at x + 20, past
// the glyph's column.
void TOpenDialogForm::DrawEntry(TCanvas& canvas, int index, const TRect& rect) {
  const TEntry& entry = FEntries[static_cast<std::size_t>(index)];
  const int glyphTop = rect.Top + (rect.Height() - 12) / 2;
  if (entry.Kind == TEntryKind::File)
    DrawPageGlyph(canvas, rect.Left + 2, glyphTop);
  else
    DrawFolderGlyph(canvas, rect.Left + 2, glyphTop,
                    entry.Kind == TEntryKind::Place ? PlaceLook : FolderLook);
  canvas.TextOut(rect.Left + 20, rect.Top + 1, entry.Name);
}
