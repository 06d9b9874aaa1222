#pragma once
// The form behind TOpenDialog (see OpenDialog.h for what the player can do in it). It lists a folder
// and keeps the path chosen; TOpenDialog creates it for one Execute.

#include "platform/ui/Form.h"
#include "platform/ui/OpenDialog.h"

class TButton;
class TEdit;
class TLabel;
class TListBox;

struct TOpenDialogSettings {
  std::string Folder; // where the dialog starts; an absolute path ending in "/"
  std::vector<std::string> Patterns;
  std::string FilterDescription;
  std::string FileName; // shown in the file-name box at first
  TOpenOptions Options = 0;
  std::string Title;
  std::vector<TOpenPlace> Places;
};

class TOpenDialogForm : public TForm {
public:
  enum class TEntryKind { Up, Place, Folder, File };
  struct TEntry {
    std::string Name;
    TEntryKind Kind;
    std::string PlaceFolder = {}; // the folder a place opens
  };

  TOpenDialogForm(TComponent* owner, TOpenDialogSettings settings);

  const std::string& Folder() const { return FFolder; }
  const std::vector<TEntry>& Entries() const { return FEntries; }
  // The full path of the file chosen, once the dialog closed with mrOk.
  const std::string& ChosenPath() const { return FChosen; }

  // Lists another folder (absolute, or relative to the current one); false when it cannot be read.
  bool ChangeFolder(const std::string& folder);
  void GoUp();
  // What Enter and the Open button do.
  void OpenCurrent();

  TListBox& List() const { return *FList; }
  TEdit& FileNameBox() const { return *FNameBox; }
  TButton& OpenButton() const { return *FOpenButton; }
  TButton& CancelButton() const { return *FCancelButton; }
  TButton& UpButton() const { return *FUpButton; }
  TLabel& PathLabel() const { return *FPathLabel; }
  TLabel& NameLabel() const { return *FNameLabel; }
  TLabel& TypeLabel() const { return *FTypeLabel; }

protected:
  void KeyDown(WPARAM& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  bool DialogChar(char32_t letter) override;
  void Resized(WPARAM sizeType) override;

private:
  void Build();
  void Layout();
  void Refill();
  void OpenEntry(const TEntry& entry);
  void OpenTyped(const std::string& text);
  void AcceptFile(const std::string& path);
  void Refuse(const std::string& message);
  void SetKeysToList(bool list);
  void DrawEntry(TCanvas& canvas, int index, const TRect& rect);

  TOpenDialogSettings FSettings;
  std::string FFolder;
  std::vector<TEntry> FEntries;
  std::string FChosen;
  bool FKeysToList = false; // the list has the keys; otherwise the file-name box has them
  TLabel* FPathLabel = nullptr;
  TButton* FUpButton = nullptr;
  TListBox* FList = nullptr;
  TLabel* FNameLabel = nullptr;
  TEdit* FNameBox = nullptr;
  TLabel* FTypeLabel = nullptr;
  TLabel* FFilterLabel = nullptr;
  TButton* FOpenButton = nullptr;
  TButton* FCancelButton = nullptr;
};
