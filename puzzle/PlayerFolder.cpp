/*
 * Appends "kelyorvin/" to the user's data folder, or gives an empty string when there is none.
 */
#include "puzzle/PlayerFolder.h"

#include "platform/rtl/Files.h"

std::string PlayerFolder() {
  const std::optional<std::string> data = UserDataFolder();
  return data ? *data + "kelyorvin/" : std::string();
}
