// Sound for the browser build: our own eight-channel mixer with the mixer
// library's channel rules (the first free channel for -1, a busy channel
// taken over, loops counted the same way, halting, per-channel and music
// volume, music played, faded in and out, paused and rewound), sounds
// decoded in the page (WAV, and Ogg Vorbis by stb_vorbis), music decoded as
// it plays. Plain C++ with no tie to the browser (audio.cpp hands it to the
// game as the mixer library's calls), so it is tested on the desktop too.
#include "platform/web/mixer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

struct _Mix_Music {
  std::string data;              // the file
  stb_vorbis* stream = nullptr;  // Ogg Vorbis, decoded as it plays
  int channels = 2;
  std::vector<int16_t> pcm;  // WAV music, stereo, decoded whole
  size_t at = 0;             // frames played of this pass
  size_t length = 0;         // frames in one pass
};

namespace {

using web::mixer::kChannels;
using web::mixer::kRate;

struct Channel {
  Mix_Chunk* chunk = nullptr;
  Uint32 position = 0;  // bytes of the chunk already played
  int loops = 0;        // further passes after this one; -1 for ever
  int volume = MIX_MAX_VOLUME;
  int64_t expiresAt = -1;  // mixer frame at which a timed play stops
  bool playing() const { return chunk != nullptr; }
};

bool audioOpen = false;
Channel channels[kChannels];
int64_t mixedFrames = 0;  // the mixer's own clock

Mix_Music* music = nullptr;  // the music playing (or paused)
bool musicPaused = false;
int musicLoops = 0;
int musicVolume = MIX_MAX_VOLUME;
enum class Fade { None, In, Out } musicFade = Fade::None;
int64_t fadeStart = 0, fadeFrames = 0;

std::vector<int16_t> outBuffer;
std::vector<int32_t> sumBuffer;

int16_t clip(int32_t v) { return static_cast<int16_t>(std::max(-32768, std::min(32767, v))); }

// Adds `samples` at `volume` (0..128) with clipping at each addition, as the
// library's mixing does.
void mixIn(int16_t* out, const int16_t* in, size_t samples, int volume) {
  for (size_t i = 0; i < samples; ++i) out[i] = clip(out[i] + in[i] * volume / MIX_MAX_VOLUME);
}

// ---- decoding into the mixer's format: 22050 Hz, 16 bits, stereo ----

std::vector<int16_t> toStereo22k(const std::vector<int16_t>& in, int channelsIn, int rate) {
  std::vector<int16_t> out;
  if (channelsIn < 1 || rate <= 0) return out;
  const size_t framesIn = in.size() / channelsIn;
  const size_t framesOut =
      rate == kRate ? framesIn
                    : static_cast<size_t>(static_cast<uint64_t>(framesIn) * kRate / rate);
  out.resize(framesOut * 2);
  for (size_t f = 0; f < framesOut; ++f) {
    const size_t src =
        rate == kRate ? f : static_cast<size_t>(static_cast<uint64_t>(f) * rate / kRate);
    const int16_t l = in[src * channelsIn];
    const int16_t r = channelsIn > 1 ? in[src * channelsIn + 1] : l;
    out[f * 2] = l;
    out[f * 2 + 1] = r;
  }
  return out;
}

uint32_t le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool decodeWav(const std::string& file, std::vector<int16_t>& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(file.data());
  const size_t n = file.size();
  if (n < 12 || std::memcmp(p, "RIFF", 4) || std::memcmp(p + 8, "WAVE", 4)) return false;
  int format = 0, channelsIn = 0, rate = 0, bits = 0;
  size_t at = 12;
  while (at + 8 <= n) {
    const uint32_t size = le32(p + at + 4);
    const size_t body = at + 8;
    if (size > n - body) return false;  // a chunk running past the end of the file
    if (!std::memcmp(p + at, "fmt ", 4) && size >= 16) {
      format = le16(p + body);
      channelsIn = le16(p + body + 2);
      rate = static_cast<int>(le32(p + body + 4));
      bits = le16(p + body + 14);
    } else if (!std::memcmp(p + at, "data", 4)) {
      if (format != 1 || channelsIn < 1 || channelsIn > 2 || rate < 1000 || rate > 192000 ||
          (bits != 8 && bits != 16))
        return false;
      std::vector<int16_t> samples;
      if (bits == 16) {
        samples.resize(size / 2);
        for (size_t i = 0; i < samples.size(); ++i)
          samples[i] = static_cast<int16_t>(le16(p + body + i * 2));
      } else {
        samples.resize(size);
        for (size_t i = 0; i < size; ++i)
          samples[i] = static_cast<int16_t>((p[body + i] - 128) * 256);
      }
      out = toStereo22k(samples, channelsIn, rate);
      return true;
    }
    at = body + size + (size & 1);
  }
  return false;
}

bool decodeOgg(const std::string& file, std::vector<int16_t>& out) {
  int channelsIn = 0, rate = 0;
  short* samples = nullptr;
  const int frames =
      stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(file.data()),
                               static_cast<int>(file.size()), &channelsIn, &rate, &samples);
  if (frames <= 0 || !samples) {
    std::free(samples);
    return false;
  }
  std::vector<int16_t> in(samples, samples + static_cast<size_t>(frames) * channelsIn);
  std::free(samples);
  out = toStereo22k(in, channelsIn, rate);
  return true;
}

bool isOgg(const std::string& file) {
  return file.size() >= 4 && !std::memcmp(file.data(), "OggS", 4);
}

// ---- music ----

void restartMusicAt(Mix_Music* m) {
  if (m->stream) stb_vorbis_seek_start(m->stream);
  m->at = 0;
}

void haltMusic() {
  if (music) restartMusicAt(music);
  music = nullptr;
  musicFade = Fade::None;
  musicPaused = false;
}

// Decodes up to `frames` stereo frames of the music; fewer at its end.
size_t musicFrames(int16_t* out, size_t frames) {
  size_t n;
  if (music->stream) {
    n = static_cast<size_t>(stb_vorbis_get_samples_short_interleaved(music->stream, 2, out,
                                                                     static_cast<int>(frames * 2)));
  } else {
    n = std::min(frames, music->pcm.size() / 2 - music->at);
    std::memcpy(out, music->pcm.data() + music->at * 2, n * 4);
  }
  music->at += n;
  return n;
}

int currentMusicVolume(int64_t frame) {
  if (musicFade == Fade::None || fadeFrames <= 0) return musicVolume;
  const int64_t done = std::min(frame - fadeStart, fadeFrames);
  const int64_t v = musicVolume * done / fadeFrames;
  return static_cast<int>(musicFade == Fade::In ? v : musicVolume - v);
}

// The end of one pass: another one, or the music stops.
void endOfPass() {
  if (musicLoops == 0) {
    haltMusic();
    return;
  }
  if (musicLoops > 0) --musicLoops;
  restartMusicAt(music);
}

// Mixes the music in; its end and the end of a fade take effect on the very
// frame they are reached, so the game sees them as soon as they happen.
void mixMusic(int16_t* out, size_t frames) {
  if (!music || musicPaused) return;
  std::vector<int16_t> part(frames * 2);
  size_t done = 0;
  while (done < frames && music) {
    if (music->length == 0) {
      haltMusic();
      break;
    }
    const int64_t frame = mixedFrames + static_cast<int64_t>(done);
    size_t want = std::min(frames - done, music->length - music->at);
    // Small steps while fading, so the volume follows the fade closely.
    if (musicFade != Fade::None) {
      const int64_t left = fadeFrames - (frame - fadeStart);
      want = std::min<size_t>(
          want, static_cast<size_t>(std::max<int64_t>(1, std::min<int64_t>(left, 256))));
    }
    const size_t got = musicFrames(part.data(), want);
    mixIn(out + done * 2, part.data(), got * 2, currentMusicVolume(frame));
    done += got;
    if (got < want) music->at = music->length;  // the decoder ended early
    if (musicFade != Fade::None &&
        mixedFrames + static_cast<int64_t>(done) - fadeStart >= fadeFrames) {
      if (musicFade == Fade::Out) {
        haltMusic();
        break;
      }
      musicFade = Fade::None;
    }
    if (music->at >= music->length) endOfPass();
  }
}

// ---- channels ----

// Mixes the channels in; a clip's end and a timed play's limit free the
// channel on the very frame they are reached.
void mixChannels(int16_t* out, size_t frames) {
  for (Channel& c : channels) {
    size_t done = 0;
    while (c.chunk && done < frames) {
      const int64_t frame = mixedFrames + static_cast<int64_t>(done);
      size_t want = frames - done;
      if (c.expiresAt >= 0) want = std::min<size_t>(want, static_cast<size_t>(c.expiresAt - frame));
      const Uint32 left = (c.chunk->alen - c.position) / 4;
      const size_t n = std::min<size_t>(want, left);
      const int volume = c.volume * c.chunk->volume / MIX_MAX_VOLUME;
      mixIn(out + done * 2, reinterpret_cast<const int16_t*>(c.chunk->abuf + c.position), n * 2,
            volume);
      c.position += static_cast<Uint32>(n * 4);
      done += n;
      if (c.position + 4 > c.chunk->alen) {
        c.position = 0;
        if (c.loops == 0) {
          c.chunk = nullptr;
        } else if (c.loops > 0) {
          --c.loops;
        }
      }
      if (c.expiresAt >= 0 && mixedFrames + static_cast<int64_t>(done) >= c.expiresAt)
        c.chunk = nullptr;
    }
  }
}

}  // namespace

namespace web {
namespace mixer {

const int16_t* mix(int frames) {
  if (frames <= 0 || frames > kRate * 4) return nullptr;
  outBuffer.assign(static_cast<size_t>(frames) * 2, 0);
  if (audioOpen) {
    mixMusic(outBuffer.data(), static_cast<size_t>(frames));
    mixChannels(outBuffer.data(), static_cast<size_t>(frames));
  }
  mixedFrames += frames;
  return outBuffer.data();
}

bool open() {
  if (audioOpen) return false;
  for (Channel& c : channels) c = Channel{};
  audioOpen = true;
  mixedFrames = 0;
  return true;
}

bool close() {
  if (!audioOpen) return false;
  for (Channel& c : channels) c = Channel{};
  haltMusic();
  audioOpen = false;
  return true;
}

bool isOpen() { return audioOpen; }

Mix_Chunk* loadChunk(const std::string& file) {
  std::vector<int16_t> pcm;
  if (!audioOpen || !(isOgg(file) ? decodeOgg(file, pcm) : decodeWav(file, pcm))) return nullptr;
  Mix_Chunk* chunk = static_cast<Mix_Chunk*>(std::calloc(1, sizeof(Mix_Chunk)));
  if (!chunk) return nullptr;
  chunk->allocated = 1;
  chunk->alen = static_cast<Uint32>(pcm.size() * 2);
  chunk->abuf = static_cast<Uint8*>(std::malloc(chunk->alen ? chunk->alen : 1));
  if (!chunk->abuf) {
    std::free(chunk);
    return nullptr;
  }
  std::memcpy(chunk->abuf, pcm.data(), chunk->alen);
  chunk->volume = MIX_MAX_VOLUME;
  return chunk;
}

void freeChunk(Mix_Chunk* chunk) {
  if (!chunk) return;
  for (Channel& c : channels)
    if (c.chunk == chunk) c.chunk = nullptr;  // never free a clip still playing
  if (chunk->allocated) std::free(chunk->abuf);
  std::free(chunk);
}

Mix_Music* loadMusic(const std::string& file) {
  if (!audioOpen) return nullptr;
  Mix_Music* m = new Mix_Music;
  m->data = file;
  if (isOgg(m->data)) {
    int error = 0;
    m->stream = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(m->data.data()),
                                       static_cast<int>(m->data.size()), &error, nullptr);
    if (m->stream) {
      const stb_vorbis_info info = stb_vorbis_get_info(m->stream);
      // Music not already at the mixer's rate is decoded whole instead.
      if (info.sample_rate == kRate && info.channels == 2) {
        m->length = stb_vorbis_stream_length_in_samples(m->stream);
        return m;
      }
      stb_vorbis_close(m->stream);
      m->stream = nullptr;
    }
    if (decodeOgg(m->data, m->pcm)) {
      m->length = m->pcm.size() / 2;
      return m;
    }
  } else if (decodeWav(m->data, m->pcm)) {
    m->length = m->pcm.size() / 2;
    return m;
  }
  delete m;
  return nullptr;
}

void freeMusic(Mix_Music* m) {
  if (!m) return;
  if (m == music) haltMusic();
  if (m->stream) stb_vorbis_close(m->stream);
  delete m;
}

int play(int which, Mix_Chunk* chunk, int loops, int ticks) {
  if (!audioOpen || !chunk || chunk->alen < 4) return -1;
  if (which == -1) {
    for (int i = 0; i < kChannels; ++i)
      if (!channels[i].playing()) {
        which = i;
        break;
      }
    if (which == -1) return -1;  // no free channel
  }
  if (which < 0 || which >= kChannels) return -1;
  Channel& c = channels[which];
  c.chunk = chunk;
  c.position = 0;
  c.loops = loops;
  c.expiresAt = ticks > 0 ? mixedFrames + static_cast<int64_t>(ticks) * kRate / 1000 : -1;
  return which;
}

int playing(int which) {
  if (which == -1) {
    int count = 0;
    for (const Channel& c : channels) count += c.playing() ? 1 : 0;
    return count;
  }
  return which >= 0 && which < kChannels && channels[which].playing() ? 1 : 0;
}

int halt(int which) {
  for (int i = 0; i < kChannels; ++i)
    if (which == -1 || which == i) channels[i].chunk = nullptr;
  return 0;
}

int expire(int which, int ticks) {
  int count = 0;
  for (int i = 0; i < kChannels; ++i)
    if ((which == -1 || which == i) && channels[i].playing()) {
      channels[i].expiresAt =
          ticks > 0 ? mixedFrames + static_cast<int64_t>(ticks) * kRate / 1000 : -1;
      ++count;
    }
  return count;
}

int setVolume(int which, int volume) {
  if (which >= kChannels) return 0;
  int previous = 0;
  if (which == -1) {
    for (const Channel& c : channels) previous += c.volume;
    previous /= kChannels;
  } else if (which >= 0) {
    previous = channels[which].volume;
  }
  if (volume >= 0) {
    volume = std::min(volume, MIX_MAX_VOLUME);
    for (int i = 0; i < kChannels; ++i)
      if (which == -1 || which == i) channels[i].volume = volume;
  }
  return previous;
}

int setMusicVolume(int volume) {
  const int previous = musicVolume;
  if (volume >= 0) musicVolume = std::min(volume, MIX_MAX_VOLUME);
  return previous;
}

bool fadingOut() { return music && musicFade == Fade::Out; }

int fadeInMusic(Mix_Music* m, int loops, int ms) {
  if (!audioOpen || !m) return -1;
  haltMusic();
  if (loops == 1) loops = 0;  // the count of passes, and 1 means one
  restartMusicAt(m);
  music = m;
  musicLoops = loops;
  musicPaused = false;
  musicFade = ms > 0 ? Fade::In : Fade::None;
  fadeStart = mixedFrames;
  fadeFrames = static_cast<int64_t>(ms) * kRate / 1000;
  return 0;
}

int fadeOutMusic(int ms) {
  if (!music) return 0;
  if (ms <= 0) {
    haltMusic();
    return 1;
  }
  if (musicFade == Fade::Out) return 0;
  // From part way through a fade-in, the fade-out starts at the volume
  // reached so far.
  int64_t alreadyDone = 0;
  const int64_t frames = static_cast<int64_t>(ms) * kRate / 1000;
  if (musicFade == Fade::In && fadeFrames > 0) {
    const int64_t reached = std::min(mixedFrames - fadeStart, fadeFrames);
    alreadyDone = frames - frames * reached / fadeFrames;
  }
  musicFade = Fade::Out;
  fadeFrames = frames;
  fadeStart = mixedFrames - alreadyDone;
  return 1;
}

void stopMusic() { haltMusic(); }
void pauseMusic() { musicPaused = true; }
void resumeMusic() { musicPaused = false; }
bool musicPausedNow() { return musicPaused; }
bool musicPlaying() { return music && !musicPaused; }

void rewindMusic() {
  if (music) restartMusicAt(music);
}

}  // namespace mixer
}  // namespace web
