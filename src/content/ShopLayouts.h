#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ui/RewardModel.h"

namespace game {
class DailyGiftView;
class FreeAdsTimer;
class HomeView;
class ShopView;
class SkinView;
}  // namespace game

namespace content {

// The free-coins popup, the daily gift calendar and the skin picker on the 1080 x 1920 canvas,
// in the look of the other popups: a centred 900-wide panel over a dimmed backdrop, title at the
// top, close button at the top right. Every view starts hidden.
//
// Sprite ids used here besides the shared UI ones ("panel", "button_pill", "icon_close",
// "icon_coin", "icon_lock", "icon_check", "icon_question"): "icon_clock" (countdown glyph),
// "icon_video" (a watch-a-video glyph on the free claim, which would play a rewarded advert),
// "reward_coin" and "reward_bomb" (full-colour gift pictures), "board_hammer" (the hammer gift)
// and the skin icons "skin_<n>_icon".
//
// Object names for front ends and tests: "HomeFreeCoinsButton"; "ShopClaimButton" (the claim
// button, `getBtn`), "ShopTimer" (the countdown block, `timerTxt`), "ShopTimerText",
// "ShopCloseButton"; "DailySlot1" ... "DailySlot7" with "DailyClaimButton1" ..., and
// "DailyCloseButton"; "SkinSlot0" ... (each slot is its own choose button) with
// "SkinUnlockButton0" ..., and "SkinCloseButton".

// The seven gifts of the calendar, day 1 first: a rising mix of coins, hammers and bombs.
std::vector<game::RewardModel> DailyRewards();

// Skin names shown on the picker, in skin-index order.
std::vector<std::string> SkinNames();

// The free-coins popup. Its two refresh operations follow `timer`: the offer on every change of
// the number of claims, the countdown on every change of the remaining time.
game::ShopView* BuildShopView(engine::Scene& scene, engine::GameObject* canvas,
                              game::FreeAdsTimer* timer);
game::DailyGiftView* BuildDailyGiftView(engine::Scene& scene, engine::GameObject* canvas);
game::SkinView* BuildSkinView(engine::Scene& scene, engine::GameObject* canvas);

// The home screen's "Free coins" button, which opens `shop` over the home screen.
void AddFreeCoinsButton(engine::Scene& scene, game::HomeView* home, game::ShopView* shop);

}  // namespace content
