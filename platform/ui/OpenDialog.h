#pragma once
// TOpenDialog: asks the player for a file to open, in a modal dialog of our own. The dialog shows the
// current folder's path, the folders in it (to enter) with ".." to go up, and the files that match
// the chosen filter, ignoring letter case ("*.KYP" lists "easy.kyp" too); below them a file-name box
// and the Open and Cancel buttons.
//
// Keys: Up, Down, Home, End, Page Up and Page Down move in the list; typing goes to the file-name
// box; Tab moves between the list and the box; Enter opens the selected folder or file, or what the
// box names (a folder is entered, a pattern with "*" or "?" filters the list); Backspace in the list
// goes up a folder; Escape cancels. A double click opens an item. A file that does not exist is
// refused with a message while ofFileMustExist is set, a folder that does not exist while
// ofPathMustExist is set, and the dialog stays open.
//
// Places are folders the dialog offers wherever it is: after ".." the list shows each place whose
// folder exists, except the folder shown, under its caption; opening it lists that folder.

#include "platform/rtl/Translation.h"
#include "platform/ui/Component.h"

#include <string>
#include <vector>

using TOpenOptions = unsigned;
constexpr TOpenOptions ofHideReadOnly = 1; // kept for form descriptions: the dialog has no read-only box
constexpr TOpenOptions ofNoChangeDir = 2;  // leave the working folder as it was
constexpr TOpenOptions ofPathMustExist = 4;
constexpr TOpenOptions ofFileMustExist = 8;
constexpr TOpenOptions ofEnableSizing = 16; // the dialog can be resized

struct TOpenPlace {
  std::string Caption;
  std::string Folder; // absolute, ending in "/"
};

struct TFileFilter {
  std::string Description;
  std::vector<std::string> Patterns; // "*.KYP"; several were separated by ";"
};

// "description|pattern|description|pattern..." into its entries; a description without a pattern
// gets "*", and an empty filter gives no entries (every file shows).
std::vector<TFileFilter> ParseFilter(const std::string& filter);
// Whether a file name matches any of the patterns, ignoring letter case; no patterns match everything.
bool MatchesFilter(const std::string& name, const std::vector<std::string>& patterns);

class TOpenDialog : public TComponent {
public:
  explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}

  // Shows the dialog; true when the player chose a file, whose full path is then FileName.
  bool Execute();

  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& folder) { FInitialDir = folder; }
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& filter) { FFilter = filter; }
  int FilterIndex() const { return FFilterIndex; } // 1 for the first entry
  void SetFilterIndex(int index) { FFilterIndex = index; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions options) { FOptions = options; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& title) { FTitle = title; }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& name) { FFileName = name; }
  const std::vector<TOpenPlace>& Places() const { return FPlaces; }
  void SetPlaces(std::vector<TOpenPlace> places) { FPlaces = std::move(places); }

private:
  std::string FInitialDir;
  std::string FFilter;
  int FFilterIndex = 1;
  TOpenOptions FOptions = ofHideReadOnly | ofEnableSizing;
  std::string FTitle = N_("Open");
  std::string FFileName;
  std::vector<TOpenPlace> FPlaces;
};
