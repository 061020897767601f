#pragma once

#include <string>

#include "content/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"

namespace game {
class GameView;
class HomeView;
class LoadingView;
class MoreGamesView;
class RateUsView;
class SettingView;
}  // namespace game

namespace content {

// Widget trees of the screens on the 1080 x 1920 canvas, laid out by the zones of the art guide
// (top bar 0-200, moves 200-300, board 300-1480, boosters 1500-1720, banner 1750-1920 left
// free). Each builder makes the view's object under `canvas`, wires the view's fields and binds
// its buttons. Every view starts hidden: alpha 0, not interactable, not blocking.
//
// UI sprite ids (the front end draws Assets/Sprites/<id>.svg): "button_pill" (pill with a darker
// bottom edge, tinted by the image colour), "panel" (popup panel with a soft shadow), "bar_track"
// and "bar_fill" (loading bar), and the icons "icon_home", "icon_replay", "icon_settings",
// "icon_gift", "icon_skins", "icon_coin", "icon_hammer", "icon_bomb", "icon_lock", "icon_plus",
// "icon_check", "icon_question", "icon_close", "icon_speaker", "icon_music", "icon_vibration",
// "icon_hand" (the tutorial's pointing hand). Images without a sprite are flat colour.
//
// Buttons carry object names so front ends and tests can find them: "HomePlayButton",
// "HomeSettingButton", "HomeSkinButton", "HomeDailyButton", "HomeMoreGamesButton",
// "HomeRateUsButton"; "GameHomeButton", "GameReplayButton"; "SettingMusicButton",
// "SettingSoundButton", "SettingVibrationButton", "SettingTermButton", "SettingPolicyButton",
// "SettingContactButton", "SettingStoreButton", "SettingQuitButton", "SettingCloseButton";
// "MoreGamesButton0", "MoreGamesButton1", ..., "MoreGamesCloseButton"; "RateUsRateButton",
// "RateUsCloseButton".

// The loading screen over everything else, with its bar empty.
game::LoadingView* BuildLoadingScreen(engine::Scene& scene, engine::GameObject* canvas,
                                      float timeLoading);
// Turns the loading screen into the error screen of a game that cannot start: the bar goes,
// the caption "The game cannot start" and `problem` (which names the file and the fault) show
// in its place, wrapped over lines "LoadingError0", "LoadingError1", ...
void ShowLoadingError(engine::Scene& scene, game::LoadingView* loading, const std::string& problem);
game::HomeView* BuildHomeView(engine::Scene& scene, engine::GameObject* canvas);
// The in-game display: top bar, moves label, tutorial hint and the two booster buttons (laid out
// by BuildBoosterButtons, PlayLayouts.h).
game::GameView* BuildGameView(engine::Scene& scene, engine::GameObject* canvas);
game::SettingView* BuildSettingView(engine::Scene& scene, engine::GameObject* canvas,
                                    const GameConfig& config);
game::MoreGamesView* BuildMoreGamesView(engine::Scene& scene, engine::GameObject* canvas,
                                        const GameConfig& config);
game::RateUsView* BuildRateUsView(engine::Scene& scene, engine::GameObject* canvas,
                                  const GameConfig& config);

// A full-canvas root for a view, hidden; `*group` receives its canvas group.
engine::GameObject* CreateViewRoot(engine::Scene& scene, engine::GameObject* canvas,
                                   const std::string& name, engine::CanvasGroup** group);

// A view whose screen is not laid out yet: just its hidden root, so it can be shown and hidden.
template <class View>
View* BuildBareView(engine::Scene& scene, engine::GameObject* canvas, const std::string& name) {
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* root = CreateViewRoot(scene, canvas, name, &group);
    auto* view = root->AddComponent<View>();
    view->canvasGroup = group;
    return view;
}

}  // namespace content
