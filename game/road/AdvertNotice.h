#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/platform/Adverts.h"

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng

/// The line on a panel that tells the player why its advert button opened no advert, or why the
/// advert that did open paid nothing (closed early, failed to open). It lives on an object that
/// stays active while the panel comes and goes, and shows `notice` for two seconds of real time,
/// so it also works on a paused screen.
class AdvertNotice : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> notice;
    eng::Ref<eng::Text> text;
    float showSeconds = 2;

    /// What an advert button does: asks the coordinator for a rewarded advert paying `type` and
    /// tells the player when none opens. Returns what the coordinator said.
    RewardedAdState Offer(RewardAdType type);
    /// Shows `line` for `showSeconds`, from now (a second line replaces the first).
    void Show(const char* line);
    bool Shown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Ended(RewardedAdEnd end);
    eng::Routine IEShow();

    /// An advert asked for here is open: its end is ours to report.
    bool waiting_ = false;
    eng::RoutineHandle shown_;
};

/// A hidden notice line "<name>" in `panel` (a panel box 900 wide), its centre `height` above the
/// panel's bottom edge, with its `AdvertNotice` on an object of its own under `host`, which must
/// stay active.
AdvertNotice* BuildAdvertNotice(eng::Transform* host, eng::Transform* panel,
                                const std::string& name, float height);
