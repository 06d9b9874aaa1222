/*
 * Reads a circle's two signed lattice bytes, a spare byte, then Slots.Count slot bytes, in that
 * order.
 */
#include "puzzle/kyCircle.h"

#include "platform/rtl/ByteFile.h"

void TCircle::ReadData(TByteFile& file) {
  LatticeU = file.ReadSignedByte();
  LatticeV = file.ReadSignedByte();
  Spare = file.ReadByte();
  file.Read(Slots.Data(), Slots.Count);
}
