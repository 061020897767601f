/*
 * Holds one reference to each registered view and has no methods of its own. Code such as ShopSlot
 * and WinView reaches it through GameManager's uiManager and tests the pointers before use.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Declared only, so including the registry pulls in no view header; code that calls into a view
// includes that header itself.
class HomeView;
class GameView;
class WinView;
class FailView;
class BoosterView;
class CurrencyView;
class MoreBoosterView;
class SkinView;
class DailyGiftView;
class MoreCoinView;
class SettingView;
class MoreGamesView;
class RateUsView;
class DailyView;

// The registry of views, wired in content and never assigned by code.
class UIManager : public engine::Component {
public:
    engine::Ref<HomeView> homeView;
    engine::Ref<GameView> gameView;
    engine::Ref<WinView> winView;
    engine::Ref<FailView> failView;
    engine::Ref<BoosterView> boosterView;
    engine::Ref<CurrencyView> currencyView;
    engine::Ref<MoreBoosterView> moreBoosterView;
    engine::Ref<SkinView> skinView;
    engine::Ref<DailyGiftView> dailyGiftView;
    engine::Ref<MoreCoinView> moreCoinView;
    engine::Ref<SettingView> settingView;
    engine::Ref<MoreGamesView> moreGamesView;
    engine::Ref<RateUsView> rateUsView;
    engine::Ref<DailyView> dailyView;
};

}  // namespace game
