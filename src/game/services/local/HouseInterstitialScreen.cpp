/*
 * Builds the full-screen house ad and runs its countdown. Build creates the widgets and hands the
 * countdown text and the close button to the component; Awake sets the starting state from
 * `closeDelay`, and Update counts down until the button appears. Presses on the card go to
 * `onClicked` and leave the screen up, while Close destroys it and then runs `onClosed`.
 */
#include "game/services/local/HouseInterstitialScreen.h"

#include <cmath>
#include <utility>

#include "engine/loop/Engine.h"
#include "game/services/local/LocalWidgets.h"

namespace game {

namespace {
constexpr float kCardWidth = 900.0f;
constexpr float kCardHeight = 1300.0f;
constexpr float kCorner = 144.0f;
}  // namespace

HouseInterstitialScreen* HouseInterstitialScreen::Build(engine::Scene& scene,
                                                        engine::GameObject* parent,
                                                        const HouseAdCard& card,
                                                        const LocalUiLook& look,
                                                        double closeDelay) {
    // Awake reads `closeDelay`, `countdownTxt` and `closeButton`, so they have to be set before it
    // runs; all three are assigned while this scope is open.
    engine::Scene::BuildScope scope(scene);
    engine::GameObject* root = LocalWidgets::CreateCanvas(scene, parent, "HouseInterstitial",
                                                          look.interstitialSortingOrder);
    auto* screen = root->AddComponent<HouseInterstitialScreen>();
    screen->closeDelay = closeDelay;
    LocalWidgets::AddImage(LocalWidgets::Fill(scene, root, "HouseAdBackdrop"), "", look.adBackdrop,
                           true);

    engine::Ref<HouseInterstitialScreen> self(screen);
    // Centres the card on a 1080 by 1920 layout: x is (1080 - 900) / 2 = 90 and y is (1920 - 1300)
    // / 2 = 310.
    engine::Button* cardButton = LocalWidgets::MakeButton(
        scene, root, "HouseAdCardButton", (1080.0f - kCardWidth) * 0.5f,
        (1920.0f - kCardHeight) * 0.5f, kCardWidth, kCardHeight, look.panelSprite, look.panel, "",
        look.panelText, look.bodySize, [self] {
            HouseInterstitialScreen* s = self;
            if (!s) return;
            // Read at the moment of the press, so a handler set after Build is found, and called
            // through a copy, so it may replace `onClicked` or close the screen while it runs.
            if (std::function<void()> clicked = s->onClicked) clicked();
        });
    engine::GameObject* panel = cardButton->gameObject();
    // The pictures and texts let the press through to the card.
    LocalWidgets::AddImage(LocalWidgets::Box(scene, panel, "HouseAdPicture", 150, 90, 600, 600),
                           card.sprite, card.sprite.empty() ? card.accent : engine::Color::White(),
                           false);
    // Positions inside the card are relative to it, with equal margins across its 900 width: 40 +
    // 820 + 40 here, 70 + 760 + 70 for the body and 190 + 520 + 190 for the action.
    LocalWidgets::AddLabel(LocalWidgets::Box(scene, panel, "HouseAdTitle", 40, 730, 820, 110),
                           card.title, look.titleSize, look.panelText, true);
    LocalWidgets::AddLabel(LocalWidgets::Box(scene, panel, "HouseAdBody", 70, 850, 760, 180),
                           card.body, look.bodySize, look.panelText, false);
    engine::GameObject* action =
        LocalWidgets::Box(scene, panel, "HouseAdAction", 190, 1080, 520, kCorner);
    LocalWidgets::AddImage(action, look.buttonSprite, card.accent, false);
    LocalWidgets::AddLabel(LocalWidgets::Fill(scene, action, "HouseAdActionCaption"), card.action,
                           look.buttonSize, card.actionText.value_or(look.buttonText), true);

    LocalWidgets::AddLabel(LocalWidgets::Box(scene, root, "HouseAdBadge", 40, 40, 120, 70),
                           look.adBadge, look.bodySize, look.adText, true);
    // The left edge is 1080 - 40 - 144 = 896, which leaves 40 free at the right. The text starts
    // empty because ShowCountdown fills it in.
    screen->countdownTxt =
        LocalWidgets::AddLabel(LocalWidgets::Box(scene, root, "HouseAdCountdown",
                                                 1080 - 40 - kCorner, 40, kCorner, kCorner),
                               "", look.titleSize, look.adText, true);
    engine::Button* close = LocalWidgets::CornerCloseButton(
        scene, root, "HouseAdCloseButton", "HouseAdCloseIcon", look, [self] {
            if (HouseInterstitialScreen* s = self) s->Close();
        });
    screen->closeButton = close->gameObject();
    return screen;
}

void HouseInterstitialScreen::Awake() {
    remaining_ = closeDelay;
    // With a delay of zero or less the close button is there from the start and no countdown is
    // shown.
    if (closeButton) closeButton->SetActive(remaining_ <= 0.0);
    ShowCountdown();
}

void HouseInterstitialScreen::Update() {
    if (remaining_ <= 0.0) return;
    remaining_ -= engine().deltaTime();
    // Frame steps are float sums; a hair left is none.
    if (remaining_ <= 1e-6) {
        // Without this a remainder of 0.0000005 would round up to "1" and hold the close button
        // back for another frame.
        remaining_ = 0.0;
        if (closeButton) closeButton->SetActive(true);
    }
    ShowCountdown();
}

void HouseInterstitialScreen::ShowCountdown() {
    engine::Text* text = countdownTxt;
    if (!text) return;
    text->gameObject()->SetActive(remaining_ > 0.0);
    // Rounding up keeps "0" from showing while time is left: 3.0 and 2.4 both give "3", and 0.2
    // gives "1".
    text->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
}

void HouseInterstitialScreen::Close() {
    // A second call finds the object no longer alive and returns, so `onClosed` runs at most once.
    // The countdown is not checked, so code can take the screen away early.
    if (!gameObject()->IsAlive()) return;
    // Moved to a local first, so that the callback can run after Destroy without touching this
    // component.
    std::function<void()> closed = std::move(onClosed);
    scene().Destroy(gameObject());
    if (closed) closed();
}

}  // namespace game
