// The sound service on OpenAL Soft: one OpenAL buffer and one source per sound, on the
// default playback device or on the loopback device that renders on request.
//
// OpenAL calls happen on the thread that uses the service, except the refilling of
// streamed music on a real device (sound_stream.h). Short compressed waves are decoded
// on a worker thread (sound_decode_queue.h) and reach OpenAL on the using thread, the
// first time a sound needs its samples; long ones (the music) are streamed.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/sound.h"
#include "platform/sound_decode_queue.h"
#include "platform/mp3_stream.h"
#include "platform/sound_loopback.h"
#include "platform/sound_stream.h"
#include "platform/wave.h"

namespace kv {

namespace {

// Volume range in hundredths of a decibel: 0 is the sound as stored, -10000 (-100 dB)
// is as good as silent.
constexpr int kQuietestVolume = -10000;
constexpr int kLoudestVolume = 0;

// Compressed waves at least this long are decoded while they play instead of whole at
// load: the music, megabytes of samples each, while the short effects stay decoded.
constexpr int kStreamedSeconds = 10;

// Wave data holds little-endian samples; OpenAL takes native-endian ones.
static_assert(std::endian::native == std::endian::little, "16-bit wave samples are uploaded as they are stored");

std::string alErrorName(ALenum error) {
    switch (error) {
        case AL_INVALID_NAME: return "invalid name";
        case AL_INVALID_ENUM: return "invalid enum";
        case AL_INVALID_VALUE: return "invalid value";
        case AL_INVALID_OPERATION: return "invalid operation";
        case AL_OUT_OF_MEMORY: return "out of memory";
        default: return "error " + std::to_string(error);
    }
}

// Turns a pending OpenAL error into a SoundError. Called after every group of AL calls.
void checkAl(const char* what) {
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) throw SoundError(std::string("OpenAL: ") + what + ": " + alErrorName(error));
}

std::string alcErrorText(ALCdevice* device) {
    const ALCenum error = alcGetError(device);
    const ALCchar* text = alcGetString(device, error);
    return text ? text : "error " + std::to_string(error);
}

template <typename Fn>
Fn alcFunction(ALCdevice* device, const char* name) {
    void* address = alcGetProcAddress(device, name);
    if (!address) throw SoundError(std::string("OpenAL: function ") + name + " is missing");
    return reinterpret_cast<Fn>(address);
}

struct DeviceCloser {
    void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
using DeviceHandle = std::unique_ptr<ALCdevice, DeviceCloser>;

struct ContextDestroyer {
    void operator()(ALCcontext* context) const {
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
};
using ContextHandle = std::unique_ptr<ALCcontext, ContextDestroyer>;

// A device with its one context and the decoder its sounds share. Every sound holds a
// reference, so the context and device outlive all sources and buffers whatever order the
// game lets go of them in.
class AlSystem {
public:
    // `renderSamples` is set for a loopback device only.
    AlSystem(DeviceHandle device, const ALCint* attributes, LPALCRENDERSAMPLESSOFT renderSamples)
        : device_(std::move(device)), render_(renderSamples) {
        context_.reset(alcCreateContext(device_.get(), attributes));
        if (!context_) throw SoundError("OpenAL: cannot create a context: " + alcErrorText(device_.get()));
        makeCurrent();
        // Direct channels send a buffer's left and right straight to the output's left
        // and right, at full level, with no spatial panning.
        directChannels_ = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
        linearResampler_ = findLinearResampler();
        // A real device plays on its own, so its streams need a thread to refill them; the
        // loopback device refills them as it renders.
        pump_ = std::make_unique<StreamPump>(render_ == nullptr, [this] { return makeCurrentQuietly(); });
    }
    AlSystem(const AlSystem&) = delete;
    AlSystem& operator=(const AlSystem&) = delete;

    // Several devices may exist at once (tests open many); OpenAL calls go to the current
    // context, so every operation first makes its own current. Clears stale errors.
    void makeCurrent() const {
        if (alcGetCurrentContext() != context_.get() && alcMakeContextCurrent(context_.get()) != ALC_TRUE)
            throw SoundError("OpenAL: cannot make the context current: " + alcErrorText(device_.get()));
        alGetError();
    }
    // The same for destructors, which must not throw; false if it failed.
    bool makeCurrentQuietly() const noexcept {
        return alcGetCurrentContext() == context_.get() || alcMakeContextCurrent(context_.get()) == ALC_TRUE;
    }

    bool directChannels() const { return directChannels_; }
    // The index of OpenAL Soft's linear resampler, or -1 when it cannot be chosen.
    ALint linearResampler() const { return linearResampler_; }

    // The listener's gain scales the whole mix after every source's own gain.
    void setOutputGain(float factor) {
        makeCurrent();
        alListenerf(AL_GAIN, std::max(factor, 0.0f));
        checkAl("setting the output volume");
    }
    DecodeQueue& decoder() { return decoder_; }
    StreamPump& pump() { return *pump_; }

    // Loopback only: mixes `frames` stereo float frames into `out`.
    void render(float* out, int frames) {
        if (frames <= 0) return;
        makeCurrent();
        alcGetError(device_.get());  // clear a stale device error
        render_(device_.get(), out, frames);
        const ALCenum error = alcGetError(device_.get());
        if (error != ALC_NO_ERROR)
            throw SoundError(std::string("OpenAL: rendering failed: ") + alcGetString(device_.get(), error));
    }

private:
    // A sound played at another rate is resampled by linear interpolation, as OpenAL Soft
    // 1.19 (Debian 12's) does by default; later versions default to a cubic spline, which
    // would change every such sample. The resampler is found by its name.
    static ALint findLinearResampler() {
        if (alIsExtensionPresent("AL_SOFT_source_resampler") != AL_TRUE) return -1;
        const auto nameOf = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
        if (!nameOf) return -1;
        const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
        for (ALint i = 0; i < count; ++i) {
            const ALchar* name = nameOf(AL_RESAMPLER_NAME_SOFT, i);
            if (name && std::strcmp(name, "Linear") == 0) return i;
        }
        alGetError();
        return -1;
    }

    // Destroyed in reverse: the decoder's thread is joined first, the device closed last.
    DeviceHandle device_;
    ContextHandle context_;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
    bool directChannels_ = false;
    ALint linearResampler_ = -1;
    DecodeQueue decoder_;
    std::unique_ptr<StreamPump> pump_;  // its thread is joined before anything else goes
};

// An OpenAL buffer or source name, deleted with its context current.
using AlGenerate = void (*)(ALsizei, ALuint*);
using AlDelete = void (*)(ALsizei, const ALuint*);

template <AlGenerate Generate, AlDelete Delete>
class AlName {
public:
    AlName(std::shared_ptr<AlSystem> system, const char* what) : system_(std::move(system)) {
        system_->makeCurrent();
        Generate(1, &id_);
        checkAl(what);
    }
    ~AlName() {
        if (system_->makeCurrentQuietly()) {
            Delete(1, &id_);
            alGetError();  // nothing to be done about a failure here
        }
    }
    AlName(const AlName&) = delete;
    AlName& operator=(const AlName&) = delete;

    ALuint id() const { return id_; }

private:
    std::shared_ptr<AlSystem> system_;
    ALuint id_ = 0;
};

using AlBufferName = AlName<alGenBuffers, alDeleteBuffers>;
using AlSourceName = AlName<alGenSources, alDeleteSources>;

// Mono samples doubled into both channels, so that with direct channels a mono sound is
// as loud on each side as it is stored (a panned mono source would come out attenuated).
std::vector<uint8_t> widenToStereo(const PcmSound& pcm) {
    const size_t sampleBytes = static_cast<size_t>(pcm.bitsPerSample / 8);
    const size_t frames = pcm.frames();
    std::vector<uint8_t> stereo(frames * 2 * sampleBytes);
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* from = pcm.data.data() + i * sampleBytes;
        uint8_t* to = stereo.data() + i * 2 * sampleBytes;
        std::memcpy(to, from, sampleBytes);
        std::memcpy(to + sampleBytes, from, sampleBytes);
    }
    return stereo;
}

ALenum alFormat(int channels, int bits) {
    if (channels == 1) return bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

class OpenAlBuffer final : public SoundBuffer {
public:
    // A PCM sound: its samples go to OpenAL now.
    OpenAlBuffer(const std::shared_ptr<AlSystem>& system, const PcmSound& pcm) : OpenAlBuffer(system) { upload(pcm); }
    // A sound still being decoded: its samples go to OpenAL when first needed.
    OpenAlBuffer(const std::shared_ptr<AlSystem>& system, std::shared_ptr<DecodeJob> pending) : OpenAlBuffer(system) {
        pending_ = std::move(pending);
    }
    // A long compressed sound, decoded while it plays.
    OpenAlBuffer(const std::shared_ptr<AlSystem>& system, Mp3Stream stream) : OpenAlBuffer(system) {
        stream_ = std::make_unique<StreamedSource>(source_.id(), std::move(stream), system_->directChannels());
        nativeRate_ = stream_->sampleRate();
        applyPitch();
        system_->pump().add(stream_.get());
    }
    ~OpenAlBuffer() override {
        if (!stream_) return;
        system_->pump().remove(stream_.get());
        if (system_->makeCurrentQuietly()) stream_.reset();
    }
    OpenAlBuffer(const OpenAlBuffer&) = delete;
    OpenAlBuffer& operator=(const OpenAlBuffer&) = delete;

    void setFrequency(int hertz) override {
        if (hertz <= 0) throw SoundError("sound: frequency " + std::to_string(hertz) + " Hz is not positive");
        frequency_ = hertz;
        if (nativeRate_ > 0) applyPitch();  // otherwise applied when the samples arrive
    }

    void setVolume(int hundredthsOfDb) override {
        const int volume = std::clamp(hundredthsOfDb, kQuietestVolume, kLoudestVolume);
        // Hundredths of a decibel to an amplitude factor: 10^(dB / 20).
        const double gain = std::pow(10.0, volume / 2000.0);
        system_->makeCurrent();
        alSourcef(source_.id(), AL_GAIN, static_cast<ALfloat>(gain));
        checkAl("setting a volume");
    }

    void play(bool looped) override {
        if (stream_) {
            system_->makeCurrent();
            stream_->play(looped);
            return;
        }
        ensureSamples();
        system_->makeCurrent();
        alSourcei(source_.id(), AL_LOOPING, looped ? AL_TRUE : AL_FALSE);
        // OpenAL's play does what the game expects: a paused source resumes where it was,
        // a playing or finished one starts again from its beginning.
        alSourcePlay(source_.id());
        checkAl("playing a sound");
    }

    void stop() override {
        // A sound whose samples never arrived was never played: nothing to stop.
        if (nativeRate_ == 0) return;
        system_->makeCurrent();
        if (stream_) {
            stream_->stop();
            return;
        }
        // Pausing keeps the position for the next play. A sound that is not playing is
        // left as it is, so one that played to its end still starts from the beginning.
        alSourcePause(source_.id());
        checkAl("stopping a sound");
    }

    bool playing() const override {
        if (nativeRate_ == 0) return false;
        system_->makeCurrent();
        if (stream_) return stream_->playing();
        ALint state = AL_INITIAL;
        alGetSourcei(source_.id(), AL_SOURCE_STATE, &state);
        checkAl("reading a sound's state");
        return state == AL_PLAYING;
    }

private:
    explicit OpenAlBuffer(const std::shared_ptr<AlSystem>& system)
        : system_(system), buffer_(system, "creating a buffer"), source_(system, "creating a source") {
        system_->makeCurrent();
        const ALuint source = source_.id();
        if (system_->directChannels()) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        if (system_->linearResampler() >= 0) alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, system_->linearResampler());
        // No 3D placement: the sound sits on the listener and distance plays no part.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        checkAl("setting up a source");
    }

    // Waits for (or runs) the decoding of a compressed sound and hands the samples to
    // OpenAL. A decoding failure is reported now and by every later use.
    void ensureSamples() {
        if (!failure_.empty()) throw SoundError(failure_);
        if (!pending_) return;
        std::shared_ptr<DecodeJob> job = std::move(pending_);
        PcmSound pcm;
        try {
            pcm = job->take();
        } catch (const std::exception& e) {
            failure_ = e.what();
            throw SoundError(failure_);
        }
        upload(pcm);
    }

    void upload(const PcmSound& pcm) {
        std::vector<uint8_t> widened;
        const std::vector<uint8_t>* bytes = &pcm.data;
        int channels = pcm.channels;
        if (channels == 1 && system_->directChannels()) {
            widened = widenToStereo(pcm);
            bytes = &widened;
            channels = 2;
        }
        if (bytes->size() > static_cast<size_t>(INT_MAX)) throw SoundError("sound: too long for one buffer");
        system_->makeCurrent();
        alBufferData(buffer_.id(), alFormat(channels, pcm.bitsPerSample), bytes->data(),
                     static_cast<ALsizei>(bytes->size()), pcm.sampleRate);
        checkAl("filling a buffer");
        alSourcei(source_.id(), AL_BUFFER, static_cast<ALint>(buffer_.id()));
        checkAl("attaching a buffer");
        nativeRate_ = pcm.sampleRate;
        applyPitch();
    }

    // A different playback rate is a pitch factor: OpenAL plays the buffer `pitch` times
    // as fast, which also scales its length exactly.
    void applyPitch() {
        const double pitch = frequency_ > 0 ? static_cast<double>(frequency_) / nativeRate_ : 1.0;
        system_->makeCurrent();
        alSourcef(source_.id(), AL_PITCH, static_cast<ALfloat>(pitch));
        checkAl("setting a frequency");
    }

    // Declared first, destroyed last; the source goes before the buffer it plays.
    std::shared_ptr<AlSystem> system_;
    AlBufferName buffer_;
    AlSourceName source_;
    std::shared_ptr<DecodeJob> pending_;  // set until a compressed sound's samples are uploaded
    std::string failure_;                 // why decoding failed, once it has
    int nativeRate_ = 0;                  // the samples' own rate; 0 until they are uploaded
    int frequency_ = 0;                   // playback rate asked for; 0 for the samples' own
    std::unique_ptr<StreamedSource> stream_;  // set for a streamed sound; goes before the source
};

// `kept`, when it holds an owner, keeps `wave` valid: a streamed sound then reads it in
// place.
std::unique_ptr<SoundBuffer> makeBuffer(const std::shared_ptr<AlSystem>& system, std::span<const uint8_t> wave,
                                        KeptBytes kept) {
    // The header is checked now, so a malformed wave fails at creation even when its
    // decoding is left to the worker.
    const WaveInfo info = peekWave(wave);
    if (info.encoding == WaveEncoding::Pcm) return std::make_unique<OpenAlBuffer>(system, decodeWave(wave));
    // Every frame header is walked now (quick), so damaged MP3 data fails at creation;
    // long sounds are then streamed, the samples of short ones decoded on the worker.
    checkMp3Frames(info.data);
    try {
        Mp3Stream streamed = kept.owner ? Mp3Stream(info.data, std::move(kept)) : Mp3Stream(info.data);
        const int64_t frames = streamed.announcedFrames();
        if (frames < 0 || frames >= int64_t{kStreamedSeconds} * streamed.sampleRate())
            return std::make_unique<OpenAlBuffer>(system, std::move(streamed));
    } catch (const SoundError&) {
        // Decoding whole reports what is wrong when the sound is played.
    }
    std::vector<uint8_t> stream(info.data.begin(), info.data.end());
    const std::atomic<bool>* cancel = &system->decoder().cancelled();
    auto job = system->decoder().submit([stream = std::move(stream), cancel] { return decodeMp3(stream, cancel); });
    return std::make_unique<OpenAlBuffer>(system, std::move(job));
}

class PlaybackDevice final : public SoundDevice {
public:
    explicit PlaybackDevice(std::shared_ptr<AlSystem> system) : system_(std::move(system)) {}
    std::unique_ptr<SoundBuffer> createBuffer(std::span<const uint8_t> wave) override {
        return makeBuffer(system_, wave, {});
    }
    std::unique_ptr<SoundBuffer> createBufferKeeping(std::span<const uint8_t> wave, KeptBytes kept) override {
        return makeBuffer(system_, wave, std::move(kept));
    }
    // The sound card plays on its own.
    void advanceFrame() override {}
    void setOutputGain(float factor) override { system_->setOutputGain(factor); }

private:
    std::shared_ptr<AlSystem> system_;
};

class LoopbackDevice final : public LoopbackSoundDevice {
public:
    explicit LoopbackDevice(std::shared_ptr<AlSystem> system) : system_(std::move(system)) {}
    std::unique_ptr<SoundBuffer> createBuffer(std::span<const uint8_t> wave) override {
        return makeBuffer(system_, wave, {});
    }
    std::unique_ptr<SoundBuffer> createBufferKeeping(std::span<const uint8_t> wave, KeptBytes kept) override {
        return makeBuffer(system_, wave, std::move(kept));
    }
    void advanceFrame() override { mix(kSamplesPerFrame); }
    void setOutputGain(float factor) override { system_->setOutputGain(factor); }

    std::vector<int16_t> render(int sampleFrames) override {
        if (sampleFrames < 0) throw SoundError("sound: cannot render a negative number of samples");
        mix(sampleFrames);
        std::vector<int16_t> samples(mixed_.size());
        std::transform(mixed_.begin(), mixed_.end(), samples.begin(), [](float value) {
            const long scaled = std::lround(static_cast<double>(value) * 32768.0);
            return static_cast<int16_t>(std::clamp(scaled, -32768L, 32767L));
        });
        return samples;
    }

private:
    // Streamed sounds are refilled before every piece of at most one frame's length, as
    // the frames of a headless run do, so their queues never run dry.
    void mix(int sampleFrames) {
        mixed_.resize(static_cast<size_t>(sampleFrames) * kChannels);
        int done = 0;
        do {
            system_->makeCurrent();
            system_->pump().refillAll();
            const int piece = system_->pump().empty() ? sampleFrames - done : std::min(sampleFrames - done, kSamplesPerFrame);
            system_->render(mixed_.data() + static_cast<size_t>(done) * kChannels, piece);
            done += piece;
        } while (done < sampleFrames);
    }

    std::shared_ptr<AlSystem> system_;
    std::vector<float> mixed_;
};

// The game uses no effects: without auxiliary sends each of the context's voices is
// smaller (about 0.8 MB less for OpenAL Soft's 256 voices). The mix is the same.
void addNoEffectSends(ALCdevice* device, std::vector<ALCint>& attributes) {
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX") == ALC_TRUE)
        attributes.insert(attributes.end(), {ALC_MAX_AUXILIARY_SENDS, 0});
}

std::shared_ptr<AlSystem> openPlaybackSystem() {
    DeviceHandle device(alcOpenDevice(nullptr));
    if (!device) throw SoundError("OpenAL: no sound device could be opened");
    std::vector<ALCint> attributes;
    addNoEffectSends(device.get(), attributes);
    attributes.push_back(0);
    return std::make_shared<AlSystem>(std::move(device), attributes.data(), nullptr);
}

// Sets an environment variable of this process for OpenAL to read at its first call.
void setOwnEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);  // the C runtime's copy, which OpenAL Soft reads there
#else
    ::setenv(name, value, 1);
#endif
}

std::shared_ptr<AlSystem> openLoopbackSystem() {
    // Rendering on request needs no sound server. OpenAL picks its backends once, at its
    // first call: with only the null one it loads and connects none (a PulseAudio client
    // would leave a folder in /tmp behind at every start).
    setOwnEnvironment("ALSOFT_DRIVERS", "null");
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE)
        throw SoundError("OpenAL: the loopback device is not available");
    const auto openLoopback = alcFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    DeviceHandle device(openLoopback(nullptr));
    if (!device) throw SoundError("OpenAL: cannot open a loopback device: " + alcErrorText(nullptr));
    const auto formatSupported =
        alcFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>(device.get(), "alcIsRenderFormatSupportedSOFT");
    const auto render = alcFunction<LPALCRENDERSAMPLESSOFT>(device.get(), "alcRenderSamplesSOFT");
    // Float output: OpenAL Soft dithers integer output, which would put noise on silence.
    // Floats come out exact and are rounded to 16 bits here without any noise.
    if (formatSupported(device.get(), LoopbackSoundDevice::kSampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE)
        throw SoundError("OpenAL: the loopback device cannot render 44100 Hz stereo");
    std::vector<ALCint> attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                      ALC_FLOAT_SOFT,           ALC_FREQUENCY,   LoopbackSoundDevice::kSampleRate};
    // Plain mixing only: no head-related filtering, and no limiter (it would delay the output).
    if (alcIsExtensionPresent(device.get(), "ALC_SOFT_HRTF") == ALC_TRUE)
        attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
    if (alcIsExtensionPresent(device.get(), "ALC_SOFT_output_limiter") == ALC_TRUE)
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    addNoEffectSends(device.get(), attributes);
    attributes.push_back(0);
    return std::make_shared<AlSystem>(std::move(device), attributes.data(), render);
}

}  // namespace

std::unique_ptr<LoopbackSoundDevice> openLoopbackSoundDevice() {
    return std::make_unique<LoopbackDevice>(openLoopbackSystem());
}

std::unique_ptr<SoundDevice> openSoundDevice(bool loopback) {
    if (loopback) return openLoopbackSoundDevice();
    return std::make_unique<PlaybackDevice>(openPlaybackSystem());
}

}  // namespace kv
