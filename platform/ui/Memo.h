#pragma once
// TMemo: lines of text shown in a sunken box, wrapped at the box's width. The text is read-only: the
// memo never takes the keyboard focus, so neither Tab nor Enter ever reach it, and the keys go on to
// its form. Text that does not fit below is cut off.

#include "platform/ui/CustomControl.h"

#include <string>
#include <vector>

class TMemo : public TCustomControl {
public:
  explicit TMemo(TComponent* owner);

  const std::vector<std::string>& Lines() const { return FLines; }
  void SetLines(std::vector<std::string> lines);
  void Add(const std::string& line);
  void Clear() { SetLines({}); }
  // The lines joined by "\r\n"; setting it splits at "\n" (a "\r" before it is dropped).
  std::string Text() const;
  void SetText(const std::string& text);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool wrap);

  // The lines as they are drawn at the current width and font.
  std::vector<std::string> DisplayLines() const;
  // Where the text starts inside the box: the sunken edge and a small margin.
  static constexpr int TextInset = 4;

protected:
  void Paint() override;
  void FontChanged() override { Invalidate(); }

private:
  std::vector<std::string> FLines;
  bool FWordWrap = true;
};
