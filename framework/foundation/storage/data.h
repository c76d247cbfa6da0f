// Zelvane::Data: the framework's profile save file. A process-wide store of named values, each kept serialized in
// memory and written together as one file "masterdata_<profile>.data" in the persistent-data folder when the
// application loses focus, before a profile change, or on request. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/foundation/storage/binary_serializer.h"
#include "platform/system/event.h"
#include "platform/system/exceptions.h"

namespace Zelvane {

class Data {
public:
  Data() = delete;

  static constexpr int INIT_SIZE = 64;
  static constexpr SerializerFormat FORMAT = SerializerFormat::Binary;

  // Raised at the start of every file write, so subscribers can store their latest values first.
  static inline System::Event<> OnSaveEvent;

  struct Error {
    // The error a read of a missing key raises: "No data saved with key: <key>".
    static System::Exception NotFound(const std::string& key);
  };

  // Opens the store once: builds the path of the current profile, loads it, and saves on every loss of focus.
  // Never raises, so start-up goes on: a damaged file is set aside as by Load; a file that cannot be read is
  // reported in the log and the store opens empty, refusing to save until a later Load succeeds.
  static void Init();
  // Raises OnSaveEvent, then replaces the file with the serialized store (through a temporary file and a
  // rename, so an interrupted write leaves the previous file whole). Raises System::IOException, also without
  // writing anything while the last Load failed, so a store that never held the file's data cannot replace it.
  static void Save();
  // Reads the open profile's file again (creating it empty when missing), dropping unsaved changes. A damaged
  // file is reported as an error, kept aside as "<file>.damaged-<n>" (never replacing an earlier copy), and the
  // store starts empty. A file that cannot be read (or set aside) raises System::IOException; the store is then
  // empty and refuses to save.
  static void Load();
  // Saves the current profile and opens another; the same profile does nothing.
  static void ChangeProfile(int value);

  // Stores the value's encoding under the key (memory only until the next Save()).
  template <class T>
  static void Save(const std::string& key, const T& data) {
    Put(key, BinarySerializer::Serialize(data));
  }
  // The value stored under the key; raises Error::NotFound(key) when there is none, System::InvalidCastException
  // when it was stored as another type.
  template <class T>
  static T Load(const std::string& key) {
    const std::vector<std::uint8_t>* bytes = Find(key);
    if (bytes == nullptr) throw Error::NotFound(key);
    return Decode<T>(*bytes);
  }
  // Like Load, but a missing key sets data to T's default and returns false.
  template <class T>
  static bool TryLoad(const std::string& key, T& data) {
    const std::vector<std::uint8_t>* bytes = Find(key);
    if (bytes == nullptr) {
      data = T{};
      return false;
    }
    data = Decode<T>(*bytes);
    return true;
  }
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Back to a fresh process: closed, profile 0, empty, no focus callback, no save subscribers, the real file
  // reader (tests).
  static void ResetForTests();
  // Replaces the whole-file read, so tests can make an existing file fail to read.
  using FileReader = std::vector<std::uint8_t> (*)(const std::string& path);
  static void SetFileReaderForTests(FileReader reader);

private:
  // One stored value: the serializer's encoding of it.
  struct DataSegment {
    static constexpr std::string_view kBinaryName = "DataSegment";
    std::vector<std::uint8_t> value;
    void WriteBinary(BinaryWriter& writer) const { writer.WriteBytes(value); }
    static DataSegment ReadBinary(BinaryReader& reader) { return DataSegment{reader.ReadBytes()}; }
  };
  using Segments = std::map<std::string, DataSegment>;

  template <class T>
  static T Decode(const std::vector<std::uint8_t>& bytes) {
    std::optional<T> value = BinarySerializer::Deserialize<T>(bytes);
    if (!value) throw SerializationException("The stored value is empty.");
    return std::move(*value);
  }

  static const std::vector<std::uint8_t>* Find(const std::string& key);
  static void Put(const std::string& key, std::vector<std::uint8_t> bytes);
  static std::string BuildPath(int profile);
  static void OnFocusChanged(bool hasFocus);
};

}  // namespace Zelvane
