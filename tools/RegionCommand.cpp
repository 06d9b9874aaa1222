// kytool region [--window W,H] [--client X,Y,W,H] [--tool-window] [--text
// NAME:FONT:HEIGHT:BOLD:ANGLE:TEXT]...
//               [--macro NAME:STRING]... STRING
// Builds STRING as the outline of a form on the headless desktop, with the named regions given, and
// prints the region's rectangles in band order, one "left,top,right,bottom" a line, or "none".

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/SplitText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "shaped/FormRgn.h"
#include "tools/Command.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <ostream>

namespace {

int RunRegion(const TArguments& arguments, std::ostream& out);

const TCommand Region{
    "region",
    "[--window W,H] [--client X,Y,W,H] [--tool-window] [--text NAME:FONT:HEIGHT:BOLD:ANGLE:TEXT]... "
    "[--macro NAME:STRING]... STRING",
    "builds a region string on a form of that size and prints the region's rectangles", RunRegion};
const TCommandRegistrar Registrar{Region};

// Every window has a backing picture of its size: keep it to what a screen holds.
constexpr int MaxWindowSize = 8192;

// A named region to make on the form, in the order given.
struct TNamedRegion {
  bool IsText = false;
  std::string Name;
  std::string Font;
  int Height = 0;
  bool Bold = false;
  int Angle = 0;
  std::string Text; // the text, or the macro's region string
};

struct TRegionJob {
  TSize Window{800, 600};
  std::optional<TRect> Client; // the window's own coordinates; the whole window when absent
  bool ToolWindow = false;
  std::vector<TNamedRegion> Named;
  std::string Text;
};

// The two characters backslash and n stand for a line break of the region language, and so does a
// line feed, so the lines kytool render prints can be given as they are.
std::string WithLineBreaks(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      result += "\r\n";
      ++i;
    } else if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
      result += "\r\n";
    } else {
      result += text[i];
    }
  }
  return result;
}

// The first count - 1 fields up to each separator; the last field takes the rest, separators and all.
std::vector<std::string> Fields(const std::string& text, char separator, size_t count) {
  std::vector<std::string> fields = SplitText(text, std::string(1, separator), count);
  if (fields.size() < count) throw EUsage(Region);
  return fields;
}

std::vector<int> Numbers(const std::string& text, size_t count, int min, int max) {
  std::vector<int> numbers;
  for (const std::string& field : Fields(text, ',', count))
    numbers.push_back(ParseNumberArgument(Region, field, min, max));
  return numbers;
}

TRegionJob ParseJob(const TArguments& arguments) {
  TRegionJob job;
  bool haveText = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--window" && hasValue) {
      const std::vector<int> size = Numbers(arguments[++i], 2, 1, MaxWindowSize);
      job.Window = {size[0], size[1]};
    } else if (argument == "--client" && hasValue) {
      const std::vector<int> client = Numbers(arguments[++i], 4, 0, MaxWindowSize);
      job.Client = Bounds(client[0], client[1], client[2], client[3]);
    } else if (argument == "--tool-window") {
      job.ToolWindow = true;
    } else if (argument == "--text" && hasValue) {
      const std::vector<std::string> f = Fields(arguments[++i], ':', 6);
      job.Named.push_back({true, f[0], f[1], ParseNumberArgument(Region, f[2], -10000, 10000),
                           ParseNumberArgument(Region, f[3], 0, 1) == 1,
                           ParseNumberArgument(Region, f[4], -36000, 36000), f[5]});
    } else if (argument == "--macro" && hasValue) {
      const std::vector<std::string> f = Fields(arguments[++i], ':', 2);
      job.Named.push_back({false, f[0], "", 0, false, 0, WithLineBreaks(f[1])});
    } else if (argument.rfind("--", 0) != 0 && !haveText) {
      job.Text = WithLineBreaks(argument);
      haveText = true;
    } else {
      throw EUsage(Region);
    }
  }
  if (!haveText ||
      (job.Client && (job.Client->Right > job.Window.Width || job.Client->Bottom > job.Window.Height)))
    throw EUsage(Region);
  return job;
}

void MakeNamedRegion(TForm& form, const TNamedRegion& named) {
  if (named.IsText) {
    auto& text = MakeComponent<TTextExtRgn>(&form);
    text.SetName(named.Name);
    text.Font().SetName(named.Font);
    text.Font().SetHeight(named.Height);
    text.Font().SetStyle(named.Bold ? fsBold : 0);
    text.SetAngle(named.Angle);
    text.SetText(named.Text);
  } else {
    auto& macro = MakeComponent<TMacrosExtRgn>(&form);
    macro.SetName(named.Name);
    macro.SetRegion(named.Text);
  }
}

int RunRegion(const TArguments& arguments, std::ostream& out) {
  const TRegionJob job = ParseJob(arguments);
  TUiSession session(std::make_unique<THeadlessBackend>(
      TSize{std::max(job.Window.Width, 1024), std::max(job.Window.Height, 768)}));
  // A "T" line naming no region is told on standard error, and the string is built on.
  SetRegionMessageProc([](const std::string& text) { std::cerr << text << '\n'; });

  TForm& form = Application->CreateForm<TForm>();
  form.SetBorderStyle(job.ToolWindow ? TFormBorderStyle::bsToolWindow : TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, job.Window.Width, job.Window.Height);
  if (job.Client) {
    const TRect& c = *job.Client;
    SetWindowInsets(form.Handle(), {c.Left, c.Top, job.Window.Width - c.Right, job.Window.Height - c.Bottom});
  }

  // Built as a form description is loaded: the string is read once every named region exists.
  form.BeginLoad();
  auto& formRegion = MakeComponent<TFormRegion>(&form);
  formRegion.SetName("FormRegion1");
  formRegion.SetRegion(job.Text);
  for (const TNamedRegion& named : job.Named)
    MakeNamedRegion(form, named);
  form.EndLoad();

  const std::vector<TRect> rects =
      formRegion.RegionHandle() ? formRegion.RegionHandle()->Rects() : std::vector<TRect>{};
  if (rects.empty()) out << "none\n";
  for (const TRect& r : rects)
    out << r.Left << ',' << r.Top << ',' << r.Right << ',' << r.Bottom << '\n';
  return 0;
}

} // namespace
