#include "platform/ui/animation.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/ui/dialog.h"

namespace platform::ui {

namespace {

std::mutex g_clips_lock;

std::map<int, AnimationClip>& Clips()
{
    static std::map<int, AnimationClip> clips;
    return clips;
}

}  // namespace

void RegisterAnimationClip(int clip_id, AnimationClip clip)
{
    std::lock_guard lock(g_clips_lock);
    Clips()[clip_id] = std::move(clip);
}

std::optional<AnimationClip> FindAnimationClip(int clip_id)
{
    std::lock_guard lock(g_clips_lock);
    const auto it = Clips().find(clip_id);
    if (it == Clips().end())
        return std::nullopt;
    return it->second;
}

void Animation::Open(std::vector<int> frame_image_ids, int frame_ms)
{
    m_dialog.ChangeControl(m_id, what::Animation, [&](ControlState& c) {
        c.animation = AnimationState{};
        c.animation.frames = std::move(frame_image_ids);
        c.animation.frame_ms = frame_ms > 0 ? frame_ms : 100;
    });
}

bool Animation::OpenClip(int clip_id)
{
    std::optional<AnimationClip> clip = FindAnimationClip(clip_id);
    if (!clip || clip->frames.empty())
        return false;
    Open(std::move(clip->frames), clip->frame_ms);
    return true;
}

bool Animation::IsOpen() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return !c.animation.frames.empty(); });
}

void Animation::Play(int from, int to, int repeat)
{
    m_dialog.ChangeControl(m_id, what::Animation | what::Visible, [&](ControlState& c) {
        auto& a = c.animation;
        if (a.frames.empty())
            return;
        const int last = static_cast<int>(a.frames.size()) - 1;
        a.from = from < 0 || from > last ? 0 : from;
        a.to = to < 0 || to > last ? last : to;
        a.repeat = repeat;
        a.current = a.from;
        a.playing = true;
        c.visible = true;
    });
}

bool Animation::Seek(int frame)
{
    return m_dialog.ChangeControl(m_id, what::Animation, [&](ControlState& c) {
        auto& a = c.animation;
        if (a.frames.empty() || frame < 0 || frame >= static_cast<int>(a.frames.size()))
            return false;
        a.current = frame;
        a.playing = false;
        return true;
    });
}

bool Animation::Stop()
{
    return m_dialog.ChangeControl(m_id, what::Animation | what::Visible, [&](ControlState& c) {
        if (c.animation.frames.empty())
            return false;
        c.animation.playing = false;
        c.visible = false;
        return true;
    });
}

bool Animation::Playing() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.animation.playing; });
}

int Animation::CurrentFrame() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.animation.current; });
}

bool Animation::Step()
{
    return m_dialog.ChangeControl(m_id, what::Animation, [&](ControlState& c) {
        auto& a = c.animation;
        if (!a.playing)
            return false;
        if (a.current < a.to) {
            ++a.current;
            return true;
        }
        if (a.repeat == -1 || a.repeat > 1) {
            if (a.repeat > 1)
                --a.repeat;
            a.current = a.from;
            return true;
        }
        a.playing = false;
        return false;
    });
}

}  // namespace platform::ui
