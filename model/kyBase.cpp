/*
 * Fills a base from the four bytes it takes up in a puzzle file.
 */
#include "model/kyBase.h"

#include "platform/rtl/ByteFile.h"

// Reads one byte per field, in the file's order.
void TBase::ReadData(TByteFile& file) {
  BaseNumber = file.ReadByte();
  TurnsPerRevolution = file.ReadByte();
  Spare = file.ReadByte();
  SlotCount = file.ReadByte();
}
