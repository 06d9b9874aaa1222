// kytool info FILE.KYP: the loaded puzzle as JSON, turn tables as the game plays them.

#include "puzzle/kyPuzzle.h"
#include "tools/Command.h"
#include "tools/Json.h"

namespace {

// Declared ahead so that Info can name it before its body.
int RunInfo(const TArguments& arguments, std::ostream& out);

const TCommand Info{"info", "FILE.KYP", "prints a puzzle file as JSON, with its turn tables unscrambled",
                    RunInfo};
const TCommandRegistrar Registrar{Info};

int RunInfo(const TArguments& arguments, std::ostream& out) {
  // Exactly one argument: the file.
  if (arguments.size() != 1) throw EUsage(Info);
  TPuzzle puzzle;
  puzzle.LoadFromFile(arguments[0]);
  const TBase& base = puzzle.Base();
  const TFrame& frame = puzzle.PuzzleFrame();

  TJsonWriter json(out);
  json.BeginObject();
  json.Key("edition").Value(puzzle.Edition());
  json.Key("version").Value(puzzle.Version());
  json.Key("playable").Value(puzzle.Playable());
  json.Key("base").BeginObject();
  json.Key("number").Value(base.BaseNumber);
  json.Key("turnsPerRevolution").Value(base.TurnsPerRevolution);
  json.Key("spare").Value(base.Spare);
  json.Key("slotCount").Value(base.SlotCount);
  json.EndObject();
  json.Key("positionCount").Value(frame.PositionCount());
  json.Key("circleCount").Value(frame.CircleCount());
  // The mask is printed as the puzzle reports it, beside the tables that follow.
  json.Key("mask").Value(puzzle.TableMask());
  json.Key("circles").BeginArray();
  // Circles are numbered from 1 through CircleCount inclusive, both here and for the turn tables.
  for (int c = 1; c <= frame.CircleCount(); ++c) {
    const TCircle& circle = frame.Circle(c);
    json.BeginObject();
    json.Key("u").Value(circle.LatticeU);
    json.Key("v").Value(circle.LatticeV);
    json.Key("spare").Value(circle.Spare);
    json.Key("slots").NumberArray(circle.Slots);
    json.EndObject();
  }
  json.EndArray();
  json.Key("turnTables").BeginArray();
  // Each circle gives a pair of tables, clockwise first and then anticlockwise, so
  // turnTables[c-1][0] is circle c clockwise.
  for (int c = 1; c <= frame.CircleCount(); ++c) {
    json.BeginArray();
    json.NumberArray(frame.TurnTable(c, TTurnDirection::Clockwise));
    json.NumberArray(frame.TurnTable(c, TTurnDirection::Anticlockwise));
    json.EndArray();
  }
  json.EndArray();
  // Once the writer leaves scope, its destructor adds the final line feed after this closing
  // brace.
  json.Key("initialColors").NumberArray(puzzle.InitialColors());
  json.EndObject();
  return 0;
}

} // namespace
