/*
 * Opens the named file, resolved through ResolveFileName, as bytes or as text and passes it to the
 * matching virtual read.
 */
#include "model/kyObject.h"

#include "platform/rtl/ByteFile.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/TextFile.h"

void TkyObject::LoadFromFile(const std::string& fileName) {
  TByteFile file(ResolveFileName(fileName));
  ReadData(file);
}

void TkyObject::LoadFromTextFile(const std::string& fileName) {
  TTextFile file(ResolveFileName(fileName));
  ReadText(file);
}
