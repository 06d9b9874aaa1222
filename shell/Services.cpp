/*
 * Shows an information box under InfoCaption with one OK button.
 */
#include "shell/Services.h"

void ShowInfo(const std::string& text) { ShowMessageBox(InfoCaption, text, MB_OK | MB_ICONINFORMATION); }
