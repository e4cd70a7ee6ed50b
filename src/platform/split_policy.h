#pragma once
// Whether the software 3D device shares its draws between two threads. Sharing about
// halves the time a picture takes, but costs more processor time in all (handing the
// work over, waking the helper), which a machine that draws a picture well within a
// frame has no reason to pay. So draws are shared only while pictures are slow to draw.
namespace kv {

class SplitPolicy {
public:
    // A picture slower than this on one thread leaves too little of a 60 Hz frame for
    // the rest; a few in a row, so that one hiccup does not count.
    static constexpr double slowMilliseconds = 6.0;
    static constexpr int slowPicturesInARow = 3;
    // Shared pictures quicker than this would take about twice as long on one thread,
    // still well inside the limit above; two seconds of them in a row.
    static constexpr double quickMilliseconds = 2.0;
    static constexpr int quickPicturesInARow = 120;

    // The time the last picture's draws took, however they were shared.
    void pictureDrawn(double milliseconds);
    bool sharing() const { return sharing_; }

private:
    bool sharing_ = false;
    int inARow_ = 0;  // pictures in a row that argue for changing
};

}  // namespace kv
