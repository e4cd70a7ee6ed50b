#pragma once
// A sound device for tests that makes no sound and keeps a log of what it was asked.
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace kv::test {

struct SoundLog {
    std::vector<std::string> ops;  // e.g. "3 play looped", "3 stop" (3 = buffer number)
};

class FakeSoundBuffer final : public SoundBuffer {
public:
    FakeSoundBuffer(int id, SoundLog& log) : id_(id), log_(log) {}
    void setFrequency(int hz) override { add("frequency " + std::to_string(hz)); }
    void setVolume(int v) override { add("volume " + std::to_string(v)); }
    void play(bool looped) override {
        playing_ = true;
        add(looped ? "play looped" : "play once");
    }
    void stop() override {
        playing_ = false;
        add("stop");
    }
    bool playing() const override { return playing_; }

private:
    void add(const std::string& what) { log_.ops.push_back(std::to_string(id_) + " " + what); }
    int id_;
    SoundLog& log_;
    bool playing_ = false;
};

class FakeSoundDevice final : public SoundDevice {
public:
    std::unique_ptr<SoundBuffer> createBuffer(std::span<const uint8_t>) override {
        return std::make_unique<FakeSoundBuffer>(created_++, log);
    }
    void advanceFrame() override { ++frames; }
    void setOutputGain(float factor) override { gain = factor; }

    SoundLog log;
    int frames = 0;
    float gain = 1.0f;

private:
    int created_ = 0;
};

}  // namespace kv::test
