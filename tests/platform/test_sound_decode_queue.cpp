// The background decoder: results, errors, jobs taken out of turn, abandoned jobs and
// shutdown. Blocking is done with promises, never with sleeps.
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "platform/sound_decode_queue.h"

namespace kv {
namespace {

PcmSound soundOfRate(int rate) {
    PcmSound sound;
    sound.channels = 1;
    sound.sampleRate = rate;
    sound.bitsPerSample = 8;
    sound.data = {1, 2, 3};
    return sound;
}

TEST(DecodeQueue, TakeGivesTheJobsResult) {
    DecodeQueue queue;
    auto job = queue.submit([] { return soundOfRate(16000); });
    const PcmSound sound = job->take();
    EXPECT_EQ(sound.sampleRate, 16000);
    EXPECT_EQ(sound.data, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(DecodeQueue, TakeRethrowsTheJobsError) {
    DecodeQueue queue;
    auto job = queue.submit([]() -> PcmSound { throw SoundError("mp3: broken"); });
    EXPECT_THROW(job->take(), SoundError);
}

TEST(DecodeQueue, ANeededJobDoesNotWaitBehindABusyWorker) {
    DecodeQueue queue;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> started;
    auto slow = queue.submit([&, released] {
        started.set_value();
        released.wait();
        return soundOfRate(1);
    });
    started.get_future().wait();  // the worker is now stuck in the first job
    auto needed = queue.submit([] { return soundOfRate(2); });
    EXPECT_EQ(needed->take().sampleRate, 2);  // ran here, or this would never return
    release.set_value();
    EXPECT_EQ(slow->take().sampleRate, 1);
}

TEST(DecodeQueue, AJobWhoseOwnerLetGoIsSkipped) {
    DecodeQueue queue;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto blocker = queue.submit([released] {
        released.wait();
        return soundOfRate(1);
    });
    std::atomic<bool> abandonedRan{false};
    queue.submit([&] {
        abandonedRan = true;
        return soundOfRate(2);
    });  // the returned job is dropped at once
    std::promise<void> lastRan;
    auto last = queue.submit([&] {
        lastRan.set_value();
        return soundOfRate(3);
    });
    release.set_value();
    lastRan.get_future().wait();  // only the worker runs it, after passing the abandoned job
    EXPECT_FALSE(abandonedRan);
    EXPECT_EQ(last->take().sampleRate, 3);
    EXPECT_EQ(blocker->take().sampleRate, 1);
}

TEST(DecodeQueue, JobsStillWorkAfterTheQueueIsGone) {
    std::shared_ptr<DecodeJob> job;
    {
        DecodeQueue queue;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        auto blocker = queue.submit([released] {
            released.wait();
            return soundOfRate(1);
        });
        job = queue.submit([] { return soundOfRate(44100); });
        release.set_value();
    }
    EXPECT_EQ(job->take().sampleRate, 44100);
}

TEST(DecodeQueue, DecodesOnItsOwnWithoutBeingAsked) {
    DecodeQueue queue;
    std::promise<void> ran;
    auto job = queue.submit([&] {
        ran.set_value();
        return soundOfRate(8000);
    });
    ran.get_future().wait();  // returns only if the worker ran the job by itself
    EXPECT_EQ(job->take().sampleRate, 8000);
}

}  // namespace
}  // namespace kv
