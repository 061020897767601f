/*
 * Runs a house banner from loading to removal. A load finishes through the service's delayed
 * calls, picks a card, builds a hidden canvas for it and reports the result; showing that canvas
 * then triggers the impression and payment events. Delayed steps and the click handler hold the
 * banner weakly and check that it has not been destroyed, so they do nothing once it is gone. The
 * weak references come from shared_from_this, so the banner must be owned by a shared_ptr.
 */
#include "game/services/local/LocalBannerView.h"

#include <utility>

#include "engine/core/Scene.h"
#include "game/services/local/LocalAdsSdk.h"
#include "game/services/local/LocalWidgets.h"

namespace game {

LocalBannerView::LocalBannerView(std::weak_ptr<LocalAdsSdk> sdk, std::string adUnitId,
                                 AdsSdk::AdPosition position)
    : sdk_(std::move(sdk)), adUnitId_(std::move(adUnitId)), position_(position) {}

LocalBannerView::~LocalBannerView() {
    // The canvas belongs to the host's scene, so it would stay there if the banner went without
    // removing it.
    RemoveWidget();
}

void LocalBannerView::LoadAd(const AdRequest& request) {
    std::shared_ptr<LocalAdsSdk> sdk = sdk_.lock();
    if (!sdk || destroyed_) return;
    sdk->CountBannerLoad();
    sdk->CountRequest(request);
    std::weak_ptr<LocalBannerView> weak = weak_from_this();
    sdk->Later(sdk->config().bannerLoadDelay, [weak] {
        std::shared_ptr<LocalBannerView> self = weak.lock();
        std::shared_ptr<LocalAdsSdk> service = self ? self->sdk_.lock() : nullptr;
        if (!service || self->destroyed_) return;
        // The configured error is read when the delay ends, so a change made during the wait
        // counts. A failure returns before Build(), which leaves an earlier ad and its canvas in
        // place.
        if (std::optional<AdError> error = service->LoadError(service->config().bannerLoadError)) {
            // The handler is copied before the call because it may call Destroy(), which clears
            // the member while the function is still running.
            if (auto failed = self->OnBannerAdLoadFailed) failed(*error);
            return;
        }
        const HouseAdCard& card = service->NextCard();
        self->response_ = service->Describe(card, self->adUnitId_);
        self->Loaded(card);
    });
}

void LocalBannerView::Loaded(const HouseAdCard& card) {
    Build(card);
    // Set before the handler runs, so a Show() made inside it already records the impression. The
    // second Show() below then finds nothing due.
    impressionDue_ = true;
    if (auto loaded = OnBannerAdLoaded) loaded();
    // A banner already showing shows the new ad at once.
    if (visible_) Show();
}

void LocalBannerView::Build(const HouseAdCard& card) {
    // The old canvas goes first, so a reload never leaves two banners. If the service or host has
    // gone, the banner is left without a canvas.
    RemoveWidget();
    std::shared_ptr<LocalAdsSdk> sdk = sdk_.lock();
    LocalServiceHost* host = sdk ? sdk->host() : nullptr;
    if (!host) return;
    engine::Scene& scene = host->scene();
    const LocalUiLook& look = sdk->look();

    engine::GameObject* canvas = LocalWidgets::CreateCanvas(
        scene, host->gameObject(), "HouseBannerCanvas", look.bannerSortingOrder);
    // Any position other than TOP puts the banner at the bottom: 1920 - 150 = 1770. Across, (1080
    // - 960) / 2 leaves 60 units on each side.
    const float y = position_ == AdsSdk::AdPosition::TOP ? 0.0f : 1920.0f - kHeight;
    std::weak_ptr<LocalBannerView> weak = weak_from_this();
    engine::Button* banner = LocalWidgets::MakeButton(
        scene, canvas, "HouseAdBanner", (1080.0f - kWidth) * 0.5f, y, kWidth, kHeight, "",
        look.bannerGround, "", look.bannerText, look.bodySize, [weak] {
            std::shared_ptr<LocalBannerView> self = weak.lock();
            if (!self || self->destroyed_) return;
            if (auto clicked = self->OnAdClicked) clicked();
        });
    banner->pressedScale = 1.0f;
    engine::GameObject* obj = banner->gameObject();
    // The picture is 120 high with 15 above and below, filling the 150 of the strip. A card
    // without a sprite shows a block of its accent colour instead.
    LocalWidgets::AddImage(LocalWidgets::Box(scene, obj, "HouseAdBannerPicture", 15, 15, 120, 120),
                           card.sprite, card.sprite.empty() ? card.accent : engine::Color::White(),
                           false);
    // A strip this low holds one line: the card's title and its call to action.
    LocalWidgets::AddLabel(
        LocalWidgets::Box(scene, obj, "HouseAdBannerTitle", 160, 0, 560, kHeight), card.title,
        look.bodySize * 0.9f, look.bannerText, true, engine::TextAlignment::MiddleLeft);
    engine::GameObject* action =
        LocalWidgets::Box(scene, obj, "HouseAdBannerAction", 740, 35, 205, 80);
    LocalWidgets::AddImage(action, look.buttonSprite, card.accent, false);
    LocalWidgets::AddLabel(LocalWidgets::Fill(scene, action, "HouseAdBannerActionCaption"),
                           card.action, look.bodySize * 0.7f,
                           card.actionText.value_or(look.buttonText), true);
    LocalWidgets::AddLabel(LocalWidgets::Box(scene, obj, "HouseAdBannerBadge", 0, 0, 60, 36),
                           look.adBadge, 28.0f, look.bannerText, true);
    // Starts hidden; Loaded() shows it at once if the banner is already meant to be visible.
    canvas->SetActive(false);
    widget_ = canvas;
}

void LocalBannerView::Show() {
    if (destroyed_) return;
    // Recorded even when there is no canvas yet, so a Show() made before the load finishes takes
    // effect in Loaded().
    visible_ = true;
    engine::GameObject* widget = widget_.get();
    if (!widget) return;
    widget->SetActive(true);
    if (!impressionDue_) return;
    // Cleared before the event is queued, so Show(), Hide(), Show() on one ad reports a single
    // impression. The next successful load sets it again.
    impressionDue_ = false;
    std::shared_ptr<LocalAdsSdk> sdk = sdk_.lock();
    if (!sdk) return;
    std::weak_ptr<LocalBannerView> weak = weak_from_this();
    sdk->Later(0.0, [weak] {
        std::shared_ptr<LocalBannerView> self = weak.lock();
        std::shared_ptr<LocalAdsSdk> service = self ? self->sdk_.lock() : nullptr;
        if (!service || self->destroyed_) return;
        if (auto impression = self->OnAdImpressionRecorded) impression();
        // The impression handler may have destroyed the banner, in which case no payment is
        // reported.
        if (self->destroyed_) return;
        if (auto paid = self->OnAdPaid) paid(AdValue{0, service->config().currencyCode});
    });
}

void LocalBannerView::Hide() {
    // Keeps the canvas and any impression still due, so a later Show() carries on with the same
    // ad.
    visible_ = false;
    if (engine::GameObject* widget = widget_.get()) widget->SetActive(false);
}

void LocalBannerView::Destroy() {
    // Set first and never set back, so pending loads and later calls to LoadAd() or Show() do
    // nothing. Clearing the handlers also releases whatever they captured.
    destroyed_ = true;
    RemoveWidget();
    OnBannerAdLoaded = nullptr;
    OnBannerAdLoadFailed = nullptr;
    OnAdPaid = nullptr;
    OnAdImpressionRecorded = nullptr;
    OnAdClicked = nullptr;
    OnAdFullScreenContentOpened = nullptr;
    OnAdFullScreenContentClosed = nullptr;
}

void LocalBannerView::RemoveWidget() {
    if (engine::GameObject* widget = widget_.get()) widget->scene().Destroy(widget);
    widget_.Reset();
}

}  // namespace game
