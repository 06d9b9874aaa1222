// The game in every language of po/LINGUAS: its windows made as the program makes them, every text
// measured with the game's own font engine against its place, and every translation drawn without
// a missing glyph. The catalogues are the ones the build compiled beside the game folder, where the
// program finds them. At 2x and 3x
// the backend enlarges each window whole, pixel by pixel, so what fits at 1x fits at every scale.

#include "GameFixture.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/FontEngine.h"
#include "platform/rtl/SplitText.h"
#include "platform/rtl/Translation.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawText.h"
#include "platform/ui/Hint.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"
#include "shaped/TextExtRgn.h"
#include "shell/GameHelp.h"
#include "shell/GamePlay.h"
#include "shell/MainLayout.h"
#include "shell/Services.h"
#include "shell/TurnCounterPanel.h"

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

extern "C" int _nl_msg_cat_cntr; // glibc's count of loaded catalogues: raising it drops cached lookups

namespace {

std::vector<std::string> Languages() {
  std::ifstream in(std::string(KY_TEST_PO_DIR) + "LINGUAS");
  std::vector<std::string> languages;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') languages.push_back(line);
  return languages;
}

// The game's texts in one language for as long as it lives: the language chosen as a player chooses
// it, and the catalogues found as the program finds them, from the game folder.
class TLanguage {
public:
  explicit TLanguage(const std::string& language) {
    // LANGUAGE is honoured under any locale but plain C; C.UTF-8 is built into glibc.
    Set("LC_ALL", "C.UTF-8");
    Set("LANGUAGE", language);
    UseGameLanguage(BundledGame());
    ++_nl_msg_cat_cntr;
  }
  ~TLanguage() {
    for (const auto& [name, value] : FSaved)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    std::setlocale(LC_MESSAGES, "C");
    ++_nl_msg_cat_cntr;
  }

private:
  void Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

int TextWidth(const TLogFont& font, const std::string& caption) {
  return GetTextExtent(font, StripAccelerator(caption).Text).Width;
}

// What does not fit, one line each, named by language and text.
class TFitReport {
public:
  explicit TFitReport(std::string language) : FLanguage(std::move(language)) {}
  void Within(const std::string& where, const std::string& text, int width, int room) {
    if (width > room)
      Lines.push_back(FLanguage + ": " + where + " \"" + text + "\" is " + std::to_string(width) +
                      " px wide, its place " + std::to_string(room) + " px");
  }
  void Fail(const std::string& what) { Lines.push_back(FLanguage + ": " + what); }
  std::vector<std::string> Lines;

private:
  std::string FLanguage;
};

// The captions of a row of buttons: each within its button, each with an underlined character, and
// no two with the same one, so that Alt and the character answer one button.
void CheckButtonRow(TFitReport& report, const std::vector<THSSkinBtn*>& row) {
  std::set<char32_t> keys;
  for (THSSkinBtn* button : row) {
    const std::string& caption = button->Caption();
    report.Within("the caption", caption, TextWidth(button->Font().LogFont(), caption),
                  button->Width() - 2 * CaptionInset);
    const TAccelText accel = StripAccelerator(caption);
    if (!accel.Underline) {
      report.Fail("the caption \"" + caption + "\" underlines no character");
      continue;
    }
    const std::u32string underlined = DecodeText(accel.Text.substr(*accel.Underline)).substr(0, 1);
    const char32_t key = underlined[0] < 0x80
                             ? static_cast<char32_t>(std::tolower(static_cast<int>(underlined[0])))
                             : underlined[0];
    if (!keys.insert(key).second)
      report.Fail("the caption \"" + caption + "\" underlines a character another has");
  }
}

void CheckLabel(TFitReport& report, const TLabel& label) {
  report.Within("the label", label.DisplayText(), TextWidth(label.Font().LogFont(), label.Caption()),
                label.Width());
}

void CheckAbout(TFitReport& report, TAboutForm& about) {
  CheckButtonRow(report, {about.CloseHSSkinBtn});
  for (const TLabel* label : {about.Label1, about.Label2, about.Label6, about.MailLabel, about.Label7,
                              about.SiteLabel, about.Label4})
    CheckLabel(report, *label);
  // The rows of texts: each text ends before the next begins, and the last before the Close button.
  const auto textRight = [](const TLabel& label) {
    return label.Left() + GetTextExtent(label.Font().LogFont(), label.DisplayText()).Width;
  };
  report.Within("the row after", about.Label6->DisplayText(), textRight(*about.Label6),
                about.MailLabel->Left());
  report.Within("the row after", about.Label7->DisplayText(), textRight(*about.Label7),
                about.SiteLabel->Left());
  report.Within("the row after", about.SiteLabel->DisplayText(), textRight(*about.SiteLabel),
                about.Label4->Left());
  report.Within("the row ending", about.Label4->DisplayText(), textRight(*about.Label4),
                about.CloseHSSkinBtn->Left());
  // The memo shows every line of its text: none runs below its box.
  const TMemo& memo = *about.Memo1;
  const int lines = static_cast<int>(memo.DisplayLines().size());
  const int height = TMemo::TextInset - 1 + lines * GetTextMetrics(memo.Font().LogFont()).Height;
  report.Within("the How to play text's height of", std::to_string(lines) + " lines", height,
                memo.ClientHeight() - 2);
}

// The counter in every state it can show: no turns, one, and ten thousand less one, every note (the hints,
// the game's own solving, par and the fewest turns' par, alone and together), the clock from 0:00 to
// the longest time it can show. Each text is shown whole, within the bevel, and no two touch.
void CheckCounter(TFitReport& report, TMainForm& main, THeadlessBackend& desktop) {
  TTurnCounterPanel& panel = MakeComponent<TTurnCounterPanel>(&main);
  panel.SetParent(&main);
  panel.SetBounds(CounterPanelLeft, ButtonTop, CounterPanelWidth, ButtonHeight);
  panel.Reset();
  const TRect inside{1, 1, panel.Width() - 1, panel.Height() - 1};
  std::vector<std::string> notes;
  for (const auto& [hints, byGame] : {std::pair{0, false}, {1, false}, {99, false}, {0, true}})
    for (const std::optional<std::pair<int, bool>>& par :
         {std::optional<std::pair<int, bool>>{}, std::optional{std::pair{9999, false}},
          std::optional{std::pair{9999, true}}})
      notes.push_back(TGameHelp::NoteText(hints, byGame, par));
  for (int turns : {0, 1, 9999}) {
    panel.SetTurns(turns);
    for (const std::string& note : notes) {
      panel.SetNote(note);
      for (uint32_t seconds : {0u, 89u, 3600u * 99 + 3599, 4294967u}) {
        // The clock shows the time it stopped at.
        panel.StartClock();
        desktop.AdvanceClock(seconds * 1000);
        panel.StopClock();
        const TCounterLayout layout = panel.Layout();
        const std::string state = panel.TurnsText() + " | " + panel.TimeText();
        if (layout.Texts.size() < 2) report.Fail("the counter shows too little of \"" + state + "\"");
        std::string shown;
        for (std::size_t i = 0; i < layout.Texts.size(); ++i) {
          const TCounterText& text = layout.Texts[i];
          shown += text.Text;
          if (text.Text.ends_with("\u2026")) report.Fail("the counter cuts \"" + state + "\"");
          if (!(text.Place.Intersected(inside) == text.Place))
            report.Fail("the counter's \"" + text.Text + "\" leaves the bevel in \"" + state + "\"");
          for (std::size_t j = 0; j < i; ++j)
            if (!text.Place.Intersected(layout.Texts[j].Place).IsEmpty())
              report.Fail("the counter draws \"" + text.Text + "\" over \"" + layout.Texts[j].Text + "\"");
        }
        if (layout.Height < 8) report.Fail("the counter's face is too small in \"" + state + "\"");
      }
    }
  }
  panel.Free();
}

// The list of keys that resting on the counter shows, measured as the hint window lays it out: no
// larger than the game's own window, so that wherever the game fits, at any scale, the list does.
void CheckKeyList(TFitReport& report, TMainForm& main) {
  const TLogFont font = EnableHints().Window().Font().LogFont();
  int height = 4;
  for (const std::string& line : SplitText(main.GamePlay().CounterPanel().Hint(), "\n")) {
    const TSize size = GetTextExtent(font, line);
    report.Within("the list of keys' line", line, size.Width + 8, DesignClientSize.Width);
    height += size.Height;
  }
  report.Within("the list of keys' height of", main.GamePlay().CounterPanel().Hint().substr(0, 20), height,
                DesignClientSize.Height);
}

void CheckBoxes(TFitReport& report) {
  for (UINT buttons : {MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL}) {
    TMessageBoxForm& box = MakeComponent<TMessageBoxForm>(
        Application, _("Info"), _("Sorry, you have no installed skins for this puzzle."),
        buttons | MB_ICONINFORMATION);
    for (int i = 0; i < box.ButtonCount(); ++i)
      report.Within("the box button", box.Buttons(i).Caption(),
                    TextWidth(box.Buttons(i).Font().LogFont(), box.Buttons(i).Caption()),
                    box.Buttons(i).Width() - 8);
    report.Within("the box", box.Text(), box.Width(), Screen->Width());
    box.Free();
  }
}

void CheckOpenDialog(TFitReport& report) {
  TOpenDialogSettings settings;
  settings.Folder = BundledGame();
  settings.FilterDescription = _("Kel Yorvin puzzles");
  settings.Title = N_("Open");
  TOpenDialogForm& dialog = MakeComponent<TOpenDialogForm>(Application, settings);
  for (const TLabel* label : {&dialog.NameLabel(), &dialog.TypeLabel()})
    CheckLabel(report, *label);
  for (const TButton* button : {&dialog.UpButton(), &dialog.OpenButton(), &dialog.CancelButton()})
    report.Within("the dialog button", button->Caption(),
                  TextWidth(button->Font().LogFont(), button->Caption()), button->Width() - 8);
  dialog.Free();
}

// The congratulation window takes the main window's place, at least the main window's smallest size.
void CheckCongratulation(TFitReport& report, TMsgForm& msg) {
  for (const TTextExtRgn* text : {msg.TextExtRgn1, msg.TextExtRgn2})
    report.Within("the congratulation", text->Text(), GetTextExtent(text->OutlineFont(), text->Text()).Width,
                  MinimumWindowSize.Width);
}

std::vector<std::string> Translations(const std::string& language) {
  // msgstr lines of the catalogue, joined across their continuation lines; the header left out.
  std::ifstream in(std::string(KY_TEST_PO_DIR) + language + ".po");
  std::vector<std::string> texts;
  bool inString = false;
  for (std::string line; std::getline(in, line);) {
    const bool starts = line.rfind("msgstr", 0) == 0;
    if (starts) texts.emplace_back();
    if (starts || (inString && !line.empty() && line[0] == '"')) {
      inString = true;
      const std::size_t open = line.find('"'), close = line.rfind('"');
      std::string piece = line.substr(open + 1, close - open - 1);
      for (std::size_t at; (at = piece.find("\\n")) != std::string::npos;)
        piece.replace(at, 2, "\n");
      for (std::size_t at; (at = piece.find("\\\"")) != std::string::npos;)
        piece.replace(at, 2, "\"");
      texts.back() += piece;
    } else {
      inString = false;
    }
  }
  if (!texts.empty()) texts.erase(texts.begin());
  return texts;
}

bool HasInk(const TBitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.GetPixel(x, y) != clWhite) return true;
  return false;
}

} // namespace

TEST_F(GameTest, EveryTranslatedTextFitsWhereItStands) {
  std::vector<std::string> failures;
  std::vector<std::string> languages = Languages();
  ASSERT_GE(languages.size(), 14u);
  // English first: the places measured are the ones the English texts were laid out for.
  languages.insert(languages.begin(), "en");
  for (const std::string& language : languages) {
    TLanguage chosen(language);
    if (language != "en") {
      ASSERT_NE(std::string(_("Congratulation!")), "Congratulation!") << language << " has no catalogue";
    }
    StartGame();
    TFitReport report(language);
    CheckButtonRow(report, {Main->OpenHSSkinBtn, Main->TangleHSSkinBtn, Main->ShowHSSkinBtn,
                            Main->SkinHSSkinBtn, Main->HelpHSSkinBtn});
    CheckAbout(report, *static_cast<TAboutForm*>(Main->AboutForm()));
    CheckCounter(report, *Main, *Desktop);
    CheckKeyList(report, *Main);
    CheckBoxes(report);
    CheckOpenDialog(report);
    CheckCongratulation(report, *static_cast<TMsgForm*>(Main->MsgForm()));
    failures.insert(failures.end(), report.Lines.begin(), report.Lines.end());
    Session.reset();
    SetAudioService(nullptr);
  }
  std::ostringstream text;
  for (const std::string& line : failures)
    text << line << '\n';
  EXPECT_TRUE(failures.empty()) << text.str();
}

// Each text of each catalogue in the faces the game draws with: no character without a glyph in the
// face or in a fallback face that fontconfig finds, and ink where the text is drawn.
TEST(Translations, EveryTranslationIsDrawnWithoutAMissingGlyph) {
  TLogFont serif;
  serif.FaceName = "Times New Roman";
  serif.Weight = FW_BOLD;
  serif.Height = -24;
  TLogFont sans;
  sans.FaceName = "MS Sans Serif";
  sans.Height = -13;
  std::vector<std::string> missing;
  for (const std::string& language : Languages())
    for (const std::string& text : Translations(language))
      for (const TLogFont& font : {serif, sans})
        for (const std::string& line : SplitText(text, "\n")) {
          const TTextLayout layout(font, line);
          if (layout.MissingGlyphs() > 0)
            missing.push_back(language + " in " + font.FaceName + ": \"" + line + "\"");
          if (line.find_first_not_of(' ') == std::string::npos) continue;
          TBitmap bitmap(layout.Width() + 2, layout.Metric().Height, TPixelFormat::pf32bit);
          TCanvas canvas(bitmap);
          canvas.FillRect({0, 0, bitmap.Width(), bitmap.Height()}, clWhite);
          canvas.SetFont(font);
          canvas.SetBkMode(TBkMode::Transparent);
          canvas.TextOut(0, 0, line);
          if (!HasInk(bitmap))
            missing.push_back(language + " in " + font.FaceName + " draws nothing: \"" + line + "\"");
        }
  std::ostringstream text;
  for (const std::string& line : missing)
    text << line << '\n';
  EXPECT_TRUE(missing.empty()) << text.str();
}
