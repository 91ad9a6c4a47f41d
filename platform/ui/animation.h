#pragma once
// An animation control of a dialog, by id, playing frames that are images of our own (by resource id).
// Workers call it directly; the calls are carried to the user-interface thread.

#include <optional>
#include <vector>

namespace platform::ui {

class Dialog;

// An animation resource: its frames (image resource ids) in order and the time each is shown.
struct AnimationClip
{
    std::vector<int> frames;
    int frame_ms = 100;
};

// The clips by resource id, registered once (any thread); a later registration replaces an earlier one.
void RegisterAnimationClip(int clip_id, AnimationClip clip);
std::optional<AnimationClip> FindAnimationClip(int clip_id);

class Animation
{
public:
    Animation(Dialog& dialog, int id) : m_dialog(dialog), m_id(id) {}

    // Opens a clip: the frames in order and the time each is shown.
    void Open(std::vector<int> frame_image_ids, int frame_ms = 100);
    // Opens a registered clip; false (and nothing opened) when no clip has that id.
    bool OpenClip(int clip_id);
    bool IsOpen() const;
    // Plays frames from..to (to -1: the last), repeat times (-1: endlessly); shows the control.
    void Play(int from, int to, int repeat);
    // Shows one frame and stops.
    bool Seek(int frame);
    // Hides the control and stops playing.
    bool Stop();
    bool Playing() const;
    int CurrentFrame() const;
    // One step of playing (the backend's frame timer; tests call it directly). False when it stopped.
    bool Step();

private:
    Dialog& m_dialog;
    int m_id;
};

}  // namespace platform::ui
