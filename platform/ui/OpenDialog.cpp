/*
 * Builds the dialog form's settings from the component's properties, shows the form modally, and
 * on OK stores the chosen path in FileName. The form is freed whether the dialog closes or throws.
 */
#include "platform/ui/OpenDialog.h"

#include "platform/ui/Application.h"
#include "platform/ui/Hint.h"
#include "platform/ui/OpenDialogForm.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The error_code overload means a path that cannot be checked counts as no folder instead of
// throwing.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

} // namespace

bool TOpenDialog::Execute() {
  if (!Application) return false;
  CancelHints();
  TOpenDialogSettings settings;
  std::error_code error;
  const std::string nameFolder = fs::path(FFileName).parent_path().string();
  // The starting folder is InitialDir if it exists, else the folder of FileName, else the working
  // folder.
  if (IsFolder(FInitialDir))
    settings.Folder = FInitialDir;
  else if (IsFolder(nameFolder))
    settings.Folder = nameFolder;
  else
    settings.Folder = fs::current_path(error).string();
  const std::vector<TFileFilter> filters = ParseFilter(FFilter);
  if (!filters.empty()) {
    // FilterIndex is 1-based and clamped: index 5 with 2 entries picks the second, and 0 picks the
    // first.
    const TFileFilter& chosen =
        filters[static_cast<std::size_t>(std::clamp(FFilterIndex, 1, static_cast<int>(filters.size())) - 1)];
    settings.Patterns = chosen.Patterns;
    settings.FilterDescription = chosen.Description;
  }
  settings.FileName = fs::path(FFileName).filename().string();
  settings.Options = FOptions;
  settings.Title = FTitle;
  settings.Places = FPlaces;

  TOpenDialogForm& form = MakeComponent<TOpenDialogForm>(Application, std::move(settings));
  TModalResult result = mrNone;
  std::string chosen;
  try {
    result = form.ShowModal();
    chosen = form.ChosenPath();
  } catch (...) {
    form.Free();
    throw;
  }
  form.Free();
  // On cancel, FileName and the working folder stay unchanged.
  if (result != mrOk) return false;
  FFileName = chosen;
  if (!(FOptions & ofNoChangeDir))
    fs::current_path(fs::path(chosen).parent_path(),
                     error); // a folder that cannot be entered stays as it was
  return true;
}
