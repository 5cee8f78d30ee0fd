/*
 * Packs pieces into one flat input and splits it again, as views into that input.
 */
#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "tests/host/fuzz/targets.h"

std::vector<ByteSpan> SplitPieces(ByteSpan Input) {
  std::vector<ByteSpan> Pieces;
  for (ByteReader Reader(Input); !Reader.AtEnd();) {
    const UINTN Length = Reader.U16();
    // A length past the end is cut: 500 with 10 bytes left gives 10.
    Pieces.push_back(Reader.Bytes(std::min(Length, Reader.Remaining())));
  }
  return Pieces;
}

rig::Bytes JoinPieces(const std::vector<rig::Bytes>& Pieces) {
  ByteWriter Input;
  for (const rig::Bytes& Piece : Pieces)
    Input.U16(Piece.size()).Bytes(Piece);
  return Input.Take();
}
