/*
 * Lays out the daily puzzle popup and the home screen's button that opens it. BuildDailyView
 * creates the widgets and stores in the view those that change later: texts start empty, and the
 * ticks, the solved block and both play buttons start hidden. The spinner alone is left showing in
 * the action's place, so the popup looks busy until the view's state is set.
 */
#include "content/DailyLayouts.h"

#include <string>

#include "content/LayoutKit.h"
#include "game/managers/AudioManager.h"
#include "game/ui/DailyView.h"
#include "game/ui/HomeView.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Scene;

constexpr float kPanelHeight = 1240.0f;
// The week strip: seven days of 100 units with 20 between, centred on the panel.
constexpr float kDaySide = 100.0f;
constexpr float kDayStep = 120.0f;
// Six steps and one last day take 6 x 120 + 100 = 820 units; half of what remains of the panel's
// width goes on the left. The 6 assumes seven days, so it must change with the length of `dayTxt`.
constexpr float kWeekLeft = (kPopupWidth - 6.0f * kDayStep - kDaySide) * 0.5f;
constexpr float kWeekTop = 470.0f;
// PLAY, the replay and the spinner share one place.
constexpr float kActionTop = 960.0f;
// The action ends at 960 + 180 = 1140, leaving 100 of the panel's 1240 units below it.
constexpr float kActionHeight = 180.0f;
constexpr float kActionWidth = 560.0f;
constexpr engine::Color kTodayGold = kGold;
constexpr engine::Color kDayGrey = engine::Color::FromHex(0xDCD8CF);
constexpr float kDailyButtonWidth = 440.0f;
constexpr float kDailyButtonTop = 560.0f;

}  // namespace

game::DailyView* BuildDailyView(Scene& scene, GameObject* canvas) {
    GameObject* root = nullptr;
    auto* view = NewView<game::DailyView>(scene, canvas, "DailyView", &root);
    GameObject* panel = PopupPanel(scene, root, "DailyPuzzle", kPanelHeight);
    engine::Text* title =
        PopupTitle(scene, panel, "DailyPuzzleTitle", "DAILY PUZZLE", kTouch + 2.0f * kGap);
    title->fontSize = kPanelTitleSize;
    CloseButton(scene, panel, "DailyPuzzleCloseButton", Bind(view, &game::DailyView::Close));

    view->dateTxt = Label(scene, panel, "DailyPuzzleDate", "", 60, 200, kPopupWidth - 120, 70,
                          kBodySize, kPanelText, false);
    view->streakTxt = Label(scene, panel, "DailyPuzzleStreak", "", 60, 290, kPopupWidth - 120, 100,
                            kLevelSize, kPanelText);
    view->bestTxt = Label(scene, panel, "DailyPuzzleBest", "", 60, 390, kPopupWidth - 120, 60,
                          kBodySize, kPanelText, false);

    // Fills `dayTxt` and `dayTick` under the same index, oldest day first. The last entry is today
    // and gets the gold badge: with seven days that is i = 6, placed 720 units right of the first.
    for (size_t i = 0; i < view->dayTxt.size(); ++i) {
        const std::string n = std::to_string(i);
        const float x = kWeekLeft + kDayStep * static_cast<float>(i);
        const bool today = i + 1 == view->dayTxt.size();
        view->dayTxt[i] = Label(scene, panel, "DailyPuzzleDayLetter" + n, "", x, kWeekTop, kDaySide,
                                60, kBodySize, kPanelText);
        GameObject* day =
            Widget(scene, panel, "DailyPuzzleDay" + n, x, kWeekTop + 70, kDaySide, kDaySide);
        AddImage(day, "badge", today ? kTodayGold : kDayGrey);
        // A child of the badge: 80 units wide with 10 on either side fills the badge's 100.
        GameObject* tick = Widget(scene, day, "DailyPuzzleDayTick" + n, 10, 8, 80, 80);
        AddImage(tick, "icon_check", kGreen);
        tick->SetActive(false);
        view->dayTick[i] = tick;
    }

    // Groups the message and the countdown so that one switch shows or hides both. It ends at 720
    // + 220 = 940, 20 units above the action.
    GameObject* solved = Widget(scene, panel, "DailyPuzzleSolved", 0, 720, kPopupWidth, 220);
    Label(scene, solved, "DailyPuzzleSolvedText", "Solved today", 60, 0, kPopupWidth - 120, 110,
          kLevelSize, kPanelText);
    view->countdownTxt = Label(scene, solved, "DailyPuzzleCountdown", "", 60, 120,
                               kPopupWidth - 120, 70, kBodySize, kPanelText, false);
    solved->SetActive(false);
    view->solvedObj = solved;

    const float actionX = (kPopupWidth - kActionWidth) * 0.5f;
    // Both buttons start the puzzle through PlayDaily and differ only in look. They and the
    // spinner overlap, so showing one means hiding the other two.
    view->playBtn = PillButton(scene, panel, "DailyPuzzlePlayButton", actionX, kActionTop,
                               kActionWidth, kActionHeight, kGreen, "PLAY", kButtonSize, "",
                               Bind(view, &game::DailyView::PlayDaily))
                        ->gameObject();
    view->playBtn->SetActive(false);
    view->replayBtn = PillButton(scene, panel, "DailyPuzzleReplayButton", actionX, kActionTop,
                                 kActionWidth, kActionHeight, kBlue, "PLAY AGAIN", kButtonSize,
                                 "icon_replay", Bind(view, &game::DailyView::PlayDaily))
                          ->gameObject();
    view->replayBtn->SetActive(false);
    // 20 units down, the 140-unit spinner is centred in the action's height of 180.
    GameObject* spinner = Widget(scene, panel, "DailyPuzzleSpinner", (kPopupWidth - 140) * 0.5f,
                                 kActionTop + 20, 140, 140);
    AddImage(spinner, "spinner", kBlue);
    view->spinner = spinner;
    return view;
}

// Without a home view no button is made. The click handler holds a Ref and tests it on each press,
// so it does not rely on the raw pointer passed in here.
void AddDailyButton(Scene& scene, game::HomeView* home) {
    if (!home) return;
    engine::Ref<game::HomeView> ref(home);
    // Centred between the title and the level, clear of the strip under the top bar where the
    // services' notices show; wide enough for its caption to keep to the pill's flat part.
    PillButton(scene, home->gameObject(), "DailyButton", (kCanvasWidth - kDailyButtonWidth) * 0.5f,
               kDailyButtonTop, kDailyButtonWidth, kTouch, kBlue, "Daily", kButtonSize,
               "icon_calendar", [ref] {
                   if (game::HomeView* view = ref) view->OpenDailyPuzzle();
               });
}

}  // namespace content
