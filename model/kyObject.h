#pragma once
// The root of the puzzle model and of the skin: an object that reads itself from a file of bytes or
// from a text file. The two loaders open the file, hand it to the matching read operation and close
// it again; errors of either propagate to the caller unchanged.

#include <string>

class TByteFile;
class TTextFile;

class TkyObject {
public:
  virtual ~TkyObject() = default;

  // The file is looked up ignoring letter case when its exact name does not exist, so data made on
  // systems that ignore case still loads.
  void LoadFromFile(const std::string& fileName);
  void LoadFromTextFile(const std::string& fileName);

  virtual void ReadText(TTextFile& file) {}
  virtual void ReadData(TByteFile& file) {}

protected:
  TkyObject() = default;
  TkyObject(const TkyObject&) = default;
  TkyObject& operator=(const TkyObject&) = default;
};
