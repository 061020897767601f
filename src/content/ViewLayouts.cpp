/*
 * Lays out the loading screen, the home and play screens and the settings, more-games and rate-us
 * popups, and connects their buttons to the view components it returns. A builder creates the
 * view, places widgets at fixed canvas units, and stores in the view the widgets it has to change
 * later. Links come from the GameConfig; in the settings popup an empty one removes its button and
 * the rest of the row closes up. Some widgets are found again by object name, so those names must
 * match where they are made and where they are looked up.
 */
#include "content/ViewLayouts.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/LayoutKit.h"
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

// The title on the loading and home screens.
constexpr float kLogoSize = 120.0f;

// A pill button with a caption over the whole pill or an icon; the handler runs on click.
engine::Button* MakeButton(Scene& scene, GameObject* parent, const std::string& name, float x,
                           float y, float w, float h, Color color, const std::string& caption,
                           const std::string& icon, std::function<void()> onClick) {
    // PillButton gets an empty caption, as the text is added below on a child that fills the whole
    // pill. Callers here pass a caption or an icon, not both, since the two would share the same
    // space; the settings links pass neither and add smaller text themselves.
    engine::Button* button =
        PillButton(scene, parent, name, x, y, w, h, color, "", 0.0f, icon, std::move(onClick));
    if (!caption.empty()) {
        // The child's name is the button's name plus "Caption"; BuildHomeView looks up the play
        // button's text by it.
        AddText(Filling(scene, button->gameObject(), name + "Caption"), caption, kButtonSize,
                kWhite);
    }
    return button;
}

// A listener that calls `fn` with `link` on the view while it exists.
template <class View>
std::function<void()> BindLink(View* view, void (View::*fn)(const std::string&), std::string link) {
    // The link is taken by value and stored in the handler, so the config it came from need not
    // outlive the button.
    engine::Ref<View> ref(view);
    return [ref, fn, link] {
        if (View* v = ref) (v->*fn)(link);
    };
}

// A popup panel with its title across the top.
GameObject* TitledPanel(Scene& scene, GameObject* root, const std::string& name, float height,
                        const std::string& title) {
    GameObject* panel = PopupPanel(scene, root, name, height);
    // Kept a gap clear of the close button on both sides, in a size the longest title fits.
    engine::Text* text = PopupTitle(scene, panel, name + "Title", title, kTouch + 2.0f * kGap);
    text->fontSize = kPanelTitleSize;
    return panel;
}

// One switch of the settings popup: icon, caption and an on/off pill; returns the switch.
GameObject* SwitchRow(Scene& scene, GameObject* panel, const std::string& name,
                      const std::string& caption, const std::string& icon, float y,
                      engine::Ref<GameObject>* onObj, engine::Ref<GameObject>* offObj,
                      std::function<void()> onClick) {
    AddImage(Widget(scene, panel, name + "Icon", 40, y + 16, 112, 112), icon, kPanelText, false);
    // A caption too long for one line ("Reduce motion") takes two.
    Label(scene, panel, name + "Label", caption, 176, y, 424, kTouch, kButtonSize, kPanelText, true,
          engine::TextAlignment::MiddleLeft);
    // The switch is one button with two faces filling it, so a press lands in the same place in
    // either state. Its right edge, 616 + 244 = 860, leaves the same 40 units of a 900-wide panel
    // as the icon has on the left.
    GameObject* sw = Widget(scene, panel, "Setting" + name + "Button", 616, y, 244, kTouch);
    auto* button = sw->AddComponent<engine::Button>();
    GameObject* on = Filling(scene, sw, name + "On");
    auto* onImage = AddImage(on, "button_pill", kGreen, true);
    AddText(Filling(scene, on, name + "OnCaption"), "ON", kButtonSize, kWhite);
    GameObject* off = Filling(scene, sw, name + "Off");
    AddImage(off, "button_pill", kGrey, true);
    AddText(Filling(scene, off, name + "OffCaption"), "OFF", kButtonSize, kPanelText);
    // The switch shows ON until the view sets it from the stored choice through the two references
    // handed back below. Both out-pointers are written unconditionally, so neither may be null.
    off->SetActive(false);
    button->targetGraphic = onImage;
    button->AddListener(std::move(onClick));
    *onObj = on;
    *offObj = off;
    return sw;
}

}  // namespace

// Makes the root of a view in its hidden state. The object stays active and is hidden by its
// CanvasGroup alone: zero alpha makes it invisible, and the two flags keep it from taking presses
// meant for what lies beneath.
GameObject* CreateViewRoot(Scene& scene, GameObject* canvas, const std::string& name,
                           engine::CanvasGroup** group) {
    GameObject* root = Filling(scene, canvas, name);
    auto* g = root->AddComponent<engine::CanvasGroup>();
    g->alpha = 0.0f;
    g->interactable = false;
    g->blocksRaycasts = false;
    // A caller with no use for the group may pass null.
    if (group) *group = g;
    return root;
}

game::LoadingView* BuildLoadingScreen(Scene& scene, GameObject* canvas, float timeLoading) {
    GameObject* root = Filling(scene, canvas, "LoadingScreen");
    // Opaque, and it takes every press until it switches itself off.
    AddImage(root, "", kNavy, true);
    Label(scene, root, "LoadingTitle", "CLEARWAY", 90, 700, 900, 160, kLogoSize, kWhite);
    GameObject* track = Widget(scene, root, "LoadingBarTrack", 140, 1300, 800, 48);
    AddImage(track, "bar_track", Color::FromHex(0x2B2F6B), false);
    // The fill covers the whole track and is revealed from one side by its fill amount: at 0.5,
    // 400 of the 800 units show. It starts at 0, so the bar is empty before loading begins.
    auto* fill = AddImage(Filling(scene, track, "LoadingBarFill"), "bar_fill", kGold, false);
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    Label(scene, root, "LoadingCaption", "Loading...", 140, 1370, 800, 80, kBodySize, kWhite,
          false);
    // Added after the bar has been built, as the component needs the fill image to show its
    // progress.
    auto* loading = root->AddComponent<game::LoadingView>();
    loading->loadingBar = fill;
    loading->timeLoading = timeLoading;
    return loading;
}

namespace {

// Lines of at most `width` characters, broken at spaces where there are any (a long path is cut
// where it must).
std::vector<std::string> Wrap(const std::string& text, size_t width) {
    // Takes the text word by word and collects words in line until the next no longer fits. width
    // must be at least 1, or the cutting loop below would not shorten the word and would not end.
    // Empty text gives no lines.
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        // Steps over the space. After the last word start becomes size() + 1, which ends the loop.
        start = end + 1;
        // Cuts a word too long for any line. At a width of 44, a path of 100 characters gives two
        // full lines, and the remaining 12 characters go on as an ordinary word, so text after
        // them can share their line.
        while (word.size() > width) {
            // What was collected before the long word goes out first, to keep the order. The
            // clear() is needed because a moved-from string has no guaranteed contents.
            if (!line.empty()) lines.push_back(std::move(line)), line.clear();
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        // The 1 counts the joining space. With 40 characters collected and a width of 44, a word
        // of 3 still fits exactly, while a word of 4 starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    // The last line is still in hand when the words run out, as the loop stores a line only when
    // the next word does not fit.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

// Turns the loading screen into an error page in place: the bar goes, the caption changes, and the
// problem is listed below. Without a loading view it does nothing.
void ShowLoadingError(Scene& scene, game::LoadingView* loading, const std::string& problem) {
    if (!loading) return;
    GameObject* root = loading->gameObject();
    // Disables the component but not its object, so the opaque screen stays up behind the message
    // instead of giving way to the game.
    loading->SetEnabled(false);
    // The bar and caption are found by the names BuildLoadingScreen gave them. One that is not
    // found is passed over, and the message is still written.
    if (GameObject* track = scene.Find("LoadingBarTrack")) track->SetActive(false);
    if (GameObject* caption = scene.Find("LoadingCaption")) {
        if (auto* text = caption->GetComponent<engine::Text>())
            text->text = "The game cannot start";
    }
    // 44 characters of body text fit the 920-unit width; 8 lines fit below the caption.
    const std::vector<std::string> lines = Wrap(problem, 44);
    // Lines past the eighth are dropped. The eighth starts at 1460 + 56 * 7 = 1852 and ends at
    // 1908, just inside the 1920-high canvas.
    for (size_t i = 0; i < lines.size() && i < 8; ++i) {
        Label(scene, root, "LoadingError" + std::to_string(i), lines[i], 80,
              1460 + 56 * static_cast<float>(i), 920, 56, kBodySize * 0.8f, kWhite, false);
    }
}

game::HomeView* BuildHomeView(Scene& scene, GameObject* canvas) {
    GameObject* root = nullptr;
    auto* home = NewView<game::HomeView>(scene, canvas, "HomeView", &root);

    MakeButton(scene, root, "HomeSettingButton", 40, 28, kTouch, kTouch, kBlue, "", "icon_settings",
               Bind(home, &game::HomeView::OpenSetting));
    // Raised a little to leave the daily puzzle's button room between it and the level.
    Label(scene, root, "HomeTitle", "CLEARWAY", 90, 360, 900, 160, kLogoSize, kWhite);
    Label(scene, root, "HomeLevelCaption", "LEVEL", 290, 760, 500, 80, kMovesSize, kWhite);
    home->levelTxt = Label(scene, root, "HomeLevel", "1", 290, 850, 500, 100, kLevelSize, kWhite);
    engine::Button* play = MakeButton(scene, root, "HomePlayButton", 240, 1060, 600, 180, kGreen,
                                      "PLAY", "", Bind(home, &game::HomeView::PlayGame));
    // MakeButton returns the button and not its text, so the caption is fetched by the name it was
    // given there. If that naming changes, playTxt is left unset.
    if (GameObject* caption = play->gameObject()->FindChild("HomePlayButtonCaption")) {
        home->playTxt = caption->GetComponent<engine::Text>();
    }
    // Skins, daily gift and free coins (added with the free-coins popup) share one row.
    MakeButton(scene, root, "HomeSkinButton", 220, 1300, 160, 160, kBlue, "", "icon_skins",
               Bind(home, &game::HomeView::OpenSkin));
    // The row steps by 240 units: skins at 220, this one at 460, and the free-coins button at 700,
    // which ends at 860 and leaves 220 on the right as on the left. Moving one means moving all
    // three, the last of them in AddFreeCoinsButton.
    MakeButton(scene, root, "HomeDailyButton", 460, 1300, 160, 160, kGold, "", "icon_gift",
               Bind(home, &game::HomeView::OpenDaily));
    // The two links share a row, each as wide as its caption asks: a caption stays on its
    // pill's flat part, clear of the round ends, at every window size.
    constexpr float kMoreGamesWidth = 560.0f;
    MakeButton(scene, root, "HomeMoreGamesButton", 40, 1520, kMoreGamesWidth, kTouch, kBlue,
               "MORE GAMES", "", Bind(home, &game::HomeView::OpenMoreGames));
    // Takes what the first link leaves: it starts one gap after it, and its width is worked out so
    // that it ends 40 units from the canvas edge, matching the left side. Widening kMoreGamesWidth
    // narrows this one.
    MakeButton(scene, root, "HomeRateUsButton", 40 + kMoreGamesWidth + kGap, 1520,
               kCanvasWidth - 80 - kMoreGamesWidth - kGap, kTouch, kBlue, "RATE US", "",
               Bind(home, &game::HomeView::OpenRateUs));
    return home;
}

game::GameView* BuildGameView(Scene& scene, GameObject* canvas) {
    GameObject* root = nullptr;
    auto* view = NewView<game::GameView>(scene, canvas, "GameView", &root);

    MakeButton(scene, root, "GameHomeButton", 40, 28, kTouch, kTouch, kBlue, "", "icon_home",
               Bind(view, &game::GameView::BackToHome));
    MakeButton(scene, root, "GameReplayButton", 40 + kTouch + 24, 28, kTouch, kTouch, kBlue, "",
               "icon_replay", Bind(view, &game::GameView::Replay));
    // Centred on the 1080-wide canvas, as 390 + 300 / 2 = 540, and level with the buttons at the
    // top left. Moves below shares that middle.
    view->levelTxt = Label(scene, root, "GameLevel", "1", 390, 28, 300, kTouch, kLevelSize, kWhite);
    view->movesTxt =
        Label(scene, root, "GameMoves", "0 Moves", 240, 200, 600, 100, kMovesSize, kWhite);

    // The hint lets presses through to the board beneath it.
    GameObject* tut = Widget(scene, root, "Tutorial", 90, 1360, 900, 110);
    AddImage(Widget(scene, tut, "TutorialHand", 0, 0, 110, 110), "icon_hand", kWhite, false);
    AddText(Widget(scene, tut, "TutorialText", 130, 0, 770, 110), "Tap a tile to send it sliding",
            kBodySize, kWhite, false, engine::TextAlignment::MiddleLeft);
    // The hint starts hidden; the view switches it through tutObj.
    tut->SetActive(false);
    view->tutObj = tut;

    BuildBoosterButtons(scene, root, view);
    return view;
}

game::SettingView* BuildSettingView(Scene& scene, GameObject* canvas, const GameConfig& config) {
    GameObject* root = nullptr;
    auto* view = NewView<game::SettingView>(scene, canvas, "SettingView", &root);
    // The view needs these addresses itself, because Term, Policy and ContactUs take no argument.
    // The same config fields decide below which of the buttons are built.
    view->termUrl = config.termUrl;
    view->privacyUrl = config.privacyUrl;
    view->contactUrl = config.contactUrl;

    // Four switches, the page links, ad choices with the store page, and quit: eight rows would
    // reach under the banner, so the store page shares the ad choices' row.
    GameObject* panel = TitledPanel(scene, root, "Setting", 1400, "SETTINGS");
    CloseButton(scene, panel, "SettingCloseButton", Bind(view, &game::SettingView::HideView));
    // The rows step by 168 units, from 192 here through the links at 864 and 1032 to the quit
    // button at 1200. A row added in between moves those after it.
    SwitchRow(scene, panel, "Music", "Music", "icon_music", 192, &view->musicOn, &view->musicOff,
              Bind(view, &game::SettingView::ToggleMusic));
    SwitchRow(scene, panel, "Sound", "Sound", "icon_speaker", 360, &view->soundOn, &view->soundOff,
              Bind(view, &game::SettingView::ToggleSound));
    SwitchRow(scene, panel, "Vibration", "Vibration", "icon_vibration", 528, &view->vibrationOn,
              &view->vibrationOff, Bind(view, &game::SettingView::ToggleHaptic));
    SwitchRow(scene, panel, "ReduceMotion", "Reduce motion", "icon_motion", 696,
              &view->reduceMotionOn, &view->reduceMotionOff,
              Bind(view, &game::SettingView::ToggleReduceMotion));

    // MakeButton draws captions at kButtonSize, so it gets an empty one here and the text is added
    // at the smaller kBodySize. The defaults for y and width fit the row of page links; the ad
    // choices button passes its own.
    auto link = [&](const std::string& name, const std::string& caption, float x,
                    void (game::SettingView::*fn)(), float y = 864, float width = 260) {
        GameObject* b =
            MakeButton(scene, panel, name, x, y, width, kTouch, kBlue, "", "", Bind(view, fn))
                ->gameObject();
        AddText(Filling(scene, b, name + "Caption"), caption, kBodySize, kWhite);
    };
    // A link with no target configured is left out; the others share the row, centred.
    struct PageLink {
        const char* name;
        const char* caption;
        // A reference into config, which is enough because the table is used up before this
        // function returns.
        const std::string& url;
        void (game::SettingView::*fn)();
    };
    const PageLink pages[] = {
        {"SettingTermButton", "Terms", config.termUrl, &game::SettingView::Term},
        {"SettingPolicyButton", "Privacy", config.privacyUrl, &game::SettingView::Policy},
        {"SettingContactButton", "Contact", config.contactUrl, &game::SettingView::ContactUs},
    };
    constexpr float kLinkWidth = 260.0f;
    constexpr float kLinkStep = 284.0f;
    float shown = 0.0f;
    // Counts the links that have a target first, since the starting x depends on how many will be
    // shown.
    for (const PageLink& page : pages) shown += page.url.empty() ? 0.0f : 1.0f;
    // The steps include a gap after the last button, so one gap of 24 is taken off before
    // centring. Three links span 3 * 284 - 24 = 828 and start at 36; two span 544 and start at
    // 178; one starts at 320.
    float x = (kPopupWidth - (shown * kLinkStep - (kLinkStep - kLinkWidth))) * 0.5f;
    for (const PageLink& page : pages) {
        // A skipped link does not advance x, so no hole is left in the row.
        if (page.url.empty()) continue;
        link(page.name, page.caption, x, page.fn);
        x += kLinkStep;
    }
    // Under the policy links: the consent form again, to change the answer.
    if (config.gameStoreUrl.empty()) {
        // With no store page the button is centred alone: (900 - 544) / 2 = 178, the same span as
        // two page links.
        link("SettingAdChoicesButton", "Ad choices", 178, &game::SettingView::AdChoices, 1032, 544);
    } else {
        // Shares the row with the store page: this one ends at 436, the store button runs from 460
        // to 860, and 40 units stay free on either side.
        link("SettingAdChoicesButton", "Ad choices", 40, &game::SettingView::AdChoices, 1032, 396);
        GameObject* store =
            MakeButton(scene, panel, "SettingStoreButton", 460, 1032, 400, kTouch, kGreen, "", "",
                       BindLink(view, &game::SettingView::OpenGameStore, config.gameStoreUrl))
                ->gameObject();
        AddText(Filling(scene, store, "SettingStoreButtonCaption"), "STORE PAGE", kBodySize,
                kWhite);
    }
    MakeButton(scene, panel, "SettingQuitButton", 150, 1200, 600, kTouch, kCoral, "QUIT", "",
               Bind(view, &game::SettingView::QuitGame));
    return view;
}

game::MoreGamesView* BuildMoreGamesView(Scene& scene, GameObject* canvas,
                                        const GameConfig& config) {
    GameObject* root = nullptr;
    auto* view = NewView<game::MoreGamesView>(scene, canvas, "MoreGamesView", &root);

    const float rows = static_cast<float>(config.moreGames.size());
    // The panel grows with the list: 200 units for the title, one button and its 24-unit gap per
    // entry, and 56 at the foot. An empty list leaves a 256-high panel with the title and close
    // button.
    GameObject* panel =
        TitledPanel(scene, root, "MoreGames", 200.0f + rows * (kTouch + 24) + 56, "MORE GAMES");
    CloseButton(scene, panel, "MoreGamesCloseButton", Bind(view, &game::MoreGamesView::HideView));
    for (size_t i = 0; i < config.moreGames.size(); ++i) {
        const GameConfig::StoreLink& entry = config.moreGames[i];
        // Uses the same 200 start and kTouch + 24 step as the panel height above; change them
        // together, or the buttons run out of the panel. The index in the object name follows the
        // order in the config.
        MakeButton(scene, panel, "MoreGamesButton" + std::to_string(i), 150,
                   200.0f + static_cast<float>(i) * (kTouch + 24), 600, kTouch, kBlue, entry.name,
                   "", BindLink(view, &game::MoreGamesView::OpenURL, entry.url));
    }
    return view;
}

game::RateUsView* BuildRateUsView(Scene& scene, GameObject* canvas, const GameConfig& config) {
    GameObject* root = nullptr;
    auto* view = NewView<game::RateUsView>(scene, canvas, "RateUsView", &root);

    GameObject* panel = TitledPanel(scene, root, "RateUs", 620, "ENJOYING IT?");
    CloseButton(scene, panel, "RateUsCloseButton", Bind(view, &game::RateUsView::HideView));
    Label(scene, panel, "RateUsBody", "A rating on the store helps the game a lot.", 60, 170, 780,
          200, kBodySize, kPanelText, false);
    // The store address is stored in the handler when the popup is built, so changing the config
    // afterwards has no effect on this button.
    MakeButton(scene, panel, "RateUsRateButton", 150, 420, 600, kTouch, kGreen, "RATE", "",
               BindLink(view, &game::RateUsView::OpenUrl, config.gameStoreUrl));
    return view;
}

}  // namespace content
