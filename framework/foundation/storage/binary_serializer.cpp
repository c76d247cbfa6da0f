// The serializer's byte-level reads and writes and its object header.
#include "framework/foundation/storage/binary_serializer.h"

#include <limits>

namespace Zelvane {
namespace {

// "ZBS" and the format version.
constexpr std::uint8_t kMark[] = {'Z', 'B', 'S', 1};

}  // namespace

void BinaryWriter::WriteCount(std::size_t count) {
  // The check comes before the cast, which would keep only the low 32 bits: a count of 4294967296
  // would be stored as 0.
  if (count > std::numeric_limits<std::uint32_t>::max())
    throw SerializationException("Too many elements to serialize.");
  WriteUInt32(static_cast<std::uint32_t>(count));
}

void BinaryWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  WriteCount(bytes.size());
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void BinaryWriter::WriteString(std::string_view text) {
  WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::span<const std::uint8_t> BinaryReader::Take(std::size_t size) {
  // Each read in this class goes through here, so position_ never passes the end and Remaining()
  // cannot wrap. Comparing with Remaining() also avoids a sum of position_ and size that could
  // overflow.
  if (size > Remaining()) throw SerializationException("The serialized data ends before the value does.");
  auto part = bytes_.subspan(position_, size);
  position_ += size;
  return part;
}

std::uint8_t BinaryReader::ReadByte() { return Take(1)[0]; }

std::uint64_t BinaryReader::ReadLittleEndian(int size) {
  auto part = Take(static_cast<std::size_t>(size));
  std::uint64_t value = 0;
  // The lowest byte comes first: 2C 01 00 00 gives 0x2C + (1 << 8) = 300. Widening to 64 bits
  // before the shift is needed for shifts up to 56.
  for (int i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(part[static_cast<std::size_t>(i)]) << (8 * i);
  return value;
}

std::size_t BinaryReader::ReadCount() {
  const std::size_t count = ReadUInt32();
  // An element type must therefore write at least one byte; a list of three records that write
  // nothing would be refused.
  if (count > Remaining()) throw SerializationException("A stored count is larger than the data that follows.");
  return count;
}

std::vector<std::uint8_t> BinaryReader::ReadBytes() {
  const std::size_t size = ReadUInt32();
  // Take checks the stored length before the copy below allocates memory for it.
  auto part = Take(size);
  return {part.begin(), part.end()};
}

std::string BinaryReader::ReadString() {
  const std::size_t size = ReadUInt32();
  auto part = Take(size);
  return {reinterpret_cast<const char*>(part.data()), part.size()};
}

void BinarySerializer::WriteHeader(BinaryWriter& writer, const std::string& signature) {
  for (std::uint8_t byte : kMark) writer.WriteByte(byte);
  writer.WriteString(signature);
}

void BinarySerializer::ReadHeader(BinaryReader& reader, const std::string& expectedSignature) {
  // Input that stops inside the mark raises the error from Take instead of this one.
  for (std::uint8_t byte : kMark)
    if (reader.ReadByte() != byte) throw SerializationException("The data is not a serialized object.");
  const std::string signature = reader.ReadString();
  if (signature != expectedSignature)
    throw System::InvalidCastException("The stored object is a " + signature + ", not a " + expectedSignature + ".");
}

}  // namespace Zelvane
