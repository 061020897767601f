/*
 * Assembles the free-coins popup, the daily gift calendar and the skin picker out of widgets, and
 * gives each view component the parts it changes at run time. Each builder makes the view first,
 * then its panel, then the contents, because buttons and slots bind to components that must
 * already exist. The calendar and the picker repeat one slot helper per entry, and a slot's index
 * ties it to its place in the view's lists. Drawing order matters throughout: later siblings cover
 * earlier ones, and the slots rely on that to show their state.
 */
#include "content/ShopLayouts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include "content/BoardTemplates.h"
#include "content/LayoutKit.h"
#include "content/ViewLayouts.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/managers/AudioManager.h"
#include "game/managers/FreeAdsTimer.h"
#include "game/ui/DailyGiftView.h"
#include "game/ui/DailySlot.h"
#include "game/ui/HomeView.h"
#include "game/ui/ShopSlot.h"
#include "game/ui/ShopView.h"
#include "game/ui/SkinView.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using game::RewardModel;

// The light card tones used inside panels, and the muted text on them.
// Quieter words on the light cards and panels, still 4.5:1 on the darkest of them.
constexpr Color kMutedText = Color::FromHex(0x5A5A6A);
// These tones are shared between popups. kCard backs a future day, an unselected skin and the
// countdown block; kCardToday marks both the day to claim and the selected skin, so changing one
// shows in two places.
constexpr Color kCard = Color::FromHex(0xECE7DE);
constexpr Color kCardMissed = Color::FromHex(0xE2DDD4);
constexpr Color kCardToday = Color::FromHex(0xFFE08A);
constexpr Color kCardDone = Color::FromHex(0xD6F2E2);

// The centred panel with its title, kept clear of the close button, and the close button.
GameObject* ShopPanel(Scene& scene, GameObject* root, const std::string& name, float height,
                      const std::string& title, std::function<void()> onClose) {
    // The last argument of PopupTitle is the room kept free for the close button, which is added
    // after the title. The handler is moved on, so onClose is empty here afterwards.
    GameObject* panel = PopupPanel(scene, root, name, height);
    PopupTitle(scene, panel, name + "Title", title, kTouch + 2 * kGap);
    CloseButton(scene, panel, name + "CloseButton", std::move(onClose));
    return panel;
}

// A total of 50 reads "X50".
std::string Amount(const RewardModel& reward) {
    return "X" + std::to_string(reward.total);
}

// "30 minutes", "minute", "1.5 minutes".
std::string MinutesText(double minutes) {
    // Written to follow the word "every": exactly 1 gives "every minute", without the number.
    if (minutes == 1.0) return "minute";
    // A stream drops trailing zeros, so 30.0 prints as "30" and 1.5 as "1.5"; std::to_string would
    // give "30.000000".
    std::ostringstream text;
    text << minutes << " minutes";
    return text.str();
}

// One day of the calendar. Under the three layouts lies the card of a past day never claimed
// (each layout covers it with its own card), so a missed day reads as missed even when it never
// got a layout.
game::DailySlot* DaySlot(Scene& scene, GameObject* panel, int day, const RewardModel& reward,
                         float x, float y, float w, float h) {
    const std::string n = std::to_string(day);
    GameObject* obj = Widget(scene, panel, "DailySlot" + n, x, y, w, h);
    auto* slot = obj->AddComponent<game::DailySlot>();

    // Rows inside the card: day label, picture, amount, then the button, lock or check.
    constexpr float kIconSide = 96.0f;
    // Centres the picture for whatever width the slot has: in a 256-wide slot it starts at (256 -
    // 96) / 2 = 80. The rows keep fixed heights, so only the horizontal places follow w.
    const float iconX = (w - kIconSide) * 0.5f;
    constexpr float kIconY = 70.0f;
    constexpr float kAmountY = 166.0f;
    constexpr float kAmountH = 48.0f;
    constexpr float kBottomY = 220.0f;
    constexpr float kMarkSide = 96.0f;
    const float markX = (w - kMarkSide) * 0.5f;
    // Centres the lock and the check in the kTouch-high band that starts at kBottomY, where the
    // missed caption also sits, so the bottom row stays level when a day changes state.
    const float markY = kBottomY + (kTouch - kMarkSide) * 0.5f;

    // Hands the two new widgets back to the caller; the done layout below needs them, the other
    // layouts drop the result.
    struct Gift {
        engine::Image* icon;
        engine::Text* amount;
    };
    // Adds the same picture and amount to a layout, so the gift stays in place from one state to
    // the next. The prefix and day number make the object names, such as "DailyTodayIcon3". Only
    // the picture fades with iconAlpha; the amount takes its own colour.
    auto gift = [&](GameObject* layout, const std::string& prefix, Color amountColor,
                    float iconAlpha) -> Gift {
        Color tint = kWhite;
        tint.a = iconAlpha;
        auto* icon = AddImage(
            Widget(scene, layout, prefix + "Icon" + n, iconX, kIconY, kIconSide, kIconSide),
            reward.icon, tint);
        icon->preserveAspect = true;
        engine::Text* amount = Label(scene, layout, prefix + "Amount" + n, Amount(reward), 0,
                                     kAmountY, w, kAmountH, kBodySize, amountColor);
        return {icon, amount};
    };

    // The missed card is drawn on the slot object itself, not on a layout of its own, so it needs
    // no switching: it appears whenever the three layouts above it are off.
    AddImage(obj, "panel", kCardMissed);
    gift(obj, "DailyMissed", kMutedText, 0.35f);
    Label(scene, obj, "DailyMissedCaption" + n, "MISSED", 0, kBottomY, w, kTouch, kBodySize,
          kMutedText, false);

    // Each layout fills the slot and has its own opaque-toned card, which is what hides the missed
    // card below. The future gift is drawn at 0.6 alpha, between the missed one at 0.35 and the
    // full strength of today and done.
    GameObject* future = Filling(scene, obj, "DailyFuture" + n);
    AddImage(future, "panel", kCard);
    gift(future, "DailyFuture", kPanelText, 0.6f);
    AddImage(Widget(scene, future, "DailyFutureLock" + n, markX, markY, kMarkSide, kMarkSide),
             "icon_lock", kGrey);

    GameObject* claim = Filling(scene, obj, "DailyToday" + n);
    AddImage(claim, "panel", kCardToday);
    gift(claim, "DailyToday", kPanelText, 1.0f);
    // An ordinary slot is 256 wide, so its button takes the slot's width less a gap on either
    // side. The wide slot of day 7 would stretch it across the panel, so there the width stops at
    // 320 and the button is centred.
    const float buttonW = std::min(w - 2 * kGap, 320.0f);
    PillButton(scene, claim, "DailyClaimButton" + n, (w - buttonW) * 0.5f, kBottomY - 8, buttonW,
               kTouch, kGreen, "CLAIM", kBodySize, "", Bind(slot, &game::DailySlot::Claim));

    GameObject* done = Filling(scene, obj, "DailyDone" + n);
    AddImage(done, "panel", kCardDone);
    // The slot is given the picture and amount of the done layout only. Changes made through
    // giftIcon and rewardValueTxt therefore do not reach the copies on the missed, future and
    // today cards, which keep what was built from reward.
    const Gift claimed = gift(done, "DailyDone", kPanelText, 1.0f);
    slot->giftIcon = claimed.icon;
    slot->rewardValueTxt = claimed.amount;
    AddImage(Widget(scene, done, "DailyDoneCheck" + n, markX, markY, kMarkSide, kMarkSide),
             "icon_check", kGreen);

    // Until the first layout pass no layout is shown.
    future->SetActive(false);
    claim->SetActive(false);
    done->SetActive(false);
    slot->layoutFuture = future;
    slot->layoutClaim = claim;
    slot->layoutComplete = done;
    // Over every layout, so the day reads the same in each.
    slot->dayTxt =
        Label(scene, obj, "DailyDay" + n, "Day " + n, 0, 10, w, 56, kBodySize, kPanelText);
    slot->rwModel = reward;
    // Days count from 1 in captions and object names, but from 0 here: day 1 has itemIndex 0, the
    // same position as its gift in the view's rewardArr.
    slot->itemIndex = day - 1;
    return slot;
}

// One skin of the picker. Drawing order does the work of the slot's switches: the question mark
// lies under the highlight card, so a selected slot (whose question mark is switched on too)
// shows the highlight and the picture, and a locked slot shows the question mark alone.
game::ShopSlot* SkinSlot(Scene& scene, GameObject* panel, int skin, const std::string& name,
                         float x, float y, float w, float h) {
    const std::string n = std::to_string(skin);
    GameObject* obj = Widget(scene, panel, "SkinSlot" + n, x, y, w, h);
    // The card takes presses over the whole slot, and the Button on the same object turns them
    // into Choose. The unlock button is a child with a handler of its own.
    auto* card = AddImage(obj, "panel", kCard, true);
    auto* slot = obj->AddComponent<game::ShopSlot>();
    auto* choose = obj->AddComponent<engine::Button>();
    choose->targetGraphic = card;
    choose->AddListener(Bind(slot, &game::ShopSlot::Choose));

    constexpr float kIconSide = 200.0f;
    constexpr float kIconY = 84.0f;
    constexpr float kQuesSide = 128.0f;
    // Centred on the square where the picture goes: 84 + (200 - 128) / 2 puts its top at 120, so
    // question mark and picture share one middle.
    GameObject* ques = Widget(scene, obj, "SkinQuestion" + n, (w - kQuesSide) * 0.5f,
                              kIconY + (kIconSide - kQuesSide) * 0.5f, kQuesSide, kQuesSide);
    AddImage(ques, "icon_question", kGrey);
    // Must be created after the question mark and before the picture. Made earlier it would not
    // cover the mark; made later it would cover the picture.
    GameObject* select = Filling(scene, obj, "SkinSelected" + n);
    AddImage(select, "panel", kCardToday);
    GameObject* iconObj =
        Widget(scene, obj, "SkinIcon" + n, (w - kIconSide) * 0.5f, kIconY, kIconSide, kIconSide);
    auto* icon = AddImage(iconObj, SkinIconSpriteId(skin), kWhite);
    icon->preserveAspect = true;

    constexpr float kBottomY = 300.0f;
    constexpr float kCheckSide = 112.0f;
    // The check is centred in the band the unlock button fills, so a slot's bottom row has the
    // same middle whichever of the two is on.
    GameObject* check = Widget(scene, obj, "SkinCheck" + n, (w - kCheckSide) * 0.5f,
                               kBottomY + (kTouch - kCheckSide) * 0.5f, kCheckSide, kCheckSide);
    AddImage(check, "icon_check", kGreen);
    constexpr float kInset = 20.0f;
    engine::Button* unlock =
        PillButton(scene, obj, "SkinUnlockButton" + n, kInset, kBottomY, w - 2 * kInset, kTouch,
                   kBlue, "UNLOCK", kBodySize, "", Bind(slot, &game::ShopSlot::Unlock));
    Label(scene, obj, "SkinName" + n, name, 0, 14, w, 60, kBodySize, kPanelText);

    slot->selectBg = select;
    slot->icon = icon;
    slot->checkMark = check;
    slot->quesMark = ques;
    // The slot keeps the button's object rather than its Button component, so the pill and its
    // caption can be switched as one.
    slot->buyButton = unlock->gameObject();
    slot->itemIndex = skin;
    // The slot starts locked. This comes after the assignments above so that the call finds the
    // slot's parts in place.
    slot->SetLock(true);
    return slot;
}

}  // namespace

std::vector<RewardModel> DailyRewards() {
    using Type = RewardModel::Reward_Type;
    // Derives the picture from the type, so the two cannot disagree in the table below. The switch
    // has no default: a new Reward_Type needs its own case here, or its gift keeps the icon a
    // fresh RewardModel has.
    const auto gift = [](Type type, int32_t total) {
        RewardModel reward;
        reward.type = type;
        reward.total = total;
        switch (type) {
            case Type::COIN:
                reward.icon = "reward_coin";
                break;
            case Type::BOMB:
                reward.icon = "reward_bomb";
                break;
            case Type::HAMMER:
                reward.icon = "board_hammer";
                break;
        }
        return reward;
    };
    // The position is the day: entry 0 is day 1. BuildDailyGiftView lays the list out three to a
    // row, so changing its length also changes the grid.
    return {gift(Type::COIN, 50), gift(Type::HAMMER, 1), gift(Type::COIN, 100),
            gift(Type::BOMB, 1),  gift(Type::HAMMER, 2), gift(Type::BOMB, 2),
            gift(Type::COIN, 500)};
}

// A name belongs to a skin by position alone, so an entry moved here would sit under another
// skin's picture. BuildSkinView shows no more slots than there are names.
std::vector<std::string> SkinNames() {
    return {"Classic", "Candy", "Night"};
}

// The timer may be null: the popup is still built, with a general sentence in place of the
// interval and no signals connected.
game::ShopView* BuildShopView(Scene& scene, GameObject* canvas, game::FreeAdsTimer* timer) {
    GameObject* root = nullptr;
    auto* view = NewView<game::ShopView>(scene, canvas, "ShopView", &root);
    GameObject* panel = ShopPanel(scene, root, "Shop", 860, "FREE COINS",
                                  Bind<game::ShopView>(view, &game::ShopView::HideView));

    constexpr float kHeroSide = 240.0f;
    AddImage(Widget(scene, panel, "ShopCoins", (kPopupWidth - kHeroSide) * 0.5f, 180, kHeroSide,
                    kHeroSide),
             "reward_coin", kWhite)
        ->preserveAspect = true;
    // The sentence is put together once, at build time, so a later change of the timer's interval
    // does not reach it. With 30 minutes it reads "A free claim comes back every 30 minutes."
    const std::string every =
        timer ? "A free claim comes back every " + MinutesText(timer->MinutesToRecover) + "."
              : "Free claims come back over time.";
    Label(scene, panel, "ShopBody", every, 60, 440, kPopupWidth - 120, 120, kBodySize, kPanelText,
          false);

    constexpr float kOfferX = 150.0f;
    constexpr float kOfferY = 620.0f;
    constexpr float kOfferW = 600.0f;
    constexpr float kOfferH = 160.0f;
    engine::Button* claim =
        PillButton(scene, panel, "ShopClaimButton", kOfferX, kOfferY, kOfferW, kOfferH, kGreen,
                   "CLAIM", kButtonSize, "icon_video", Bind(view, &game::ShopView::FreeCoin));
    // The countdown takes exactly the claim button's rectangle, as the two stand in for each
    // other. It starts hidden, so the popup opens on the offer until the view decides otherwise.
    GameObject* countdown = Widget(scene, panel, "ShopTimer", kOfferX, kOfferY, kOfferW, kOfferH);
    AddImage(countdown, "button_pill", kCard);
    AddImage(Widget(scene, countdown, "ShopTimerIcon", 40, 32, 96, 96), "icon_clock", kPanelText);
    Label(scene, countdown, "ShopTimerCaption", "Next claim in", 150, 14, 420, 60, kBodySize,
          kMutedText, false);
    view->freeAdsTimerTxt = Label(scene, countdown, "ShopTimerText", "00:00", 150, 70, 420, 76,
                                  kButtonSize, kPanelText);
    countdown->SetActive(false);
    // Both fields hold whole objects to switch on and off; the digits themselves are reached
    // through freeAdsTimerTxt.
    view->getBtn = claim->gameObject();
    view->timerTxt = countdown;

    if (timer) {
        // The handlers capture the bare view pointer, so they must not run once the view is gone.
        // The offer and the digits have separate signals, so a tick of the countdown need not
        // refresh the offer.
        timer->OnLivesChanged.Connect(view, [view] { view->UpdateFreeAdsTxt(); });
        timer->OnRecoveryTimeChanged.Connect(view, [view] { view->UpdateFreeAdsTimerTxt(); });
    }
    return view;
}

game::DailyGiftView* BuildDailyGiftView(Scene& scene, GameObject* canvas) {
    GameObject* root = nullptr;
    auto* view = NewView<game::DailyGiftView>(scene, canvas, "DailyGiftView", &root);

    // Days 1 to 6 on a 3 x 2 grid, day 7 across the whole last row.
    constexpr float kColumns = 3.0f;
    constexpr float kSlotH = 372.0f;
    constexpr float kGridY = 190.0f;
    constexpr float kSlotW = 256.0f;
    // Shares out what three slots and two gaps leave of the popup: with a 900-wide panel, 900 -
    // 768 - 2 * kGap, halved, is 66 - kGap. A wider slot narrows the margin by itself.
    constexpr float kMargin = (kPopupWidth - kColumns * kSlotW - (kColumns - 1) * kGap) * 0.5f;
    // Room for three rows and the two gaps between them, with 46 units below the last. The row
    // count is fixed here, so more than nine gifts would run past the panel.
    constexpr float kPanelH = kGridY + 3 * kSlotH + 2 * kGap + 46.0f;
    GameObject* panel = ShopPanel(scene, root, "Daily", kPanelH, "DAILY GIFT",
                                  Bind<game::DailyGiftView>(view, &game::DailyGiftView::HideView));

    // Filled before the loop, which takes both its length and each slot's gift from this list.
    view->rewardArr = DailyRewards();
    for (size_t i = 0; i < view->rewardArr.size(); ++i) {
        const int row = static_cast<int>(i) / 3;
        const int column = static_cast<int>(i) % 3;
        // True only for a final gift that would stand alone in its row. With seven gifts, i = 6
        // gives row 2, column 0 and the wide slot; with eight, the last has column 1 and keeps the
        // normal width.
        const bool last = i + 1 == view->rewardArr.size() && column == 0;
        const float x = kMargin + static_cast<float>(column) * (kSlotW + kGap);
        const float y = kGridY + static_cast<float>(row) * (kSlotH + kGap);
        // The wide slot runs from margin to margin, as wide as three slots and their two gaps
        // together.
        const float w = last ? kPopupWidth - 2 * kMargin : kSlotW;
        view->slots.emplace_back(
            DaySlot(scene, panel, static_cast<int>(i) + 1, view->rewardArr[i], x, y, w, kSlotH));
    }
    return view;
}

game::SkinView* BuildSkinView(Scene& scene, GameObject* canvas) {
    GameObject* root = nullptr;
    auto* view = NewView<game::SkinView>(scene, canvas, "SkinView", &root);

    constexpr float kSlotW = 264.0f;
    constexpr float kSlotH = 468.0f;
    constexpr float kGridY = 196.0f;
    const std::vector<std::string> names = SkinNames();
    // The smaller of the two counts, so that the index into names below stays in range when a skin
    // has no name yet.
    const int count = std::min(kSkinCount, static_cast<int>(names.size()));
    // Centres the row for any count. Three slots in a 900-wide panel leave (900 - 792 - 2 * kGap)
    // / 2 = 54 - kGap on each side.
    const float margin =
        (kPopupWidth - static_cast<float>(count) * kSlotW - static_cast<float>(count - 1) * kGap) *
        0.5f;
    // The 150 units under the slots hold the hint: 20 above it, 100 for its text and 30 below.
    GameObject* panel = ShopPanel(scene, root, "Skin", kGridY + kSlotH + 150, "SKINS",
                                  Bind<game::SkinView>(view, &game::SkinView::HideView));
    Label(scene, panel, "SkinHint", "Unlock skins with a short video.", 40, kGridY + kSlotH + 20,
          kPopupWidth - 80, 100, kBodySize, kMutedText, false);

    for (int i = 0; i < count; ++i) {
        // Both lists grow together, so one index means the same skin in iconList, in shopSlots and
        // in the slot's itemIndex.
        view->iconList.push_back(SkinIconSpriteId(i));
        view->shopSlots.emplace_back(SkinSlot(scene, panel, i, names[static_cast<size_t>(i)],
                                              margin + static_cast<float>(i) * (kSlotW + kGap),
                                              kGridY, kSlotW, kSlotH));
    }
    return view;
}

void AddFreeCoinsButton(Scene& scene, game::HomeView* home, game::ShopView* shop) {
    if (!home) return;
    // The handler holds a Ref instead of a bare pointer, so a click after the shop is gone still
    // makes its sound but opens nothing.
    engine::Ref<game::ShopView> ref(shop);
    // Next to the skin and daily gift buttons, in the same row.
    engine::Button* button = PillButton(scene, home->gameObject(), "HomeFreeCoinsButton", 700, 1300,
                                        160, 160, kGreen, "", 0.0f, "", [ref] {
                                            game::AudioManager::PlayClick();
                                            if (game::ShopView* view = ref) view->ShowView();
                                        });
    // The coin keeps its gold on the green button.
    AddImage(Widget(scene, button->gameObject(), "HomeFreeCoinsIcon", 32, 28, 96, 96), "icon_coin",
             kGold);
}

}  // namespace content
