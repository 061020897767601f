#include "content/ViewLayouts.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "content/PlayLayouts.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/managers/LoadingView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/MoreGamesView.h"
#include "game/ui/RateUsView.h"
#include "game/ui/SettingView.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;

// The art guide's palette.
constexpr Color kNavy = Color::FromHex(0x141B3A);
constexpr Color kPanel = Color::FromHex(0xF7F4EE);
constexpr Color kPanelText = Color::FromHex(0x2A2A3A);
constexpr Color kGreen = Color::FromHex(0x3CCB7F);
constexpr Color kBlue = Color::FromHex(0x4C8DFF);
constexpr Color kCoral = Color::FromHex(0xFF6B5A);
constexpr Color kGold = Color::FromHex(0xFFC93C);
constexpr Color kGrey = Color::FromHex(0xB8B8C4);
constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kWhite = Color::White();

// Type sizes of the art guide.
constexpr float kTitleSize = 120.0f;
constexpr float kLevelSize = 72.0f;
constexpr float kMovesSize = 56.0f;
constexpr float kButtonSize = 56.0f;
constexpr float kBodySize = 44.0f;

// Every touch target is at least this big.
constexpr float kTouch = 144.0f;
constexpr float kPopupWidth = 900.0f;

GameObject* Widget(Scene& scene, GameObject* parent, const std::string& name, float x, float y,
                   float w, float h) {
    GameObject* obj = scene.CreateObject(name, parent);
    engine::RectTransform::Add(obj)->SetTopLeft(x, y, w, h);
    return obj;
}

GameObject* Filling(Scene& scene, GameObject* parent, const std::string& name) {
    GameObject* obj = scene.CreateObject(name, parent);
    engine::RectTransform::Add(obj)->Stretch();
    return obj;
}

engine::Image* AddImage(GameObject* obj, const std::string& sprite, Color color,
                        bool raycast = true) {
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

engine::Text* AddText(GameObject* obj, const std::string& text, float size, Color color,
                      bool bold = true,
                      engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter) {
    auto* label = obj->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->alignment = alignment;
    return label;
}

engine::Text* Label(Scene& scene, GameObject* parent, const std::string& name,
                    const std::string& text, float x, float y, float w, float h, float size,
                    Color color, bool bold = true,
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter) {
    return AddText(Widget(scene, parent, name, x, y, w, h), text, size, color, bold, alignment);
}

// A pill button with a caption or an icon; the handler runs on click.
engine::Button* MakeButton(Scene& scene, GameObject* parent, const std::string& name, float x,
                           float y, float w, float h, Color color, const std::string& caption,
                           const std::string& icon, std::function<void()> onClick) {
    GameObject* obj = Widget(scene, parent, name, x, y, w, h);
    auto* image = AddImage(obj, "button_pill", color);
    auto* button = obj->AddComponent<engine::Button>();
    button->targetGraphic = image;
    if (!icon.empty()) {
        const float side = std::min(w, h) * 0.6f;
        AddImage(
            Widget(scene, obj, name + "Icon", (w - side) * 0.5f, (h - side) * 0.5f, side, side),
            icon, kWhite, false);
    }
    if (!caption.empty()) {
        AddText(Filling(scene, obj, name + "Caption"), caption, kButtonSize, kWhite);
    }
    if (onClick) button->AddListener(std::move(onClick));
    return button;
}

// A listener that calls `fn` on the view while it exists.
template <class View>
std::function<void()> Bind(View* view, void (View::*fn)()) {
    engine::Ref<View> ref(view);
    return [ref, fn] {
        if (View* v = ref) (v->*fn)();
    };
}

template <class View>
std::function<void()> BindLink(View* view, void (View::*fn)(const std::string&), std::string link) {
    engine::Ref<View> ref(view);
    return [ref, fn, link] {
        if (View* v = ref) (v->*fn)(link);
    };
}

// A dimmed backdrop that catches every press, and the centred panel on it.
GameObject* PopupPanel(Scene& scene, GameObject* root, const std::string& name, float height,
                       const std::string& title) {
    AddImage(Filling(scene, root, name + "Backdrop"), "", kBackdrop);
    GameObject* panel = Widget(scene, root, name + "Panel", (1080.0f - kPopupWidth) * 0.5f,
                               (1920.0f - height) * 0.5f, kPopupWidth, height);
    AddImage(panel, "panel", kPanel);
    Label(scene, panel, name + "Title", title, 0, 40, kPopupWidth, 100, kLevelSize, kPanelText);
    return panel;
}

template <class View>
engine::Button* CloseButton(Scene& scene, GameObject* panel, const std::string& name, View* view) {
    return MakeButton(scene, panel, name, kPopupWidth - kTouch - 24, 24, kTouch, kTouch, kCoral, "",
                      "icon_close", Bind(view, &View::HideView));
}

// One switch of the settings popup: icon, caption and an on/off pill; returns the switch.
GameObject* SwitchRow(Scene& scene, GameObject* panel, const std::string& name,
                      const std::string& caption, const std::string& icon, float y,
                      engine::Ref<GameObject>* onObj, engine::Ref<GameObject>* offObj,
                      std::function<void()> onClick) {
    AddImage(Widget(scene, panel, name + "Icon", 40, y + 16, 112, 112), icon, kPanelText, false);
    Label(scene, panel, name + "Label", caption, 176, y, 400, kTouch, kButtonSize, kPanelText, true,
          engine::TextAlignment::MiddleLeft);
    GameObject* sw = Widget(scene, panel, "Setting" + name + "Button", 616, y, 244, kTouch);
    auto* button = sw->AddComponent<engine::Button>();
    GameObject* on = Filling(scene, sw, name + "On");
    auto* onImage = AddImage(on, "button_pill", kGreen);
    AddText(Filling(scene, on, name + "OnCaption"), "ON", kButtonSize, kWhite);
    GameObject* off = Filling(scene, sw, name + "Off");
    AddImage(off, "button_pill", kGrey);
    AddText(Filling(scene, off, name + "OffCaption"), "OFF", kButtonSize, kWhite);
    off->SetActive(false);
    button->targetGraphic = onImage;
    button->AddListener(std::move(onClick));
    *onObj = on;
    *offObj = off;
    return sw;
}

}  // namespace

GameObject* CreateViewRoot(Scene& scene, GameObject* canvas, const std::string& name,
                           engine::CanvasGroup** group) {
    GameObject* root = Filling(scene, canvas, name);
    auto* g = root->AddComponent<engine::CanvasGroup>();
    g->alpha = 0.0f;
    g->interactable = false;
    g->blocksRaycasts = false;
    if (group) *group = g;
    return root;
}

game::LoadingView* BuildLoadingScreen(Scene& scene, GameObject* canvas, float timeLoading) {
    GameObject* root = Filling(scene, canvas, "LoadingScreen");
    // Opaque, and it takes every press until it switches itself off.
    AddImage(root, "", kNavy);
    Label(scene, root, "LoadingTitle", "CLEARWAY", 90, 700, 900, 160, kTitleSize, kWhite);
    GameObject* track = Widget(scene, root, "LoadingBarTrack", 140, 1300, 800, 48);
    AddImage(track, "bar_track", Color::FromHex(0x2B2F6B), false);
    auto* fill = AddImage(Filling(scene, track, "LoadingBarFill"), "bar_fill", kGold, false);
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    Label(scene, root, "LoadingCaption", "Loading...", 140, 1370, 800, 80, kBodySize, kWhite,
          false);
    auto* loading = root->AddComponent<game::LoadingView>();
    loading->loadingBar = fill;
    loading->timeLoading = timeLoading;
    return loading;
}

game::HomeView* BuildHomeView(Scene& scene, GameObject* canvas) {
    engine::CanvasGroup* group = nullptr;
    GameObject* root = CreateViewRoot(scene, canvas, "HomeView", &group);
    auto* home = root->AddComponent<game::HomeView>();
    home->canvasGroup = group;

    MakeButton(scene, root, "HomeSettingButton", 40, 28, kTouch, kTouch, kBlue, "", "icon_settings",
               Bind(home, &game::HomeView::OpenSetting));
    Label(scene, root, "HomeTitle", "CLEARWAY", 90, 420, 900, 160, kTitleSize, kWhite);
    Label(scene, root, "HomeLevelCaption", "LEVEL", 290, 760, 500, 80, kMovesSize, kWhite);
    home->levelTxt = Label(scene, root, "HomeLevel", "1", 290, 850, 500, 100, kLevelSize, kWhite);
    MakeButton(scene, root, "HomePlayButton", 240, 1060, 600, 180, kGreen, "PLAY", "",
               Bind(home, &game::HomeView::PlayGame));
    // Skins, daily gift and free coins (added with the free-coins popup) share one row.
    MakeButton(scene, root, "HomeSkinButton", 220, 1300, 160, 160, kBlue, "", "icon_skins",
               Bind(home, &game::HomeView::OpenSkin));
    MakeButton(scene, root, "HomeDailyButton", 460, 1300, 160, 160, kGold, "", "icon_gift",
               Bind(home, &game::HomeView::OpenDaily));
    MakeButton(scene, root, "HomeMoreGamesButton", 90, 1520, 438, kTouch, kBlue, "MORE GAMES", "",
               Bind(home, &game::HomeView::OpenMoreGames));
    MakeButton(scene, root, "HomeRateUsButton", 552, 1520, 438, kTouch, kBlue, "RATE US", "",
               Bind(home, &game::HomeView::OpenRateUs));
    return home;
}

game::GameView* BuildGameView(Scene& scene, GameObject* canvas) {
    engine::CanvasGroup* group = nullptr;
    GameObject* root = CreateViewRoot(scene, canvas, "GameView", &group);
    auto* view = root->AddComponent<game::GameView>();
    view->canvasGroup = group;

    MakeButton(scene, root, "GameHomeButton", 40, 28, kTouch, kTouch, kBlue, "", "icon_home",
               Bind(view, &game::GameView::BackToHome));
    MakeButton(scene, root, "GameReplayButton", 40 + kTouch + 24, 28, kTouch, kTouch, kBlue, "",
               "icon_replay", Bind(view, &game::GameView::Replay));
    view->levelTxt = Label(scene, root, "GameLevel", "1", 390, 28, 300, kTouch, kLevelSize, kWhite);
    view->movesTxt =
        Label(scene, root, "GameMoves", "0 Moves", 240, 200, 600, 100, kMovesSize, kWhite);

    // The hint lets presses through to the board beneath it.
    GameObject* tut = Widget(scene, root, "Tutorial", 90, 1360, 900, 110);
    AddImage(Widget(scene, tut, "TutorialHand", 0, 0, 110, 110), "icon_hand", kWhite, false);
    AddText(Widget(scene, tut, "TutorialText", 130, 0, 770, 110), "Tap a tile to send it sliding",
            kBodySize, kWhite, false, engine::TextAlignment::MiddleLeft);
    tut->SetActive(false);
    view->tutObj = tut;

    BuildBoosterButtons(scene, root, view);
    return view;
}

game::SettingView* BuildSettingView(Scene& scene, GameObject* canvas, const GameConfig& config) {
    engine::CanvasGroup* group = nullptr;
    GameObject* root = CreateViewRoot(scene, canvas, "SettingView", &group);
    auto* view = root->AddComponent<game::SettingView>();
    view->canvasGroup = group;
    view->termUrl = config.termUrl;
    view->privacyUrl = config.privacyUrl;
    view->contactUrl = config.contactUrl;

    GameObject* panel = PopupPanel(scene, root, "Setting", 1300, "SETTINGS");
    CloseButton(scene, panel, "SettingCloseButton", view);
    SwitchRow(scene, panel, "Music", "Music", "icon_music", 200, &view->musicOn, &view->musicOff,
              Bind(view, &game::SettingView::ToggleMusic));
    SwitchRow(scene, panel, "Sound", "Sound", "icon_speaker", 368, &view->soundOn, &view->soundOff,
              Bind(view, &game::SettingView::ToggleSound));
    SwitchRow(scene, panel, "Vibration", "Vibration", "icon_vibration", 536, &view->vibrationOn,
              &view->vibrationOff, Bind(view, &game::SettingView::ToggleHaptic));

    auto link = [&](const std::string& name, const std::string& caption, float x,
                    void (game::SettingView::*fn)()) {
        GameObject* b =
            MakeButton(scene, panel, name, x, 728, 260, kTouch, kBlue, "", "", Bind(view, fn))
                ->gameObject();
        AddText(Filling(scene, b, name + "Caption"), caption, kBodySize, kWhite);
    };
    link("SettingTermButton", "Terms", 36, &game::SettingView::Term);
    link("SettingPolicyButton", "Privacy", 320, &game::SettingView::Policy);
    link("SettingContactButton", "Contact", 604, &game::SettingView::ContactUs);
    MakeButton(scene, panel, "SettingStoreButton", 150, 920, 600, kTouch, kGreen, "STORE PAGE", "",
               BindLink(view, &game::SettingView::OpenGameStore, config.gameStoreUrl));
    MakeButton(scene, panel, "SettingQuitButton", 150, 1088, 600, kTouch, kCoral, "QUIT", "",
               Bind(view, &game::SettingView::QuitGame));
    return view;
}

game::MoreGamesView* BuildMoreGamesView(Scene& scene, GameObject* canvas,
                                        const GameConfig& config) {
    engine::CanvasGroup* group = nullptr;
    GameObject* root = CreateViewRoot(scene, canvas, "MoreGamesView", &group);
    auto* view = root->AddComponent<game::MoreGamesView>();
    view->canvasGroup = group;

    const float rows = static_cast<float>(config.moreGames.size());
    GameObject* panel =
        PopupPanel(scene, root, "MoreGames", 200.0f + rows * (kTouch + 24) + 56, "MORE GAMES");
    CloseButton(scene, panel, "MoreGamesCloseButton", view);
    for (size_t i = 0; i < config.moreGames.size(); ++i) {
        const GameConfig::StoreLink& entry = config.moreGames[i];
        MakeButton(scene, panel, "MoreGamesButton" + std::to_string(i), 150,
                   200.0f + static_cast<float>(i) * (kTouch + 24), 600, kTouch, kBlue, entry.name,
                   "", BindLink(view, &game::MoreGamesView::OpenURL, entry.url));
    }
    return view;
}

game::RateUsView* BuildRateUsView(Scene& scene, GameObject* canvas, const GameConfig& config) {
    engine::CanvasGroup* group = nullptr;
    GameObject* root = CreateViewRoot(scene, canvas, "RateUsView", &group);
    auto* view = root->AddComponent<game::RateUsView>();
    view->canvasGroup = group;

    GameObject* panel = PopupPanel(scene, root, "RateUs", 620, "ENJOYING IT?");
    CloseButton(scene, panel, "RateUsCloseButton", view);
    Label(scene, panel, "RateUsBody", "A rating on the store helps the game a lot.", 60, 170, 780,
          200, kBodySize, kPanelText, false);
    MakeButton(scene, panel, "RateUsRateButton", 150, 420, 600, kTouch, kGreen, "RATE", "",
               BindLink(view, &game::RateUsView::OpenUrl, config.gameStoreUrl));
    return view;
}

}  // namespace content
