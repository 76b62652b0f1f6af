/*
 * Asks for a rewarded advert on a panel's behalf and shows a timed line when the player gets
 * nothing from it. Offer reports a refusal at once; if an advert is ready it sets waiting_, and
 * the ended event later leads to Ended, which reports a failure. Both go through Show, which
 * restarts the timer routine.
 */
#include "game/road/AdvertNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

RewardedAdState AdvertNotice::Offer(RewardAdType type) {
    const RewardedAdState state = Adverts::OfferRewardedAd(type);
    waiting_ = state == RewardedAdState::Ready;
    if (!waiting_) Show(RewardedAdNotice(state));
    return state;
}

void AdvertNotice::OnEnable() {
    Adverts::RewardedAdEnded.Subscribe(this, &AdvertNotice::Ended);
}

void AdvertNotice::OnDisable() {
    Adverts::RewardedAdEnded.Unsubscribe(this, &AdvertNotice::Ended);
}

void AdvertNotice::Ended(RewardedAdEnd end) {
    // Another panel's advert is not ours to explain.
    if (!waiting_) return;
    waiting_ = false;
    // A paid reward has an empty line, so nothing is shown for it.
    if (const char* line = RewardedAdNotice(end); *line) Show(line);
}

void AdvertNotice::Show(const char* line) {
    if (!*line) return;
    if (eng::Text* t = text.Get()) t->text = line;
    // Without this stop, a line shown 1.5 s into the previous one would be hidden by the old timer
    // after half a second.
    if (shown_) StopRoutine(shown_);
    shown_ = StartRoutine(IEShow());
}

bool AdvertNotice::Shown() const {
    const eng::GameObject* go = notice.Get();
    return go && go->activeSelf();
}

eng::Routine AdvertNotice::IEShow() {
    if (eng::GameObject* go = notice.Get()) go->SetActive(true);
    // Real time, because game time may stand still while a panel is open.
    co_await eng::WaitForSecondsRealtime{showSeconds};
    if (eng::GameObject* go = notice.Get()) go->SetActive(false);
    shown_ = {};
}

AdvertNotice* BuildAdvertNotice(eng::Transform* host, eng::Transform* panel,
                                const std::string& name, float height) {
    const eng::Theme& t = eng::Theme::Get();
    eng::Text* line = t.MakeLabel(panel, name, "", eng::Theme::TextStyle::Body);
    eng::RectTransform::Of(line->gameObject())->Place({0.5f, 0}, {0, height}, {820, 60});
    line->color = t.palette.danger;
    line->gameObject()->SetActive(false);
    // Parented to the host, since hiding the panel would also deactivate a child of the panel.
    eng::GameObject* owner =
        eng::CreateUiObject(*host->gameObject()->scene(), name + " Logic", host);
    auto* notice = owner->AddComponent<AdvertNotice>();
    notice->notice = line->gameObject();
    notice->text = line;
    return notice;
}
