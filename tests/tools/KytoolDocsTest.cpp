// The makers' documents show what the tool does: every example design in docs/ builds, every kytool
// transcript there prints what it shows, and the figures quoted beside the examples are the tool's.

#include "platform/rtl/SplitText.h"
#include "support/Environment.h"
#include "support/TempDir.h"
#include "tools/JsonReader.h"
#include "tools/RunTool.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string Docs = KY_DOCS_FOLDER;

// The blocks of a document indented as code (four blanks or more, a list's eight), each without its
// indent and with the blank lines inside it kept.
std::vector<std::vector<std::string>> CodeBlocks(const std::string& text) {
  std::vector<std::vector<std::string>> blocks;
  std::vector<std::string> block;
  std::size_t indent = 0;
  bool inFence = false;
  auto close = [&] {
    while (!block.empty() && block.back().empty())
      block.pop_back();
    if (!block.empty()) blocks.push_back(block);
    block.clear();
  };
  for (const std::string& line : SplitText(text, "\n")) {
    if (line.starts_with("```")) inFence = !inFence;
    const std::size_t blanks = line.find_first_not_of(' ');
    if (inFence) continue;
    if (blanks == std::string::npos) {
      if (!block.empty()) block.emplace_back();
    } else if (blanks >= 4 && (block.empty() ? true : blanks >= indent)) {
      if (block.empty()) indent = blanks;
      block.push_back(line.substr(indent));
    } else {
      close();
    }
  }
  close();
  return blocks;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
}

bool IsDesign(const std::vector<std::string>& block) {
  return HasLineStarting(block, "base =") && HasLineStarting(block, "puzzle =");
}

// The file a design is saved as: its name in small letters, as the documents' transcripts call it.
std::string DesignFileName(const std::vector<std::string>& design) {
  for (const std::string& line : design)
    if (line.starts_with("name =")) {
      std::string name = line.substr(line.find_first_not_of(' ', 6));
      name = name.substr(0, name.find(' '));
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      return name + ".txt";
    }
  return "";
}

struct TTranscriptStep {
  std::vector<std::string> Arguments;
  std::string Output;
};

// "$ kytool ARGUMENTS" lines and the lines each prints, up to the next "$".
std::vector<TTranscriptStep> Transcript(const std::vector<std::string>& block) {
  std::vector<TTranscriptStep> steps;
  for (const std::string& line : block) {
    if (line.starts_with("$ kytool ")) {
      std::istringstream words(line.substr(9));
      steps.emplace_back();
      for (std::string word; words >> word;)
        steps.back().Arguments.push_back(word);
    } else if (!steps.empty()) {
      steps.back().Output += line + "\n";
    }
  }
  return steps;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A document's examples, played in a folder of their own with a player's folder of their own. The
// documents show the player's folder as the usual one of a user "me".
class TDocument {
public:
  explicit TDocument(const std::string& name) : FText(ReadText(Docs + name)) {
    FEnvironment.Set("XDG_DATA_HOME", (FData.Folder() + "share").c_str());
    for (const std::vector<std::string>& block : CodeBlocks(FText))
      if (IsDesign(block)) FDir.Write(DesignFileName(block), Joined(block));
  }

  const std::string& Text() const { return FText; }
  std::string Folder() const { return FDir.Folder(); }

  std::vector<std::vector<std::string>> Designs() const {
    std::vector<std::vector<std::string>> designs;
    for (const std::vector<std::string>& block : CodeBlocks(FText))
      if (IsDesign(block)) designs.push_back(block);
    return designs;
  }

  // Runs every transcript in order; each command must print what the document shows.
  void PlayTranscripts() const {
    for (const std::vector<std::string>& block : CodeBlocks(FText))
      for (const TTranscriptStep& step : Transcript(block)) {
        std::string command;
        for (const std::string& a : step.Arguments)
          command += " " + a;
        SCOPED_TRACE("kytool" + command);
        const TToolResult result = RunTool(step.Arguments, FDir.Folder());
        EXPECT_EQ(Replaced(result.Both(), FData.Folder() + "share/", "/home/me/.local/share/"), step.Output);
      }
  }

  // The JSON a command prints in the document's folder.
  TJsonValue Json(const std::vector<std::string>& arguments) const {
    const TToolResult result = RunTool(arguments, FDir.Folder());
    EXPECT_EQ(result.Status, 0) << result.Both();
    return ParseJson(result.Out);
  }

private:
  std::string FText;
  TTempDir FDir, FData;
  TEnvironment FEnvironment;
};

// "2,577" as the documents write numbers of more than three digits.
std::string WithCommas(int64_t value) {
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

// The text with every run of blanks and line breaks made one blank, as a reader sees it.
std::string Flowing(const std::string& text) {
  std::string flowing;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c)))
      flowing += c;
    else if (!flowing.empty() && flowing.back() != ' ')
      flowing += ' ';
  return flowing;
}

std::string Figure(const TJsonValue& value) {
  std::ostringstream out;
  out << value.Number;
  return out.str();
}

TEST(KytoolDocs, EveryExampleDesignBuildsAndEveryTranscriptPrintsWhatItShows) {
  int designs = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(Docs)) {
    if (entry.path().extension() != ".md") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const TDocument document(entry.path().filename().string());
    for (const std::vector<std::string>& design : document.Designs()) {
      ++designs;
      const TToolResult built =
          RunTool({"design", DesignFileName(design), "built-" + DesignFileName(design)}, document.Folder());
      EXPECT_EQ(built.Status, 0) << DesignFileName(design) << ": " << built.Both();
    }
    document.PlayTranscripts();
  }
  EXPECT_GE(designs, 2); // the full example and the touching rings
}

// The figures the design format quotes beside its examples.
TEST(KytoolDocs, TheDesignFormatQuotesTheToolsFigures) {
  const TDocument document("design-format.md");
  ASSERT_EQ(RunTool({"design", "clover.txt", "out"}, document.Folder()).Status, 0);
  ASSERT_EQ(RunTool({"design", "touching.txt", "touching"}, document.Folder()).Status, 0);
  const TJsonValue leaves = document.Json({"analyze", "out/Puzzles/01-Clover-Leaves.KYP"});
  const TJsonValue petals = document.Json({"analyze", "out/Puzzles/02-Clover-Petals.KYP"});
  const TJsonValue opposites = document.Json({"analyze", "touching/Puzzles/Touching-Opposites.KYP"});
  const TJsonValue glass = document.Json({"skin", "out/Skins/Glass.20", "--slots", "18"});
  const TJsonValue wood = document.Json({"skin", "out/Skins/Wood.20", "--slots", "18"});
  const auto bytes =
      static_cast<int64_t>(fs::file_size(document.Folder() + "out/Puzzles/01-Clover-Leaves.KYP"));
  const std::vector<std::string> quoted = {
      "Leaves has " + leaves["colorStates"].String + " colour states, Petals " + petals["colorStates"].String,
      "finds all " + std::to_string(opposites["reachableColorStates"].Int()) +
          " colour states of Opposites " + "reachable and God's number " +
          std::to_string(opposites["godsNumber"].Int()) + ", so its difficulty is " +
          Figure(opposites["difficulty"]),
      "(" + std::to_string(leaves["positions"].Int()) + " positions, " + WithCommas(bytes) + " bytes each)",
      "`out/Skins/Glass.20/` (" + std::to_string(glass["frameCount"].Int()) +
          " frames, ascending frames turn " + (glass["frameDirection"].Int() ? "anticlockwise" : "clockwise"),
      "`out/Skins/Wood.20/` (" + std::to_string(wood["frameCount"].Int()) + " frames, " +
          (wood["frameDirection"].Int() ? "anticlockwise" : "clockwise"),
  };
  EXPECT_EQ(leaves["godsNumber"].Kind, TJsonValue::TKind::Null);
  const std::string text = Flowing(document.Text());
  for (const std::string& figure : quoted)
    EXPECT_NE(text.find(figure), std::string::npos) << "not in the document: " << figure;
}

// The skin folder's example description is the one kytool design writes for the full example's Wood.
TEST(KytoolDocs, TheSkinFolderShowsTheDescriptionTheToolWrites) {
  const TDocument format("design-format.md");
  ASSERT_EQ(RunTool({"design", "clover.txt", "out"}, format.Folder()).Status, 0);
  const std::string written =
      Replaced(ReadText(format.Folder() + "out/Skins/Wood.20/Skin.txt"), "\r\n", "\n");
  const TDocument skinFolder("skin-folder.md");
  std::string shown;
  for (const std::vector<std::string>& block : CodeBlocks(skinFolder.Text()))
    if (block.front().starts_with("1  version")) shown = Joined(block);
  EXPECT_EQ(shown, written);
}

} // namespace
