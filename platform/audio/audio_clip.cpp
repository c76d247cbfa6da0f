// Clip loading: a small RIFF/WAVE reader for the header facts (the mixer decodes the samples itself) and the
// store of clips by name.
#include "platform/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "platform/assets/asset_paths.h"
#include "platform/audio/internal/audio_output.h"
#include "platform/log/debug.h"

namespace Engine {
namespace {

// Kept for the whole run and never destroyed at exit: clips are engine objects, and the engine's object table
// may be gone by then.
std::map<std::string, std::unique_ptr<AudioClip>>& Store() {
  static auto* clips = new std::map<std::string, std::unique_ptr<AudioClip>>();
  return *clips;
}

// Clip names already reported as unusable: a missing clip is said once, not at every play.
std::set<std::string>& Reported() {
  static auto* names = new std::set<std::string>();
  return *names;
}

void ReportOnce(const std::string& name, const std::string& message) {
  if (Reported().insert(name).second) Debug::LogError(message);
}

// WAV numbers are little-endian: bytes 44 AC 00 00 give 0xAC44, which is 44100. The top byte is
// widened to unsigned first, because shifting it as an int could reach the sign bit.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct WavFacts {
  int frequency = 0;
  int channels = 0;
  int samples = 0;
};

// The format and data size of a PCM WAV file; an empty string on success, else what is wrong.
std::string ReadWavFacts(const std::filesystem::path& file, WavFacts& facts) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot open the file";
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0) {
    return "not a RIFF/WAVE file";
  }
  int bitsPerSample = 0;
  bool haveFormat = false;
  unsigned char chunk[8];
  // Walks the chunks, each an id of four bytes and a size of four. The loop ends when no full
  // chunk header can be read.
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    const std::uint32_t size = U32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return "truncated format chunk";
      if (U16(fmt) != 1) return "not PCM";
      facts.channels = U16(fmt + 2);
      facts.frequency = static_cast<int>(U32(fmt + 4));
      bitsPerSample = U16(fmt + 14);
      haveFormat = true;
      // Skips any format bytes beyond the 16 read, plus the pad byte after an odd size: a size of
      // 16 skips 0, and 18 skips 2.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return "data before the format chunk";
      const int frameBytes = facts.channels * (bitsPerSample / 8);
      // Fewer than 8 bits per sample or no channels makes frameBytes 0, which must be refused
      // before the division below.
      if (frameBytes <= 0 || facts.frequency <= 0) return "bad format";
      // Counts frames, not single channel values: 16-bit stereo has 4 bytes per frame, so 176400
      // bytes are 44100 samples, one second at 44100 Hz. The size comes from the chunk header; the
      // data itself is not read.
      facts.samples = static_cast<int>(size / static_cast<std::uint32_t>(frameBytes));
      return {};
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
  return "no data chunk";
}

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file, int frequency, int channels, int samples)
    : file_(std::move(file)), frequency_(frequency), channels_(channels), samples_(samples) {
  SetName(std::move(name));
}

AudioClip* AudioClip::Find(const std::string& name) {
  auto& store = Store();
  if (auto it = store.find(name); it != store.end()) return it->second.get();
  if (name.empty() || !AssetPaths::IsSafeRelativePath(name)) {
    ReportOnce(name, "Sound clip name '" + name + "' is not a clip under the sounds folder; it plays nothing");
    return nullptr;
  }
  const std::filesystem::path file = AssetPaths::Root() / "Sounds" / (name + ".wav");
  if (!std::filesystem::exists(file)) {
    ReportOnce(name, AssetPaths::DisplayName(file) + ": the sound clip '" + name + "' is missing; it plays nothing");
    return nullptr;
  }
  WavFacts facts;
  if (std::string error = ReadWavFacts(file, facts); !error.empty()) {
    ReportOnce(name, AssetPaths::DisplayName(file) + ": " + error);
    return nullptr;
  }
  auto clip = std::make_unique<AudioClip>(name, file, facts.frequency, facts.channels, facts.samples);
  AudioClip* raw = clip.get();
  store.emplace(name, std::move(clip));
  return raw;
}

AudioClip* AudioClip::Create(const std::string& name, float lengthSeconds, int frequency, int channels) {
  auto& store = Store();
  // An existing clip of this name is returned as it is, and the other arguments are then ignored.
  if (auto it = store.find(name); it != store.end()) return it->second.get();
  // Rounds to the nearest sample: 0.5 seconds at 22050 Hz gives 11025. A negative length gives 0.
  const int samples = static_cast<int>(std::max(lengthSeconds, 0.0f) * static_cast<float>(frequency) + 0.5f);
  auto clip = std::make_unique<AudioClip>(name, std::filesystem::path(), frequency, channels, samples);
  AudioClip* raw = clip.get();
  store.emplace(name, std::move(clip));
  return raw;
}

void AudioClip::UnloadAll() {
  AudioOutput::ForgetClips();
  Store().clear();
  Reported().clear();
}

}  // namespace Engine
