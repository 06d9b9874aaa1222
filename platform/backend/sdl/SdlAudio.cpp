#include "platform/backend/sdl/SdlAudio.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ReadOnlyFile.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <vector>

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound device the ALSA library, which SDL loads, prints its configuration errors on
// stderr; a machine without sound is no error for the game, which plays silently. The library is
// loaded here first, so that SDL later gets the same one with its error output turned off.
void SilenceAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using THandler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto setHandler = reinterpret_cast<int (*)(THandler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    setHandler(IgnoreAlsaError);
}

// CD rate, 16-bit stereo; a short buffer (about 12 ms) so that a button's click follows the press.
constexpr int MixerRate = 44100;
constexpr int MixerChannels = 2;
constexpr int MixerBufferFrames = 512;

// The mixer library is loaded when the first sound opens rather than with the program: it brings a
// score of decoder libraries, and loading them all would delay the game's first picture. Only the
// calls the sounds need are looked up.
class TMixerLibrary {
public:
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;

  // The library, or null and the reason. It stays loaded to the end of the program.
  static const TMixerLibrary* Load(std::string& error) {
    static TMixerLibrary library;
    static std::string loadError = library.Open();
    error = loadError;
    return loadError.empty() ? &library : nullptr;
  }

private:
  template <class TFunction> bool Find(void* handle, TFunction& function, const char* name) {
    function = reinterpret_cast<TFunction>(dlsym(handle, name));
    return function != nullptr;
  }

  // Empty when every call was found.
  std::string Open() {
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return dlerror();
    const bool found =
        Find(handle, OpenAudio, "Mix_OpenAudio") && Find(handle, CloseAudio, "Mix_CloseAudio") &&
        Find(handle, QuerySpec, "Mix_QuerySpec") && Find(handle, AllocateChannels, "Mix_AllocateChannels") &&
        Find(handle, LoadWAV_RW, "Mix_LoadWAV_RW") && Find(handle, FreeChunk, "Mix_FreeChunk") &&
        Find(handle, PlayChannelTimed, "Mix_PlayChannelTimed") &&
        Find(handle, HaltChannel, "Mix_HaltChannel") && Find(handle, Playing, "Mix_Playing");
    return found ? std::string() : "the sound library SDL2_mixer lacks a function the game calls";
  }
};

// Set once the library is loaded, before any chunk exists.
const TMixerLibrary* Mixer = nullptr;

struct TChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mixer->FreeChunk(chunk); }
};
using TChunk = std::unique_ptr<Mix_Chunk, TChunkDeleter>;

// A wave file starts with "RIFF", the size of the rest, and "WAVE". The mixer also reads other formats by
// their contents; a player for wave files refuses them.
bool HasWaveHeader(SDL_RWops* stream) {
  unsigned char header[12];
  const bool isWave = SDL_RWread(stream, header, 1, sizeof header) == sizeof header &&
                      std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0;
  SDL_RWseek(stream, 0, RW_SEEK_SET);
  return isWave;
}

} // namespace

// The audio subsystem and the mixer, open for as long as this object lives. Each sound takes a mixer
// channel of its own, so that playing one never cuts another short.
class TMixerSession {
public:
  // Opens the device, or gives null and the reason.
  static std::shared_ptr<TMixerSession> Open(std::string& error) {
    Mixer = TMixerLibrary::Load(error);
    if (!Mixer) return nullptr;
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    if (Mixer->OpenAudio(MixerRate, AUDIO_S16SYS, MixerChannels, MixerBufferFrames) != 0) {
      error = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    auto session = std::shared_ptr<TMixerSession>(new TMixerSession);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mixer->QuerySpec(&frequency, &format, &channels);
    session->FBytesPerSecond = uint64_t(frequency) * uint64_t(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    return session;
  }

  ~TMixerSession() {
    Mixer->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int TakeChannel() {
    const auto free = std::find(FInUse.begin(), FInUse.end(), false);
    if (free != FInUse.end()) {
      *free = true;
      return int(free - FInUse.begin());
    }
    FInUse.push_back(true);
    // Channels are only ever added, so no sound loses the channel it holds.
    if (Mixer->AllocateChannels(-1) < int(FInUse.size())) Mixer->AllocateChannels(int(FInUse.size()));
    return int(FInUse.size()) - 1;
  }

  void ReleaseChannel(int channel) {
    Mixer->HaltChannel(channel);
    FInUse[size_t(channel)] = false;
  }

  // Milliseconds of sound in a buffer of the mixer's format.
  uint32_t Duration(uint32_t bytes) const {
    return FBytesPerSecond ? uint32_t(uint64_t(bytes) * 1000 / FBytesPerSecond) : 0;
  }

private:
  TMixerSession() = default;
  uint64_t FBytesPerSecond = 0;
  std::vector<bool> FInUse;
};

namespace {

class TSdlSound : public TAudioSound {
public:
  TSdlSound(std::shared_ptr<TMixerSession> session, TChunk chunk)
      : FSession(std::move(session)), FChunk(std::move(chunk)), FChannel(FSession->TakeChannel()),
        FLength(FSession->Duration(FChunk->alen)) {}

  // The channel is halted before the chunk is freed, so the mixer never reads a freed buffer.
  ~TSdlSound() override { FSession->ReleaseChannel(FChannel); }

  void Play() override {
    if (Mixer->PlayChannelTimed(FChannel, FChunk.get(), 0, -1) < 0)
      throw Exception(std::string("Cannot play sound: ") + SDL_GetError());
    FStartedAt = SDL_GetTicks64();
    FStarted = true;
  }

  bool IsPlaying() const override { return FStarted && Mixer->Playing(FChannel) != 0; }

  uint32_t Position() const override {
    if (!FStarted) return 0;
    // The device may lag a little behind the clock or run a little past it; the position stays
    // inside the sound either way, and a sound that has ended is at its end.
    if (!IsPlaying()) return FLength;
    return uint32_t(std::min<uint64_t>(SDL_GetTicks64() - FStartedAt, FLength));
  }

  uint32_t Length() const override { return FLength; }

private:
  std::shared_ptr<TMixerSession> FSession;
  TChunk FChunk;
  int FChannel;
  uint32_t FLength;
  bool FStarted = false;
  uint64_t FStartedAt = 0; // SDL ticks of the last Play
};

} // namespace

TSdlAudio::TSdlAudio() = default;
TSdlAudio::~TSdlAudio() = default;

std::unique_ptr<TAudioSound> TSdlAudio::LoadWave(const std::string& fileName) {
  if (!FOpenTried) {
    FOpenTried = true;
    FSession = TMixerSession::Open(FOpenError);
  }
  if (!FSession) throw Exception("No audio device: " + FOpenError);

  // Read through the game's own reader, which refuses a pipe or a device at once where a plain open
  // would wait for a writer; the mixer then decodes from memory.
  std::vector<uint8_t> bytes;
  try {
    bytes = TReadOnlyFile(fileName).ReadAll();
  } catch (const EInOutError&) {
    throw EFOpenError(fileName);
  }
  SDL_RWops* stream =
      SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX)));
  if (!stream) throw EFOpenError(fileName);
  if (!HasWaveHeader(stream)) {
    SDL_RWclose(stream);
    throw Exception("Not a wave file: " + fileName);
  }
  TChunk chunk(Mixer->LoadWAV_RW(stream, 1)); // closes the stream
  if (!chunk) throw Exception("Cannot read wave file " + fileName + ": " + SDL_GetError());
  return std::make_unique<TSdlSound>(FSession, std::move(chunk));
}

TSdlAudio& SdlAudio() {
  static TSdlAudio audio;
  return audio;
}
