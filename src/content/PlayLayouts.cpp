/*
 * Lays out the play screen's boosters, its popups for winning, failing and running short, and the
 * coin counter. Each view builder creates a view, places its widgets on a popup panel or in the
 * boosters zone, and stores in the view the handles it needs to change them later. Buttons call
 * back into the view through Bind, which does nothing once the view is gone. Parts shown only on
 * occasion are built here and left inactive or at zero alpha. The booster and reward positions are
 * shared constants, because separate builders have to agree on them.
 */
#include "content/PlayLayouts.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "content/LayoutKit.h"
#include "content/ViewLayouts.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/BoosterView.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/MoreBoosterView.h"
#include "game/ui/MoreCoinView.h"
#include "game/ui/WinView.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAlignment;

// Tones used on the play screens only.
constexpr Color kLockGrey = Color::FromHex(0x8A8FA3);
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.35f};
// Deep navy, nearly opaque, so a notice reads over the board.
constexpr Color kNoticeShade{0x14 / 255.0f, 0x1B / 255.0f, 0x3A / 255.0f, 0.92f};

engine::Image* Picture(Scene& scene, GameObject* parent, const std::string& name,
                       const std::string& sprite, Color color, float x, float y, float w, float h) {
    return AddImage(Widget(scene, parent, name, x, y, w, h), sprite, color);
}

// A round icon button, its glyph centred over the pill's face.
GameObject* IconPill(Scene& scene, GameObject* parent, const std::string& name, float x, float y,
                     float side, Color color, const std::string& icon,
                     std::function<void()> onClick) {
    GameObject* obj = Pill(scene, parent, name, x, y, side, side, color, std::move(onClick));
    // The glyph is centred over the face rather than the full height, so the darker bottom edge
    // does not make it look low. At a side of 200 the glyph is 110, with 45 to its left and (194 -
    // 110) / 2 = 42 above it.
    const float glyph = side * 0.55f;
    Picture(scene, obj, name + "Icon", icon, kWhite, (side - glyph) * 0.5f,
            (Face(side) - glyph) * 0.5f, glyph, glyph);
    return obj;
}

// The close button at the panel's top right, drawn like the other round icon buttons here.
GameObject* IconCloseButton(Scene& scene, GameObject* panel, const std::string& name,
                            std::function<void()> onClick) {
    return IconPill(scene, panel, name, kPopupWidth - kTouch - kGap, kGap, kTouch, kCoral,
                    "icon_close", std::move(onClick));
}

// A grouped-alpha part of a view that its reveal fades in; presses reach what lies in it
// whatever its alpha.
engine::CanvasGroup* AddGroup(GameObject* obj) {
    auto* group = obj->AddComponent<engine::CanvasGroup>();
    // Starts invisible, so the part stays unseen until something raises its alpha.
    group->alpha = 0.0f;
    return group;
}

// A round badge with a glyph or a number on it.
GameObject* Badge(Scene& scene, GameObject* parent, const std::string& name, float x, float y,
                  float side, Color color) {
    GameObject* obj = Widget(scene, parent, name, x, y, side, side);
    AddImage(obj, "badge", color);
    return obj;
}

// Where the coin flights start: the middle of the win popup's reward row.
constexpr float kWinPanelHeight = 1220.0f;
constexpr float kWinPanelTop = (kCanvasHeight - kWinPanelHeight) * 0.5f;
constexpr float kWinRewardTop = 360.0f;
constexpr float kWinRewardHeight = 140.0f;
// Works out at (540, 780): the panel's top is (1920 - 1220) / 2 = 350, plus 360 to the reward row,
// plus half its height of 140. BuildWinView places the row from the same constants, so moving it
// there moves the flights' start as well.
constexpr engine::Vec2 kCoinOrigin{kCanvasWidth * 0.5f,
                                   kWinPanelTop + kWinRewardTop + kWinRewardHeight * 0.5f};

// The booster buttons sit centred in the boosters zone, with their badges at the top right.
constexpr float kBoosterSide = 200.0f;
// Lies below kBoardZoneBottom, so on a taller canvas the buttons keep their distance from the
// bottom.
constexpr float kBoosterTop = 1516.0f;
constexpr float kBoosterGap = 44.0f;
constexpr float kBadgeSide = 84.0f;
// Four buttons and three gaps take 800 + 132 = 932 units, leaving 74 on each side. With a step of
// 244 the buttons start at 74, 318, 562 and 806. A fifth booster would need the counts here
// changed too.
constexpr float kBoosterLeft = (kCanvasWidth - 4.0f * kBoosterSide - 3.0f * kBoosterGap) * 0.5f;
constexpr float kBoosterStep = kBoosterSide + kBoosterGap;

game::BoosterButton* BoosterSlot(Scene& scene, GameObject* root, const std::string& name, float x,
                                 const std::string& icon, game::BoosterButton::BOOSTER_TYPE type,
                                 std::function<void()> onClick) {
    GameObject* obj =
        IconPill(scene, root, name, x, kBoosterTop, kBoosterSide, kBlue, icon, std::move(onClick));
    auto* booster = obj->AddComponent<game::BoosterButton>();
    booster->boosterType = type;

    // The badge spans 128 to 212 across a 200-unit button and starts 12 above it, so it overhangs
    // the corner by 12 both ways. The lock, the plus and the count share this one spot and would
    // cover each other if shown together.
    const float badgeX = kBoosterSide - kBadgeSide + 12.0f;
    const float badgeY = -12.0f;
    GameObject* lock = Badge(scene, obj, name + "Lock", badgeX, badgeY, kBadgeSide, kLockGrey);
    Picture(scene, lock, name + "LockIcon", "icon_lock", kWhite, 18, 16, 48, 48);
    GameObject* add = Widget(scene, obj, name + "Add", badgeX, badgeY, kBadgeSide, kBadgeSide);
    AddImage(add, "icon_plus", kGreen);
    GameObject* count = Badge(scene, obj, name + "Count", badgeX, badgeY, kBadgeSide, kCoral);
    booster->lockObj = lock;
    booster->addObj = add;
    booster->countTxt = AddText(count, "0", kBodySize, kWhite);
    // Called last, once the three badge handles are set, so that SetLock finds them in place.
    booster->SetLock();
    return booster;
}

// One booster's hint in the boosters zone, shown while that booster is armed. The armed
// booster's own button stays where it was, under the finger that armed it: a press on it again
// disarms it.
GameObject* BoosterHint(Scene& scene, GameObject* root, const std::string& name,
                        const std::string& icon, const std::string& text, float buttonX,
                        std::function<void()> onDisarm) {
    constexpr float kLeft = 40.0f;
    // The strip starts 6 above the buttons at 1510, still inside the bottom zone, so it holds to
    // the same edge as the booster buttons and stays aligned with them on a taller screen.
    constexpr float kTop = kBoosterTop - 6.0f;
    constexpr float kWidth = kCanvasWidth - 2.0f * kLeft;
    GameObject* hint = Widget(scene, root, name, kLeft, kTop, kWidth, kBoosterSide + 6.0f);
    AddImage(hint, "button_pill", kShade);
    // Taking the strip's own origin off puts this button exactly over the booster's own: the
    // hammer at 74 becomes 34 inside the strip, and 1516 becomes 6. buttonX therefore has to be
    // the same slot position that BuildBoosterButtons uses.
    IconPill(scene, hint, name + "Button", buttonX - kLeft, kBoosterTop - kTop, kBoosterSide, kBlue,
             icon, std::move(onDisarm));
    // The text gets what is left to the right of the button, less a 30-unit margin. The hammer's
    // text starts at 264 and is 706 wide, while the bomb's starts at 508 and is only 462 wide. A
    // button further right leaves less room still.
    const float textLeft = buttonX - kLeft + kBoosterSide + 30.0f;
    Label(scene, hint, name + "Text", text, textLeft, 0, kWidth - textLeft - 30.0f,
          kBoosterSide + 6.0f, kBodySize, kWhite, false, TextAlignment::MiddleLeft);
    hint->SetActive(false);
    return hint;
}

// A coin icon followed by an amount, as on the claim and buy buttons of height `h`.
engine::Text* CoinAmount(Scene& scene, GameObject* parent, const std::string& name, float x,
                         float h, float iconSide, const std::string& text, float textWidth) {
    // The coin is centred on the button's face: with a height of 160 and an icon of 90 it sits
    // (154 - 90) / 2 = 32 down. The amount begins 12 units after the coin, so x + iconSide + 12 +
    // textWidth has to stay within the button. The buy button in BuildFailView reaches 440 + 90 +
    // 12 + 150 = 692 of its 700.
    Picture(scene, parent, name + "Coin", "icon_coin", kGold, x, (Face(h) - iconSide) * 0.5f,
            iconSide, iconSide);
    return Label(scene, parent, name + "Amount", text, x + iconSide + 12.0f, 0, textWidth, Face(h),
                 kButtonSize, kWhite, true, TextAlignment::MiddleLeft);
}

}  // namespace

void BuildBoosterButtons(Scene& scene, GameObject* root, game::GameView* view) {
    using Type = game::BoosterButton::BOOSTER_TYPE;
    constexpr float kLeft = kBoosterLeft;
    constexpr float kStep = kBoosterStep;
    // The root has to cover the screen, or Widget drops the edge handling and the row no longer
    // keeps to the bottom.
    view->hammerBtn = BoosterSlot(scene, root, "HammerBooster", kLeft, "icon_hammer", Type::HAMMER,
                                  Bind(view, &game::GameView::ShowHammerBooster));
    view->bombBtn = BoosterSlot(scene, root, "BombBooster", kLeft + kStep, "icon_bomb", Type::BOMB,
                                Bind(view, &game::GameView::ShowBoomBooster));
    view->undoBtn = BoosterSlot(scene, root, "UndoBooster", kLeft + 2.0f * kStep, "icon_undo",
                                Type::UNDO, Bind(view, &game::GameView::ShowUndoBooster));
    view->hintBtn = BoosterSlot(scene, root, "HintBooster", kLeft + 3.0f * kStep, "icon_hint",
                                Type::HINT, Bind(view, &game::GameView::ShowHintBooster));

    // The undo's and the hint's notices, over the bottom of the board where the first level's
    // tutorial stands; presses go through to the board.
    GameObject* notice = Widget(scene, root, "GameNotice", 90, 1330, 900, 150);
    // Added without raycast, which is what lets presses through to the board. The text's height of
    // 144 is the pill's 150 less its darker edge.
    AddImage(notice, "button_pill", kNoticeShade);
    view->noticeTxt =
        Label(scene, notice, "GameNoticeText", "", 40, 0, 820, 144, kBodySize, kWhite, true);
    notice->SetActive(false);
    // The view gets the object and its text separately: one to show or hide, the other to fill
    // with words.
    view->noticeObj = notice;
}

game::BoosterView* BuildBoosterView(Scene& scene, GameObject* canvas) {
    GameObject* root = nullptr;
    auto* view = NewView<game::BoosterView>(scene, canvas, "BoosterView", &root);
    // Despite their names, hammerTxt and bombTxt hold the whole hint strip, with its button and
    // text, and not a text component. Both strips start inactive.
    view->hammerTxt =
        BoosterHint(scene, root, "BoosterHammerHint", "icon_hammer", "Tap a tile to smash it",
                    kBoosterLeft, Bind(view, &game::BoosterView::Disarm));
    view->bombTxt = BoosterHint(
        scene, root, "BoosterBombHint", "icon_bomb", "Tap a tile to blow it up with its neighbours",
        kBoosterLeft + kBoosterStep, Bind(view, &game::BoosterView::Disarm));
    return view;
}

game::WinView* BuildWinView(Scene& scene, GameObject* canvas) {
    GameObject* root = nullptr;
    auto* view = NewView<game::WinView>(scene, canvas, "WinView", &root);
    GameObject* panel = PopupPanel(scene, root, "Win", kWinPanelHeight);

    // A confetti burst from above the title as the popup opens.
    GameObject* vfx = Widget(scene, panel, "WinCelebration", 350, 40, 200, 200);
    // The object stays inactive while its effect is being set up, so the burst waits until winVfx
    // is switched on.
    auto* burst = vfx->AddComponent<engine::ParticleEffect>();
    burst->effect = "celebration";
    burst->duration = 0.6f;
    vfx->SetActive(false);
    view->winVfx = vfx;

    GameObject* title = Widget(scene, panel, "WinTitle", 0, 40, kPopupWidth, 300);
    // The title, reward row, bonus bar and both claim buttons each get a group of their own, so
    // the view can fade them in one at a time. As each starts at zero alpha, a part that is never
    // revealed stays invisible.
    view->finalTxt = AddGroup(title);
    Picture(scene, title, "WinTitleBadge", "icon_check", kGreen, 365, 0, 170, 170);
    view->titleTxt = Label(scene, title, "WinTitleText", game::WinView::kLevelTitle, 0, 190,
                           kPopupWidth, 100, kTitleSize, kPanelText);

    GameObject* reward =
        Widget(scene, panel, "WinReward", 0, kWinRewardTop, kPopupWidth, kWinRewardHeight);
    view->levelReward = AddGroup(reward);
    Picture(scene, reward, "WinRewardCoin", "icon_coin", kGold, 290, 10, 120, 120);
    view->resultRewardTxt =
        Label(scene, reward, "WinRewardText", "+5", 430, 0, 300, kWinRewardHeight, kTitleSize,
              kPanelText, true, TextAlignment::MiddleLeft);

    // Five zones of 100 units, centred on the bar, so the needle's local x reads the zone. The
    // bar is drawn larger than its units; the needle lives in its unscaled space.
    GameObject* bonus = Widget(scene, panel, "WinBonusBar", 0, 530, kPopupWidth, 220);
    view->bonusBar = AddGroup(bonus);
    // The track is centred in its 900 by 220 row, with 200 units on either side and 65 above and
    // below. The scale of 1.4 draws it 700 by 126 while its children still work in 500 units.
    // Resizing the bar by changing its width instead would shift the zones away from the needle's
    // units.
    GameObject* bar = Widget(scene, bonus, "WinBonusTrack", 200, 65, 500, 90);
    bar->transform().SetLocalScale({1.4f, 1.4f, 1.0f});
    AddImage(bar, "bonus_bar", kWhite);
    const char* zones[] = {"x2", "x3", "x5", "x3", "x2"};
    // Zone i covers 100 * i to 100 * (i + 1) from the bar's left end. Seen from the centre, where
    // the needle is anchored, the x5 zone runs from -50 to 50. A needle at 120 stands 250 + 120 =
    // 370 from the left, which is in zone 3, marked x3.
    for (int i = 0; i < 5; ++i) {
        Label(scene, bar, "WinBonusZone" + std::to_string(i), zones[i], 100.0f * i, 0, 100, 84,
              kBodySize, kPanelText);
    }
    GameObject* needle = scene.CreateObject("WinNeedle", bar);
    engine::RectTransform* needleRect = engine::RectTransform::Add(needle);
    // The needle starts half a sweep left of the bar's centre. Its anchor is the centre, so its
    // position is already the offset that the zones are measured by.
    needleRect->Place({0.5f, 0.5f}, {-game::WinView::kSweepWidth * 0.5f, 0.0f}, {56.0f, 150.0f});
    AddImage(needle, "bonus_needle", kPanelText);
    view->rwPicker = needleRect;
    // This is the track alone, not the whole row, so it can be hidden while the daily streak in
    // the same row is shown.
    view->multiplierObj = bar;

    // After a daily puzzle the streak stands where the multiplier bar does, revealed with it.
    GameObject* daily = Widget(scene, bonus, "WinDaily", 0, 0, kPopupWidth, 220);
    view->dailyObj = daily;
    view->dailyStreakTxt =
        Label(scene, daily, "WinDailyStreak", "", 0, 10, kPopupWidth, 110, kTitleSize, kPanelText);
    view->dailyNoteTxt = Label(scene, daily, "WinDailyNote", "", 60, 130, kPopupWidth - 120, 70,
                               kBodySize, kPanelText, false);
    daily->SetActive(false);

    // The group goes on the button object itself, so its face, icons and amount fade together.
    // Zero alpha does not stop presses, so the button can be pressed before it is visible.
    GameObject* multi = Pill(scene, panel, "WinMultiClaimButton", 130, 790, 640, 170, kGreen,
                             Bind(view, &game::WinView::MultiCoin));
    view->doubleGetBtn = AddGroup(multi);
    Picture(scene, multi, "WinMultiClaimVideo", "icon_video", kWhite, 70, 32, 100, 100);
    view->multiRewardTxt =
        Label(scene, multi, "WinMultiClaimAmount", "0", 190, 0, 280, Face(170), kTitleSize, kWhite);
    Picture(scene, multi, "WinMultiClaimCoin", "icon_coin", kGold, 480, 32, 100, 100);

    GameObject* claim = Pill(scene, panel, "WinClaimButton", 190, 1000, 520, 150, kBlue,
                             Bind(view, &game::WinView::BackToHome));
    view->normalGetBtn = AddGroup(claim);
    Label(scene, claim, "WinClaimCaption", "CLAIM", 50, 0, 230, Face(150), kButtonSize, kWhite,
          true, TextAlignment::MiddleLeft);
    // The coin and amount fit the 520-unit button: 290 + 84 + 12 + 130 = 516. The handle is kept
    // so that the amount can be changed from the initial 5.
    view->normalRewardTxt = CoinAmount(scene, claim, "WinClaim", 290, 150, 84, "5", 130);
    return view;
}

game::FailView* BuildFailView(Scene& scene, GameObject* canvas) {
    GameObject* root = nullptr;
    auto* view = NewView<game::FailView>(scene, canvas, "FailView", &root);
    GameObject* panel = PopupPanel(scene, root, "Fail", 1070);

    GameObject* vfx = Badge(scene, panel, "FailEffect", 360, 40, 180, kCoral);
    Picture(scene, vfx, "FailEffectIcon", "icon_hourglass", kWhite, 35, 32, 110, 110);
    // Built hidden and handed to the view, like the win popup's burst.
    vfx->SetActive(false);
    view->vfx = vfx;

    Label(scene, panel, "FailTitle", "OUT OF MOVES", 0, 240, kPopupWidth, 100, kTitleSize,
          kPanelText);
    Label(scene, panel, "FailBody", "Get more moves to finish the level", 60, 340, 780, 110,
          kBodySize, kPanelText, false);

    // The three buttons are stacked 24 units apart, the gap touch targets need: 480 to 640, 664 to
    // 824 and 848 to 998. That leaves 72 units below in a panel of 1070, so another button would
    // need a taller panel.
    GameObject* buy = Pill(scene, panel, "FailBuyMovesButton", 100, 480, 700, 160, kGreen,
                           Bind(view, &game::FailView::AddMovesByCoins));
    // The move counts and the price are read from FailView's constants, so the words change with
    // them. A longer number still has to fit the fixed text width.
    Label(scene, buy, "FailBuyMovesCaption",
          "+" + std::to_string(game::FailView::kBoughtMoves) + " MOVES", 50, 0, 380, Face(160),
          kButtonSize, kWhite, true, TextAlignment::MiddleLeft);
    CoinAmount(scene, buy, "FailBuyMoves", 440, 160, 90,
               std::to_string(game::FailView::kMovesPrice), 150);

    GameObject* ads = Pill(scene, panel, "FailAdMovesButton", 100, 664, 700, 160, kBlue,
                           Bind(view, &game::FailView::AddMovesByAds));
    Picture(scene, ads, "FailAdMovesVideo", "icon_video", kWhite, 60, 29, 96, 96);
    Label(scene, ads, "FailAdMovesCaption",
          "+" + std::to_string(game::FailView::kRewardedMoves) + " MOVES", 180, 0, 470, Face(160),
          kButtonSize, kWhite, true, TextAlignment::MiddleLeft);

    // Restart is wired to Lose. No close button is added to this popup, so its buttons are buying
    // moves, watching for moves and restarting.
    PillButton(scene, panel, "FailRestartButton", 100, 848, 700, 150, kCoral, "RESTART",
               kButtonSize, "", Bind(view, &game::FailView::Lose));
    return view;
}

game::MoreBoosterView* BuildMoreBoosterView(Scene& scene, GameObject* canvas) {
    GameObject* root = nullptr;
    auto* view = NewView<game::MoreBoosterView>(scene, canvas, "MoreBoosterView", &root);
    GameObject* panel = PopupPanel(scene, root, "MoreBooster", 900);
    IconCloseButton(scene, panel, "MoreBoosterCloseButton",
                    Bind(view, &game::MoreBoosterView::HideView));
    // Between the close button and its mirror image, so the two never meet.
    view->boosterTitle =
        PopupTitle(scene, panel, "MoreBoosterTitle", "HAMMER", kTouch + 2.0f * kGap);

    GameObject* frame = Badge(scene, panel, "MoreBoosterPicture", 300, 180, 300, kBlue);
    // The four pictures share one place in the frame, so just one should be active at a time. The
    // hammer starts active, matching the initial title, and the others start hidden.
    GameObject* hammer = Widget(scene, frame, "MoreBoosterHammer", 55, 47, 190, 190);
    AddImage(hammer, "icon_hammer", kWhite);
    GameObject* bomb = Widget(scene, frame, "MoreBoosterBomb", 55, 47, 190, 190);
    AddImage(bomb, "icon_bomb", kWhite);
    bomb->SetActive(false);
    GameObject* undo = Widget(scene, frame, "MoreBoosterUndo", 55, 47, 190, 190);
    AddImage(undo, "icon_undo", kWhite);
    undo->SetActive(false);
    GameObject* hint = Widget(scene, frame, "MoreBoosterHint", 55, 47, 190, 190);
    AddImage(hint, "icon_hint", kWhite);
    hint->SetActive(false);
    view->hammerIcon = hammer;
    view->bombIcon = bomb;
    view->undoIcon = undo;
    view->hintIcon = hint;
    // Made on the panel after the frame, so it lies over the picture's lower right corner: the
    // frame ends at 600 across and 480 down, and this badge starts at 540 and 380.
    GameObject* amount = Badge(scene, panel, "MoreBoosterAmount", 540, 380, 110, kCoral);
    view->moreBoosterValue = AddText(amount, "3", kButtonSize, kWhite);

    view->boosterDes = Label(scene, panel, "MoreBoosterDescription", "", 60, 510, 780, 120,
                             kBodySize, kPanelText, false);

    GameObject* buy = Pill(scene, panel, "MoreBoosterBuyButton", 150, 660, 600, 160, kGreen,
                           Bind(view, &game::MoreBoosterView::BuyBooster));
    Label(scene, buy, "MoreBoosterBuyCaption", "BUY", 50, 0, 220, Face(160), kButtonSize, kWhite,
          true, TextAlignment::MiddleLeft);
    // The price handle lets the view change the amount for each booster; 200 is the text it starts
    // with. The caption ends at 270, clear of the coin at 300.
    view->priceTxt = CoinAmount(scene, buy, "MoreBoosterBuy", 300, 160, 90, "200", 180);
    return view;
}

game::MoreCoinView* BuildMoreCoinView(Scene& scene, GameObject* canvas) {
    GameObject* root = nullptr;
    auto* view = NewView<game::MoreCoinView>(scene, canvas, "MoreCoinView", &root);
    GameObject* panel = PopupPanel(scene, root, "MoreCoin", 810);
    // Closing and the OK button below both call HideView, so either one dismisses the popup in the
    // same way.
    IconCloseButton(scene, panel, "MoreCoinCloseButton", Bind(view, &game::MoreCoinView::HideView));
    Picture(scene, panel, "MoreCoinPicture", "icon_coin", kGold, 350, 60, 200, 200);
    // The title can use the full width because it starts at 280, well below the close button,
    // which ends at 168.
    Label(scene, panel, "MoreCoinTitle", "OUT OF COINS", 0, 280, kPopupWidth, 100, kTitleSize,
          kPanelText);
    Label(scene, panel, "MoreCoinBody", "Clear levels and open the daily gift to earn more coins.",
          60, 390, 780, 160, kBodySize, kPanelText, false);
    PillButton(scene, panel, "MoreCoinOkButton", 200, 590, 500, 150, kGreen, "OK", kButtonSize, "",
               Bind(view, &game::MoreCoinView::HideView));
    return view;
}

game::CurrencyView* BuildCurrencyView(Scene& scene, GameObject* canvas) {
    // A point at the flights' origin; the counter's parts are placed around it, in its own
    // space, where the flying coins live too.
    GameObject* root = Widget(scene, canvas, "CoinCounter", kCoinOrigin.x, kCoinOrigin.y, 0, 0);
    auto* counter = root->AddComponent<game::CurrencyView>();
    auto place = [&](const std::string& name, float canvasX, float canvasY, float w, float h) {
        GameObject* obj = scene.CreateObject(name, root);
        engine::RectTransform* rect = engine::RectTransform::Add(obj);
        // Takes the centre of a part in canvas units and makes it relative to the root. The
        // vertical difference is reversed because canvas coordinates run down and anchored
        // positions run up: the pill's centre at (870, 100) becomes (330, 680).
        rect->Place({0.5f, 0.5f}, {canvasX - kCoinOrigin.x, kCoinOrigin.y - canvasY}, {w, h});
        return obj;
    };

    // The pill spans 700 - 1040 across the top bar, 40 - 160 down.
    AddImage(place("CoinCounterPill", 870, 100, 340, 120), "button_pill", kShade);
    // The icon and text are centred at 97 and not 100, the middle of the pill's face once the
    // 6-unit edge is left out. The icon ends at 806 and the text starts at 816.
    GameObject* icon = place("CoinIcon", 758, 97, 96, 96);
    AddImage(icon, "icon_coin", kGold);
    counter->coinTxt = AddText(place("CoinText", 921, 97, 210, 114), "0", kButtonSize, kGold, true,
                               TextAlignment::MiddleLeft);
    // Both handles refer to the same icon, so moving or scaling through one also affects the
    // other.
    counter->targetRoot = icon->GetComponent<engine::RectTransform>();
    counter->coinImage = icon->GetComponent<engine::RectTransform>();
    // Builds a new coin on every call and leaves the choice of parent to the caller. Under the
    // counter's root a coin starts at the flights' origin, since it is placed at its parent's
    // centre with no offset. The function captures nothing, so it stays valid after this builder
    // returns, unlike place above, which refers to local variables.
    counter->coinPrefab = [](Scene& s, GameObject* parent) {
        GameObject* coin = s.CreateObject("FlyingCoin", parent);
        engine::RectTransform::Add(coin)->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {72.0f, 72.0f});
        AddImage(coin, "icon_coin", kGold);
        return coin;
    };
    return counter;
}

}  // namespace content
