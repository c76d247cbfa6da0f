// The framework's binary object serializer: a closed, length-checked format for the value types the save file
// stores. Every encoded object starts with a format mark and the signature of its type ("i32", "string",
// "list<f64>", "map<string,obj:Name>"), so bytes are only ever read back as the type that wrote them; every count
// and length is checked against the bytes that remain, so damaged or hostile input raises an error instead of
// reading out of bounds or allocating without limit.
//
// Supported: bool, char, the fixed-width integers, float, double, std::string, std::vector<T>, std::map<K, V>,
// and record types that opt in with
//   static constexpr std::string_view kBinaryName = "Name";
//   void WriteBinary(Zelvane::BinaryWriter&) const;
//   static T ReadBinary(Zelvane::BinaryReader&);
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/system/exceptions.h"

namespace Zelvane {

// Raised for bytes that are not a well-formed encoding (truncated, trailing garbage, bad counts).
class SerializationException : public System::SystemException {
public:
  using System::SystemException::SystemException;
  const char* TypeName() const noexcept override { return "SerializationException"; }
};

// The serializer's format selector; binary is the only one.
enum class SerializerFormat { Binary };

class BinaryWriter {
public:
  void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
  void WriteUInt32(std::uint32_t value) { WriteLittleEndian(value, 4); }
  void WriteUInt64(std::uint64_t value) { WriteLittleEndian(value, 8); }
  // A length-prefixed block; raises SerializationException when it is longer than the format allows.
  void WriteBytes(std::span<const std::uint8_t> bytes);
  void WriteString(std::string_view text);
  // A count of elements that follow.
  void WriteCount(std::size_t count);

  const std::vector<std::uint8_t>& Bytes() const noexcept { return bytes_; }
  std::vector<std::uint8_t> TakeBytes() noexcept { return std::move(bytes_); }

private:
  void WriteLittleEndian(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  std::vector<std::uint8_t> bytes_;
};

class BinaryReader {
public:
  explicit BinaryReader(std::span<const std::uint8_t> bytes) noexcept : bytes_(bytes) {}

  std::uint8_t ReadByte();
  std::uint32_t ReadUInt32() { return static_cast<std::uint32_t>(ReadLittleEndian(4)); }
  std::uint64_t ReadUInt64() { return ReadLittleEndian(8); }
  std::vector<std::uint8_t> ReadBytes();
  std::string ReadString();
  // A count of elements, each taking at least one byte: a count larger than the bytes left is rejected.
  std::size_t ReadCount();

  std::size_t Remaining() const noexcept { return bytes_.size() - position_; }

private:
  std::uint64_t ReadLittleEndian(int size);
  std::span<const std::uint8_t> Take(std::size_t size);

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// Per-type encoding: Signature() names the type, Write and Read move its payload.
template <class T>
struct BinaryCodec;

template <class T>
concept BinaryRecord = requires(const T& value, BinaryWriter& writer, BinaryReader& reader) {
  { T::kBinaryName } -> std::convertible_to<std::string_view>;
  value.WriteBinary(writer);
  { T::ReadBinary(reader) } -> std::same_as<T>;
};

template <>
struct BinaryCodec<bool> {
  static std::string Signature() { return "bool"; }
  static void Write(BinaryWriter& writer, bool value) { writer.WriteByte(value ? 1 : 0); }
  static bool Read(BinaryReader& reader) {
    const std::uint8_t byte = reader.ReadByte();
    if (byte > 1) throw SerializationException("A stored boolean is neither 0 nor 1.");
    return byte == 1;
  }
};

template <>
struct BinaryCodec<char> {
  static std::string Signature() { return "char"; }
  static void Write(BinaryWriter& writer, char value) { writer.WriteByte(static_cast<std::uint8_t>(value)); }
  static char Read(BinaryReader& reader) { return static_cast<char>(reader.ReadByte()); }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
struct BinaryCodec<T> {
  static std::string Signature() { return (std::is_signed_v<T> ? "i" : "u") + std::to_string(8 * sizeof(T)); }
  static void Write(BinaryWriter& writer, T value) {
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) writer.WriteByte(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  static T Read(BinaryReader& reader) {
    std::make_unsigned_t<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      bits = static_cast<std::make_unsigned_t<T>>(bits | (static_cast<std::make_unsigned_t<T>>(reader.ReadByte()) << (8 * i)));
    return static_cast<T>(bits);
  }
};

template <class T>
  requires std::is_floating_point_v<T> && (sizeof(T) == 4 || sizeof(T) == 8)
struct BinaryCodec<T> {
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  static std::string Signature() { return sizeof(T) == 4 ? "f32" : "f64"; }
  static void Write(BinaryWriter& writer, T value) { BinaryCodec<Bits>::Write(writer, std::bit_cast<Bits>(value)); }
  static T Read(BinaryReader& reader) { return std::bit_cast<T>(BinaryCodec<Bits>::Read(reader)); }
};

template <>
struct BinaryCodec<std::string> {
  static std::string Signature() { return "string"; }
  static void Write(BinaryWriter& writer, const std::string& value) { writer.WriteString(value); }
  static std::string Read(BinaryReader& reader) { return reader.ReadString(); }
};

template <class T>
struct BinaryCodec<std::vector<T>> {
  static std::string Signature() { return "list<" + BinaryCodec<T>::Signature() + ">"; }
  static void Write(BinaryWriter& writer, const std::vector<T>& values) {
    writer.WriteCount(values.size());
    for (const T& value : values) BinaryCodec<T>::Write(writer, value);
  }
  static std::vector<T> Read(BinaryReader& reader) {
    const std::size_t count = reader.ReadCount();
    std::vector<T> values;
    for (std::size_t i = 0; i < count; ++i) values.push_back(BinaryCodec<T>::Read(reader));
    return values;
  }
};

template <class K, class V, class Compare, class Allocator>
struct BinaryCodec<std::map<K, V, Compare, Allocator>> {
  using Map = std::map<K, V, Compare, Allocator>;
  static std::string Signature() {
    return "map<" + BinaryCodec<K>::Signature() + "," + BinaryCodec<V>::Signature() + ">";
  }
  static void Write(BinaryWriter& writer, const Map& map) {
    writer.WriteCount(map.size());
    for (const auto& [key, value] : map) {
      BinaryCodec<K>::Write(writer, key);
      BinaryCodec<V>::Write(writer, value);
    }
  }
  static Map Read(BinaryReader& reader) {
    const std::size_t count = reader.ReadCount();
    Map map;
    for (std::size_t i = 0; i < count; ++i) {
      K key = BinaryCodec<K>::Read(reader);
      V value = BinaryCodec<V>::Read(reader);
      if (!map.emplace(std::move(key), std::move(value)).second)
        throw SerializationException("A stored dictionary holds the same key twice.");
    }
    return map;
  }
};

template <BinaryRecord T>
struct BinaryCodec<T> {
  static std::string Signature() { return "obj:" + std::string(T::kBinaryName); }
  static void Write(BinaryWriter& writer, const T& value) { value.WriteBinary(writer); }
  static T Read(BinaryReader& reader) { return T::ReadBinary(reader); }
};

class BinarySerializer {
public:
  BinarySerializer() = delete;

  template <class T>
  static std::vector<std::uint8_t> Serialize(const T& value) {
    BinaryWriter writer;
    WriteHeader(writer, BinaryCodec<T>::Signature());
    BinaryCodec<T>::Write(writer, value);
    return writer.TakeBytes();
  }

  // Empty input holds no object (nullopt). Bytes written for another type raise System::InvalidCastException;
  // bytes that are no well-formed encoding raise SerializationException.
  template <class T>
  static std::optional<T> Deserialize(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    BinaryReader reader(bytes);
    ReadHeader(reader, BinaryCodec<T>::Signature());
    T value = BinaryCodec<T>::Read(reader);
    if (reader.Remaining() != 0) throw SerializationException("Unexpected bytes after the serialized object.");
    return value;
  }

private:
  static void WriteHeader(BinaryWriter& writer, const std::string& signature);
  static void ReadHeader(BinaryReader& reader, const std::string& expectedSignature);
};

}  // namespace Zelvane
