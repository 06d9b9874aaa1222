/*
 * Keeps one table of key rows, and both key dispatch and the key list shown to the player come
 * from it. Each row pairs an input kind, a key and modifiers with the command it makes and the
 * words that describe it. KeyDownCommand, AltLetterCommand and KeyPressCommand find the command
 * for a key going down, a typed Alt letter and a typed character. KeyListLines walks the same rows
 * to build the list, one line per run of rows sharing words. Button letters come from the caller,
 * so Letter rows carry no key of their own.
 */
#include "shell/KeyMap.h"

#include "platform/rtl/Translation.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>
#include <iterator>

namespace {

// The highest digit that selects a circle, matching circles 1..8.
constexpr int MaxCircleKey = 8;

constexpr TGameCommand Command(TCommandKind kind) {
  return TGameCommand{kind};
}
constexpr TGameCommand Turn(TTurnDirection direction) {
  return TGameCommand{TCommandKind::Turn, 0, direction};
}

// KeyListLines groups rows by comparing these pointers, not the text, so rows meant to share a
// line must use the same constant.
constexpr const char* ClockwiseWords = N_("turn the selected circle clockwise");
constexpr const char* AnticlockwiseWords = N_("turn it anticlockwise");
constexpr const char* UndoWords = N_("undo the last turn or restart");
constexpr const char* RedoWords = N_("redo the turn or restart you undid");
constexpr const char* StartWords = N_("Start: a new game");
constexpr const char* OpenWords = N_("Open: choose a puzzle");
constexpr const char* ShowWords = N_("while held, the initial order shows");
constexpr const char* HelpWords = N_("Help: the About window");
constexpr const char* PlayHintWords = N_("make the marked turn");

using enum TKeyInput;

// Order matters twice: KeyDownCommand takes the first matching Down row, and the list joins only
// adjacent rows with the same words. Pointer and Digits rows never match a key here; they exist
// for the list, and digits are handled before the table.
const TKeyRow Rows[] = {
    {Digits, 0, 0, Command(TCommandKind::Select), N_("1 to 8"), N_("select that circle")},
    {Down, VK_TAB, 0, Command(TCommandKind::SelectNext), "", N_("select the next circle")},
    {Down, VK_TAB, ssShift, Command(TCommandKind::SelectPrevious), "", N_("select the previous circle")},
    {Down, VK_ESCAPE, 0, Command(TCommandKind::ClearSelection), "", N_("clear the selection")},
    {Down, VK_RIGHT, 0, Turn(TTurnDirection::Clockwise), "", ClockwiseWords},
    {Typed, '.', 0, Turn(TTurnDirection::Clockwise), ".", ClockwiseWords},
    {Pointer, 0, 0, Turn(TTurnDirection::Clockwise), N_("right mouse button"), ClockwiseWords},
    {Down, VK_LEFT, 0, Turn(TTurnDirection::Anticlockwise), "", AnticlockwiseWords},
    {Typed, ',', 0, Turn(TTurnDirection::Anticlockwise), ",", AnticlockwiseWords},
    {Pointer, 0, 0, Turn(TTurnDirection::Anticlockwise), N_("left mouse button"), AnticlockwiseWords},
    {Down, 'Z', ssCtrl, Command(TCommandKind::Undo), "", UndoWords},
    {Down, VK_BACK, 0, Command(TCommandKind::Undo), "", UndoWords},
    {Down, 'Y', ssCtrl, Command(TCommandKind::Redo), "", RedoWords},
    {Down, 'Z', ssCtrl | ssShift, Command(TCommandKind::Redo), "", RedoWords},
    {Down, 'R', ssCtrl, Command(TCommandKind::Restart), "", N_("restart from the colours the scramble left")},
    {Down, 'N', ssCtrl, Command(TCommandKind::Start), "", StartWords},
    {Letter, 0, ssAlt, Command(TCommandKind::Start), "", StartWords},
    {Down, 'O', ssCtrl, Command(TCommandKind::Open), "", OpenWords},
    {Letter, 0, ssAlt, Command(TCommandKind::Open), "", OpenWords},
    {Pointer, 0, 0, Command(TCommandKind::ShowDown), N_("Show button"), ShowWords},
    {Letter, 0, ssAlt, Command(TCommandKind::ShowDown), "", ShowWords},
    {Letter, 0, ssAlt, Command(TCommandKind::Skin), "", N_("Skin: the next skin")},
    {Down, VK_F1, 0, Command(TCommandKind::Help), "", HelpWords},
    {Letter, 0, ssAlt, Command(TCommandKind::Help), "", HelpWords},
    {Down, 'H', 0, Command(TCommandKind::Hint), "", N_("hint: mark the next turn")},
    {Down, VK_RETURN, 0, Command(TCommandKind::PlayHint), "", PlayHintWords},
    {Down, VK_SPACE, 0, Command(TCommandKind::PlayHint), "", PlayHintWords},
    {Down, 'H', ssShift, Command(TCommandKind::SolveAll), "", N_("the game solves; any key stops it")},
    {Down, 'M', 0, Command(TCommandKind::Marks), "", N_("marks on the pieces on or off")},
};

// The name of a key alone, in the player's language.
std::string BareKeyName(WPARAM key) {
  switch (key) {
  case VK_TAB:
    return _("Tab");
  case VK_ESCAPE:
    return _("Esc");
  case VK_BACK:
    return _("Backspace");
  case VK_RETURN:
    return _("Return");
  case VK_SPACE:
    return _("Space");
  case VK_RIGHT:
    return "\u2192";
  case VK_LEFT:
    return "\u2190";
  case VK_F1:
    return "F1";
  default:
    // Any other key code is taken as a character, so 'Z' is named "Z".
    return Utf8Text(static_cast<char32_t>(key));
  }
}

// The first button with this command wins; 0 when no button has it.
char32_t LetterOf(TCommandKind command, const TButtonLetters& letters) {
  const auto found = std::find_if(letters.begin(), letters.end(),
                                  [&](const TButtonLetter& l) { return l.Command == command; });
  return found == letters.end() ? 0 : found->Letter;
}

// How the list names a row's input; empty for a button without a letter.
std::string RowName(const TKeyRow& row, const TButtonLetters& letters) {
  // A Typed row's name is the character itself and stays untranslated; Digits and Pointer names
  // are translated. An empty name drops the row from the list.
  switch (row.Input) {
  case Down:
    return KeyName(row.Key, row.Shift);
  case Letter: {
    const char32_t letter = LetterOf(row.Command.Kind, letters);
    return letter == 0 ? std::string() : KeyName(letter, ssAlt);
  }
  case Typed:
    return row.Name;
  case Digits:
  case Pointer:
    return Translated(row.Name);
  }
  return {};
}

} // namespace

std::span<const TKeyRow> KeyTable() {
  return Rows;
}

TGameCommand KeyDownCommand(TKey key, TShiftState shift, const TButtonLetters& letters) {
  const bool modifiers = (shift & (ssShift | ssAlt | ssCtrl)) != 0;
  // A digit outside 1..8, or any digit with a modifier, falls through to the rows.
  if (!modifiers && key.Digit() >= 1 && key.Digit() <= MaxCircleKey) return TGameCommand::Select(key.Digit());
  // Alt alone consults only the button letters, and only those below 0x80 that a char can carry.
  // Any other Alt key makes no command, and the table is not searched.
  if ((shift & (ssShift | ssAlt | ssCtrl)) == ssAlt) {
    for (const TButtonLetter& letter : letters)
      if (letter.Letter != 0 && letter.Letter < 0x80 && key == TKey::OfChar(static_cast<char>(letter.Letter)))
        return Command(letter.Command);
    return {};
  }
  // Modifiers must match exactly, so Ctrl+Shift+Z finds Redo and never the Ctrl+Z Undo row.
  for (const TKeyRow& row : Rows)
    if (row.Input == Down && TKey(row.Key) == key && row.Shift == (shift & (ssShift | ssAlt | ssCtrl)))
      return row.Command;
  return {};
}

TGameCommand AltLetterCommand(char32_t typed, const TButtonLetters& letters) {
  // Takes only letters from 0x80 up, the ones KeyDownCommand skips; UpperLetter folds case so a
  // lowercase letter finds its button.
  const char32_t letter = UpperLetter(typed);
  if (letter < 0x80) return {};
  for (const TButtonLetter& button : letters)
    if (button.Letter == letter) return Command(button.Command);
  return {};
}

TGameCommand KeyPressCommand(char key) {
  for (const TKeyRow& row : Rows)
    if (row.Input == Typed && row.Key == static_cast<unsigned char>(key)) return row.Command;
  return {};
}

std::string KeyName(WPARAM key, TShiftState shift) {
  std::string name;
  // Modifiers are always named in the order Ctrl, Alt, Shift, e.g. "Ctrl+Shift+Z".
  if (shift & ssCtrl) name += std::string(_("Ctrl")) + "+";
  if (shift & ssAlt) name += std::string(_("Alt")) + "+";
  if (shift & ssShift) name += std::string(_("Shift")) + "+";
  return name + BareKeyName(key);
}

std::vector<std::string> KeyListLines(const TButtonLetters& letters, bool withPointer) {
  std::vector<std::string> lines;
  for (auto row = std::begin(Rows); row != std::end(Rows);) {
    // A run ends at the first row whose words differ. The clockwise run gives "→ or . or right
    // mouse button: turn the selected circle clockwise", nesting "%s or %s" as each name is added.
    const auto runEnd =
        std::find_if(row, std::end(Rows), [&](const TKeyRow& r) { return r.Words != row->Words; });
    std::string names;
    for (; row != runEnd; ++row) {
      // Pointer rows are left out unless asked for.
      const std::string name = row->Input == Pointer && !withPointer ? std::string() : RowName(*row, letters);
      if (name.empty()) continue;
      names = names.empty() ? name : FormatText(_("%s or %s"), {names, name});
    }
    // A run with no names, such as Skin when its button has no letter, gives no line.
    if (!names.empty())
      lines.push_back(FormatText(_("%s: %s"), {names, Translated(std::prev(runEnd)->Words)}));
  }
  return lines;
}

std::string KeyListText(const TButtonLetters& letters) {
  std::string text;
  for (const std::string& line : KeyListLines(letters))
    text += (text.empty() ? "" : "\n") + line;
  return text;
}
