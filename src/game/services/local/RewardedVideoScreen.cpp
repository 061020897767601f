/*
 * Lays out the full-screen rewarded video and runs its countdown. Build creates the widgets, Awake
 * starts the clock from countdown, and Update takes each frame's time off it until onFinished is
 * raised. Close may come before or after that point and reports through onClosed. Both callbacks
 * start out empty, and an empty one is skipped.
 */
#include "game/services/local/RewardedVideoScreen.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/loop/Engine.h"
#include "game/services/local/LocalWidgets.h"

namespace game {

namespace {
constexpr float kCardWidth = 900.0f;
constexpr float kCardHeight = 1100.0f;
}  // namespace

RewardedVideoScreen* RewardedVideoScreen::Build(engine::Scene& scene, engine::GameObject* parent,
                                                const HouseAdCard& card, const LocalUiLook& look,
                                                double countdown) {
    // Awake copies countdown and writes both labels, so those fields have to be set before it
    // runs; the scope spans the whole build.
    engine::Scene::BuildScope scope(scene);
    engine::GameObject* root =
        LocalWidgets::CreateCanvas(scene, parent, "RewardedVideo", look.interstitialSortingOrder);
    auto* screen = root->AddComponent<RewardedVideoScreen>();
    screen->countdown = countdown;
    // The backdrop takes raycasts across the whole canvas, so presses beside the card do not reach
    // what lies beneath.
    LocalWidgets::AddImage(LocalWidgets::Fill(scene, root, "RewardedVideoBackdrop"), "",
                           look.adBackdrop, true);

    // The card is centred with (1080 - 900) / 2 = 90 on each side. It covers y 300 to 1400, which
    // leaves the countdown at 1460 clear below it.
    engine::GameObject* panel =
        LocalWidgets::Box(scene, root, "RewardedVideoCard", (1080.0f - kCardWidth) * 0.5f, 300,
                          kCardWidth, kCardHeight);
    LocalWidgets::AddImage(panel, look.panelSprite, look.panel, true);
    // A card without a picture shows a flat square in its accent colour; a picture is tinted
    // white, which keeps its own colours.
    LocalWidgets::AddImage(
        LocalWidgets::Box(scene, panel, "RewardedVideoPicture", 150, 80, 600, 600), card.sprite,
        card.sprite.empty() ? card.accent : engine::Color::White(), false);
    LocalWidgets::AddLabel(LocalWidgets::Box(scene, panel, "RewardedVideoTitle", 40, 720, 820, 110),
                           card.title, look.titleSize, look.panelText, true);
    LocalWidgets::AddLabel(LocalWidgets::Box(scene, panel, "RewardedVideoBody", 70, 840, 760, 180),
                           card.body, look.bodySize, look.panelText, false);

    LocalWidgets::AddLabel(LocalWidgets::Box(scene, root, "RewardedVideoBadge", 40, 40, 120, 70),
                           look.adBadge, look.bodySize, look.adText, true);
    screen->countdownTxt = LocalWidgets::AddLabel(
        LocalWidgets::Box(scene, root, "RewardedVideoCountdown", 90, 1460, 900, 110), "",
        look.titleSize, look.adText, true);
    screen->hintTxt = LocalWidgets::AddLabel(
        LocalWidgets::Box(scene, root, "RewardedVideoHint", 90, 1580, 900, 90), "", look.bodySize,
        look.adText, false);

    engine::Ref<RewardedVideoScreen> self(screen);
    // The listener tests a Ref instead of holding a raw pointer, so a click after the screen is
    // gone does nothing.
    LocalWidgets::CornerCloseButton(scene, root, "RewardedVideoCloseButton",
                                    "RewardedVideoCloseIcon", look, [self] {
                                        if (RewardedVideoScreen* s = self) s->Close();
                                    });
    return screen;
}

void RewardedVideoScreen::Awake() {
    remaining_ = countdown;
    ShowCountdown();
}

void RewardedVideoScreen::Update() {
    // Once the clock stands at zero, later frames stop here, so onFinished is not raised again.
    if (remaining_ <= 0.0) return;
    remaining_ -= engine().deltaTime();
    // Frame steps are float sums; a hair left is none.
    if (remaining_ <= 1e-6) {
        // Set to exactly zero before the text is redrawn: a leftover of 0.0000005 would be rounded
        // up and read "Reward in 1".
        remaining_ = 0.0;
        ShowCountdown();
        // The handler runs from a local. It may call Close, which clears onFinished, and that must
        // not destroy the function while it is running.
        if (std::function<void()> finished = std::move(onFinished)) finished();
        return;
    }
    ShowCountdown();
}

void RewardedVideoScreen::ShowCountdown() {
    const bool done = remaining_ <= 0.0;
    if (engine::Text* text = countdownTxt) {
        // Rounded up, so 4.2 seconds left reads 5 and the last fraction of a second reads 1, never
        // 0.
        text->text = done ? std::string("Reward earned!")
                          : "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining_)));
    }
    if (engine::Text* hint = hintTxt) {
        hint->text = done ? "Close the video to collect it." : "Closing now gives no reward.";
    }
}

void RewardedVideoScreen::Close() {
    // A repeated call stops here, so the close is reported once.
    if (!gameObject()->IsAlive()) return;
    std::function<void()> closed = std::move(onClosed);
    // Dropped so that a screen closed early cannot earn the reward afterwards. The close handler
    // was taken out first and is called last, so no member is touched after it has run.
    onFinished = nullptr;
    scene().Destroy(gameObject());
    if (closed) closed();
}

}  // namespace game
