#pragma once
// A turn of one circle, as the history, the hints, the commands and the solver's plans all spell it,
// and the one place where a direction becomes a table index and back.

#include <cstdint>

// The turn direction, as the file's tables and the mouse buttons number it.
enum class TTurnDirection : uint8_t {
  Clockwise = 0,     // right mouse button
  Anticlockwise = 1, // left mouse button
};

// The index of a direction in a circle's pair of turn tables: 0 clockwise, 1 anticlockwise.
constexpr int DirectionIndex(TTurnDirection direction) {
  return static_cast<int>(direction);
}
// The direction of table index 0 or 1; any other index is anticlockwise.
constexpr TTurnDirection DirectionAt(int index) {
  return index == 0 ? TTurnDirection::Clockwise : TTurnDirection::Anticlockwise;
}
constexpr TTurnDirection Opposite(TTurnDirection direction) {
  return direction == TTurnDirection::Clockwise ? TTurnDirection::Anticlockwise : TTurnDirection::Clockwise;
}

// Two bytes, so that a solver's long plans stay small.
struct TTurn {
  uint8_t Circle = 0; // 1..8
  TTurnDirection Direction = TTurnDirection::Clockwise;

  constexpr TTurn() = default;
  constexpr TTurn(int circle, TTurnDirection direction)
      : Circle(static_cast<uint8_t>(circle)), Direction(direction) {}
  // A turn as tables and plans number it: direction index 0 clockwise, 1 anticlockwise.
  constexpr TTurn(int circle, int directionIndex) : TTurn(circle, DirectionAt(directionIndex)) {}

  // The turn that takes this one back.
  constexpr TTurn Reversed() const { return {Circle, Opposite(Direction)}; }
  bool operator==(const TTurn&) const = default;
};
