/*
 * Builds the objects that let the game be played from the keyboard, and gives wordless buttons the
 * label that names them. BuildKeyboardAccess makes one board cursor, shares it between the popup
 * focus and the focus ring, and draws the ring as thin strips on a canvas of its own. NameButtons
 * looks buttons up by object name, so it has to run after the layouts have created them, and its
 * table has to keep the same names as theirs.
 */
#include "content/KeyboardLayouts.h"

#include <string>
#include <string_view>
#include <utility>

#include "content/LayoutKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardCursor.h"
#include "game/ui/BaseView.h"
#include "game/ui/FocusRing.h"
#include "game/ui/PopupFocus.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;

// Above the game's canvas, the advertisements and the consent form.
constexpr int kFocusSortingOrder = 5000;
constexpr float kRingWhite = 6.0f;
constexpr float kRingOutline = 2.0f;

// One side of a frame along the inside of `parent`'s edge, `inset` in from it.
void Side(engine::Scene& scene, GameObject* parent, const std::string& name, int side,
          float thickness, float inset, engine::Color color) {
    GameObject* obj = scene.CreateObject(name, parent);
    auto* rt = engine::RectTransform::Add(obj);
    // The strip stretches along its side and is pinned across it, so it follows the ring at any
    // size. With stretched anchors sizeDelta is added to the parent's length, and -2 * inset takes
    // the inset off both ends: on a ring 200 wide, an inset of 2 gives a strip 196 long.
    switch (side) {
        case 0:  // top
            rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rt->pivot = {0.5f, 1.0f};
            rt->sizeDelta = {-2.0f * inset, thickness};
            rt->SetAnchoredPosition({0.0f, -inset});
            break;
        case 1:  // bottom
            rt->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
            rt->pivot = {0.5f, 0.0f};
            rt->sizeDelta = {-2.0f * inset, thickness};
            rt->SetAnchoredPosition({0.0f, inset});
            break;
        case 2:  // left
            rt->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
            rt->pivot = {0.0f, 0.5f};
            rt->sizeDelta = {thickness, -2.0f * inset};
            rt->SetAnchoredPosition({inset, 0.0f});
            break;
        default:  // right
            rt->SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
            rt->pivot = {1.0f, 0.5f};
            rt->sizeDelta = {thickness, -2.0f * inset};
            rt->SetAnchoredPosition({-inset, 0.0f});
            break;
    }
    AddImage(obj, "", color, false);
}

}  // namespace

game::FocusRing* BuildKeyboardAccess(engine::Scene& scene, game::BoardController* board,
                                     const std::vector<game::BaseView*>& popups) {
    auto* cursor = scene.CreateObject("BoardCursor")->AddComponent<game::BoardCursor>();
    cursor->boardController = board;

    // Before the ring, so a focus it moves is ringed in the same frame.
    auto* popupFocus = scene.CreateObject("PopupFocus")->AddComponent<game::PopupFocus>();
    popupFocus->cursor = cursor;
    for (game::BaseView* popup : popups) popupFocus->popups.emplace_back(popup);

    GameObject* canvasObj = scene.CreateObject("FocusCanvas");
    engine::RectTransform::Add(canvasObj);
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->growTall = true;
    canvas->sortingOrder = kFocusSortingOrder;

    GameObject* ring = scene.CreateObject("FocusRing", canvasObj);
    engine::RectTransform::Add(ring);
    // The navy outline all round, then the white ring inside it, leaving navy on both sides.
    const char* names[] = {"Top", "Bottom", "Left", "Right"};
    // A navy strip is 6 + 2 * 2 = 10 units thick from the ring's edge inwards. The white strips
    // cover units 2 to 8 of that, leaving 2 navy units on either side. The navy strips are
    // finished before the first white one because strips overlap at the corners, where a later
    // navy strip would cut across the white.
    for (int side = 0; side < 4; ++side) {
        Side(scene, ring, std::string("FocusRingOutline") + names[side], side,
             kRingWhite + 2.0f * kRingOutline, 0.0f, kNavy);
    }
    for (int side = 0; side < 4; ++side) {
        Side(scene, ring, std::string("FocusRingWhite") + names[side], side, kRingWhite,
             kRingOutline, kWhite);
    }
    ring->SetActive(false);

    // The component sits on the canvas object and not on the ring, which starts inactive.
    auto* focus = canvasObj->AddComponent<game::FocusRing>();
    focus->canvas = canvas;
    focus->ring = ring;
    focus->cursor = cursor;
    return focus;
}

void NameButtons(engine::Scene& scene) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"HomeSettingButton", "Settings"},
        {"HomeSkinButton", "Skins"},
        {"HomeDailyButton", "Daily gift"},
        {"HomeFreeCoinsButton", "Free coins"},
        {"GameHomeButton", "Home"},
        {"GameReplayButton", "Replay"},
        {"HammerBooster", "Hammer"},
        {"BombBooster", "Bomb"},
        {"UndoBooster", "Undo"},
        {"HintBooster", "Hint"},
        {"BoosterHammerHintButton", "Put the hammer back"},
        {"BoosterBombHintButton", "Put the bomb back"},
        {"SettingMusicButton", "Music"},
        {"SettingSoundButton", "Sound"},
        {"SettingVibrationButton", "Vibration"},
        {"SettingReduceMotionButton", "Reduce motion"},
        {"WinMultiClaimButton", "Claim with a video"},
    };
    constexpr std::string_view kClose = "CloseButton";
    for (engine::Button* button : scene.FindObjectsOfType<engine::Button>(true)) {
        const std::string& name = button->gameObject()->name();
        for (const auto& [object, label] : kNames) {
            // The match is exact, so a button renamed in its layout silently loses its label.
            if (name == object) button->label = std::string(label);
        }
        // Close buttons are caught by the end of their name, as in MoreCoinCloseButton. The length
        // test has to come first: for a shorter name the unsigned subtraction would wrap round and
        // compare would throw std::out_of_range.
        if (name.size() >= kClose.size() &&
            name.compare(name.size() - kClose.size(), kClose.size(), kClose) == 0) {
            button->label = "Close";
        }
    }
}

}  // namespace content
