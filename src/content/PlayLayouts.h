#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {
class BoosterView;
class CurrencyView;
class FailView;
class GameView;
class MoreBoosterView;
class MoreCoinView;
class WinView;
}  // namespace game

namespace content {

// The screens around play on the 1080 x 1920 canvas: the in-game booster buttons and the hint
// shown while a booster is armed, the win and out-of-moves popups, the booster-pack store and
// the coin-shortage popup, and the coin counter with its flying coins. Popups are centred
// 900-wide panels over a dimmed backdrop that takes every press; the in-game widgets keep to
// the boosters zone (1500 - 1720) and leave the board zone (300 - 1480) free. Every view starts
// hidden.
//
// Sprite ids used here besides the shared UI ones ("panel", "button_pill", "icon_close",
// "icon_coin", "icon_hammer", "icon_bomb", "icon_lock", "icon_plus", "icon_check",
// "icon_video", "icon_undo", "icon_hint"): "badge" (a round badge with a darker bottom edge,
// tinted), "bonus_bar" (the win popup's five multiplier zones, full colour), "bonus_needle" (its
// needle) and "icon_hourglass" (the out-of-moves glyph). The win popup's celebration is the
// particle effect "celebration".
//
// Object names for front ends and tests: "HammerBooster", "BombBooster", "UndoBooster",
// "HintBooster" (the booster buttons) with "HammerBoosterLock", "HammerBoosterAdd",
// "HammerBoosterCount" (and the same for the others); "GameNotice", "GameNoticeText" (the undo's
// and the hint's notices); "BoosterHammerHint", "BoosterBombHint"; "WinClaimButton",
// "WinMultiClaimButton", "WinNeedle"; "FailBuyMovesButton", "FailAdMovesButton",
// "FailRestartButton"; "MoreBoosterBuyButton", "MoreBoosterCloseButton"; "MoreCoinOkButton",
// "MoreCoinCloseButton"; "CoinCounter", "CoinIcon", "CoinText", "FlyingCoin".

// The hammer, bomb, undo and hint buttons of the in-game display, under `root` (the game view's
// root), wired to `view` and bound to its four booster handlers, and the notice above them.
void BuildBoosterButtons(engine::Scene& scene, engine::GameObject* root, game::GameView* view);
game::BoosterView* BuildBoosterView(engine::Scene& scene, engine::GameObject* canvas);
game::WinView* BuildWinView(engine::Scene& scene, engine::GameObject* canvas);
game::FailView* BuildFailView(engine::Scene& scene, engine::GameObject* canvas);
game::MoreBoosterView* BuildMoreBoosterView(engine::Scene& scene, engine::GameObject* canvas);
game::MoreCoinView* BuildMoreCoinView(engine::Scene& scene, engine::GameObject* canvas);
// The coin counter at the right of the top bar; always visible, drawn over the popups so the
// balance shows while one is open. Its origin, where every coin flight starts, is the win
// popup's reward row.
game::CurrencyView* BuildCurrencyView(engine::Scene& scene, engine::GameObject* canvas);

}  // namespace content
