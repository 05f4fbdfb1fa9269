/*
 * Reads WAV and Ogg Vorbis files into interleaved 16-bit samples and writes clips out as WAV. load
 * chooses the reader by extension. Both readers take the file into memory under a size cap, check
 * its format before converting any samples, and finally trim the samples to whole frames. A static
 * at the end registers load as the asset loader for clips.
 */
#include "runtime/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include <vorbis/vorbisfile.h>

#include "runtime/content/assets.h"
#include "runtime/core/content_error.h"
#include "runtime/core/size_caps.h"

namespace gloam {
namespace {

// Puts the bytes together by hand, so the result does not depend on the host's byte order. The top
// byte is widened to unsigned first, since shifting a value of 128 or more by 24 would overflow an
// int.
std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct WavFormat {
  int encoding = 0;  // 1 integer PCM, 3 float
  // Stays 0 until a format chunk is read; loadWav uses that to spot a data chunk that comes too
  // early.
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

std::int16_t toSample(const unsigned char* p, const WavFormat& f) {
  if (f.encoding == 3) {
    float v;
    std::memcpy(&v, p, 4);
    // Clamped first because float files may go beyond full scale, which would not fit 16 bits: 1.5
    // becomes 32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  }
  switch (f.bits) {
    // 8-bit WAV samples are unsigned around 128, so 128 becomes 0, 0 becomes -32768 and 255
    // becomes 32512.
    case 8: return static_cast<std::int16_t>((p[0] - 128) << 8);
    case 16: return static_cast<std::int16_t>(le16(p));
    // Keeps the upper two of the three bytes and drops the lowest; the 32-bit case below does the
    // same with its top two.
    case 24: return static_cast<std::int16_t>(le16(p + 1));
    default: return static_cast<std::int16_t>(le16(p + 2));
  }
}

WavFormat readFormat(const unsigned char* p, std::uint32_t size, const std::string& file) {
  if (size < 16) throw ContentError(file, "fmt", "format chunk too short");
  // The fields sit at bytes 0, 2, 4 and 14 of the chunk. The byte rate and block size between them
  // are not read, as they follow from the others.
  WavFormat f{le16(p), le16(p + 2), static_cast<int>(le32(p + 4)), le16(p + 14)};
  // 0xFFFE marks the extensible format, whose real encoding is in the first two bytes of the
  // sub-format at byte 24, so the chunk must have at least 26 bytes.
  if (f.encoding == 0xFFFE && size >= 26) f.encoding = le16(p + 24);
  // The accepted sizes are whole bytes, which gives loadWav a stride of 1 to 4 and toSample a case
  // for each.
  const bool pcm = f.encoding == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool floats = f.encoding == 3 && f.bits == 32;
  if (!pcm && !floats)
    throw ContentError(file, "fmt", "unsupported encoding " + std::to_string(f.encoding) + " with " +
                                        std::to_string(f.bits) + " bits (PCM 8/16/24/32 or 32-bit float)");
  if (f.channels < 1 || f.channels > 2) throw ContentError(file, "fmt", "only mono and stereo sounds are supported");
  if (f.sampleRate <= 0) throw ContentError(file, "fmt", "sample rate must be positive");
  return f;
}

}  // namespace

float AudioClip::length() const { return sampleRate > 0 ? static_cast<float>(frameCount()) / sampleRate : 0; }

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // Lower-cased so that .WAV and .Ogg are found too. The parameter is an unsigned char because
  // tolower is undefined for negative values other than EOF.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".wav") return loadWav(file);
  if (ext == ".ogg") return loadOgg(file);
  throw ContentError(file.string(), "", "unknown sound format \"" + ext + "\" (use .wav or .ogg)");
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::filesystem::path& path) {
  const std::string file = path.string();
  const std::vector<unsigned char> bytes = caps::readCapped(path, caps::kSoundFileBytes, "sound");
  // The length is tested first, which keeps both comparisons inside the bytes.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    throw ContentError(file, "", "not a RIFF/WAVE file");
  WavFormat format;
  auto clip = std::make_shared<AudioClip>();
  clip->name = path.stem().string();
  bool haveData = false;
  // Each chunk is a 4-byte name, a 4-byte size and the body, and chunks of other names are stepped
  // over. Fewer than 8 bytes left at the end cannot hold a header and are ignored.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned char* chunk = bytes.data() + at;
    const std::uint32_t size = le32(chunk + 4);
    // The loop condition guarantees that at + 8 is within the file, so this subtraction cannot
    // wrap.
    if (size > bytes.size() - at - 8) throw ContentError(file, std::string(reinterpret_cast<const char*>(chunk), 4), "chunk runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0) format = readFormat(chunk + 8, size, file);
    if (std::memcmp(chunk, "data", 4) == 0) {
      // Without a format the stride below would be 0 and the division by it undefined.
      if (format.channels == 0) throw ContentError(file, "data", "data chunk before the format chunk");
      const int stride = format.bits / 8;
      clip->samples.resize(size / stride);
      for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = toSample(chunk + 8 + i * stride, format);
      haveData = true;
    }
    // Chunks are padded to an even length that their size does not count: a body of 5 bytes moves
    // on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  if (!haveData) throw ContentError(file, "", "no data chunk");
  clip->channels = format.channels;
  clip->sampleRate = format.sampleRate;
  // Drops an incomplete last frame: 7 stereo samples make 3 frames, so 6 are kept.
  clip->samples.resize(static_cast<std::size_t>(clip->frameCount()) * clip->channels);
  return clip;
}

namespace {

// libvorbisfile reads the file's bytes through these, from memory.
struct OggSource {
  const std::vector<unsigned char>& bytes;
  // Stays between 0 and bytes.size(), as readOgg and seekOgg both see to; the subtraction in
  // readOgg relies on it.
  std::size_t at = 0;
};

// Works like fread: it returns the number of items, not bytes, and 0 at the end.
std::size_t readOgg(void* out, std::size_t size, std::size_t count, void* source) {
  auto& s = *static_cast<OggSource*>(source);
  const std::size_t wanted = size * count;
  const std::size_t n = std::min(wanted, s.bytes.size() - s.at);
  if (n == 0) return 0;
  std::memcpy(out, s.bytes.data() + s.at, n);
  s.at += n;
  return size ? n / size : 0;
}

int seekOgg(void* source, ogg_int64_t offset, int whence) {
  auto& s = *static_cast<OggSource*>(source);
  const auto size = static_cast<ogg_int64_t>(s.bytes.size());
  const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s.at) : size;
  // The limits are compared without adding to the offset, so a huge one cannot overflow. With base
  // 10 and size 100, offsets from -10 to 90 are accepted; the end itself is a valid position.
  if (offset < -base || offset > size - base) return -1;
  s.at = static_cast<std::size_t>(base + offset);
  return 0;
}

long tellOgg(void* source) { return static_cast<long>(static_cast<OggSource*>(source)->at); }

// Owns the decoder state and clears it only if the open succeeded. Copying is forbidden because
// two copies would clear the same state.
class VorbisFile {
 public:
  explicit VorbisFile(OggSource& source) {
    // There is no close callback, as the bytes belong to loadOgg and outlast the decoder there.
    const ov_callbacks callbacks{readOgg, seekOgg, nullptr, tellOgg};
    opened_ = ov_open_callbacks(&source, &file_, nullptr, 0, callbacks) == 0;
  }
  ~VorbisFile() {
    if (opened_) ov_clear(&file_);
  }
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;
  bool opened() const { return opened_; }
  OggVorbis_File* get() { return &file_; }

 private:
  OggVorbis_File file_{};
  bool opened_ = false;
};

}  // namespace

// The stream's length comes from its last page before anything is decoded, so a file can claim no
// more than the sound cap and never unpacks to more than it claims.
std::shared_ptr<AudioClip> AudioClip::loadOgg(const std::filesystem::path& path) {
  const std::string file = path.string();
  const std::vector<unsigned char> bytes = caps::readCapped(path, caps::kSoundFileBytes, "sound");
  OggSource source{bytes};
  VorbisFile vorbis(source);
  if (!vorbis.opened()) throw ContentError(file, "", "not a readable Ogg Vorbis stream");
  const vorbis_info* info = ov_info(vorbis.get(), -1);
  if (!info || info->channels < 1 || info->channels > 2) throw ContentError(file, "", "only mono and stereo sounds are supported");
  if (info->rate <= 0) throw ContentError(file, "", "sample rate must be positive");
  // An Ogg file may chain several streams. They are decoded into one sample array with a single
  // rate and channel count, so each must match the first description.
  for (long link = 1; link < ov_streams(vorbis.get()); ++link) {
    const vorbis_info* other = ov_info(vorbis.get(), static_cast<int>(link));
    if (!other || other->channels != info->channels || other->rate != info->rate)
      throw ContentError(file, "", "the chained streams differ in channels or sample rate");
  }
  // The link -1 asks for the total over all chained streams, counted in frames rather than
  // samples.
  const ogg_int64_t frames = ov_pcm_total(vorbis.get(), -1);
  if (frames < 0) throw ContentError(file, "", "the stream's length cannot be read");
  // Dividing the cap instead of multiplying the frames avoids overflow on a very large claimed
  // length. The cast is sound because negative values were rejected above.
  if (static_cast<std::uintmax_t>(frames) > caps::kSoundDecodedSamples / static_cast<std::uintmax_t>(info->channels))
    throw ContentError(file, "", "the sound lasts " + std::to_string(frames / info->rate) + " s; sounds may hold at most " +
                                     std::to_string(caps::kSoundDecodedSamples / 2 / 48000) + " s of 48 kHz stereo");
  auto clip = std::make_shared<AudioClip>();
  clip->name = path.stem().string();
  clip->channels = info->channels;
  clip->sampleRate = static_cast<int>(info->rate);
  clip->samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(info->channels));
  const std::size_t total = clip->samples.size() * sizeof(std::int16_t);
  std::size_t done = 0;
  int link = 0;
  while (done < total) {
    char* at = reinterpret_cast<char*>(clip->samples.data()) + done;
    // Asks for signed 16-bit little-endian samples, at most 65536 bytes at a time so that the
    // length fits an int. The result is a byte count and may be less than was asked for, hence the
    // loop.
    const long got = ov_read(vorbis.get(), at, static_cast<int>(std::min<std::size_t>(total - done, 65536)), 0, 2, 1, &link);
    // The stream may end before its claimed length; the resize after the loop then cuts off the
    // unfilled rest.
    if (got == 0) break;
    // A hole is a gap in the data that the decoder can carry on from, so reading continues at the
    // same place in the output.
    if (got == OV_HOLE) continue;
    if (got < 0) throw ContentError(file, "", "the Ogg Vorbis stream is damaged at " + std::to_string(done / 2 / info->channels) + " samples");
    done += static_cast<std::size_t>(got);
  }
  clip->samples.resize(done / sizeof(std::int16_t));
  clip->samples.resize(static_cast<std::size_t>(clip->frameCount()) * clip->channels);
  return clip;
}

// Writes a 44-byte header and then the samples. One second of mono at 44100 Hz has 88200 data
// bytes and a RIFF size of 88236, which leaves out the first 8 bytes of the file. 16-bit data has
// an even length, so no padding byte is needed.
void writeWav(const std::filesystem::path& file, const AudioClip& clip) {
  std::ofstream out(file, std::ios::binary);
  // Bytes go out lowest first whatever the host's order, as WAV requires.
  auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i))); };
  auto put16 = [&](std::uint16_t v) { out.put(static_cast<char>(v)); out.put(static_cast<char>(v >> 8)); };
  const auto dataSize = static_cast<std::uint32_t>(clip.samples.size() * 2);
  out.write("RIFF", 4);
  put32(36 + dataSize);
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(1);
  put16(static_cast<std::uint16_t>(clip.channels));
  put32(static_cast<std::uint32_t>(clip.sampleRate));
  put32(static_cast<std::uint32_t>(clip.sampleRate * clip.channels * 2));
  put16(static_cast<std::uint16_t>(clip.channels * 2));
  put16(16);
  out.write("data", 4);
  put32(dataSize);
  for (std::int16_t s : clip.samples) put16(static_cast<std::uint16_t>(s));
}

// The registration runs as this constant is initialised, and its value is not read afterwards. The
// loader's second argument is ignored, because a sound file holds a single clip.
[[maybe_unused]] static const bool registeredClipLoader =
    AssetLoaders::add<AudioClip>([](const std::filesystem::path& file, const std::string&) { return AudioClip::load(file); });

}  // namespace gloam
