// A model-based random test over the whole game: random presses of whatever buttons are shown,
// random board taps and waits, on random shipped levels with random stocks, checking after
// every action that the state and the screen agree, the counters and the stock hold, nothing is
// stuck and nothing was logged as an error.
//
// Most episodes run with the local services (consent, banner, interstitials and rewarded videos
// with random delays and failures) and a clock the monkey moves: set forward or back, or to
// another time zone. Then also: never two popups at once, no interstitial over a rewarded video,
// a reward earned is paid once and stored, no stock changes on a refused press, no gift day
// paid twice, and the free-claims countdown never above one period.
//
// CLEARWAY_MONKEY_ACTIONS sets the number of actions (the soak run sets a million) and
// CLEARWAY_MONKEY_SEED the first seed; the run stops after CLEARWAY_MONKEY_STOP_AFTER failing
// episodes (3). A failing episode prints its seed, its start and its
// actions as a clearway-sim --game script; without the services (which clearway-sim leaves
// out) it replays the episode action for action. CLEARWAY_MONKEY_PRINT=1 prints every episode
// so, with where it ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/ServicesSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/FreeAdsTimer.h"
#include "game/managers/GameManager.h"
#include "game/services/RewardedVideoControl.h"
#include "game/services/local/HouseInterstitialScreen.h"
#include "game/services/local/RewardedVideoScreen.h"
#include "game/ui/BoosterView.h"
#include "game/ui/DailyGiftView.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/MoreBoosterView.h"
#include "game/ui/MoreCoinView.h"
#include "game/ui/MoreGamesView.h"
#include "game/ui/RateUsView.h"
#include "game/ui/SettingView.h"
#include "game/ui/ShopView.h"
#include "game/ui/SkinView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "support/GameHarness.h"

namespace {

using clearway::testing::GameHarness;
using game::BaseView;
using game::GAME_STATE;

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::strtoull(text, nullptr, 10);
}

const char* StateName(GAME_STATE state) {
    static const char* const kNames[] = {"IN_HOME",      "IN_GAME",        "POP_UP",
                                         "BOMB_BOOSTER", "HAMMER_BOOSTER", "BOOSTER_WORKING",
                                         "LEVEL_CLEAR",  "LEVEL_FAIL"};
    const int i = static_cast<int>(state);
    return i >= 0 && i < 8 ? kNames[i] : "?";
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What the player holds, as the game holds it.
struct Stock {
    int32_t coins = 0;
    int32_t hammers = 0;
    int32_t bombs = 0;
    int32_t undos = 0;
    int32_t hints = 0;
    bool operator==(const Stock&) const = default;
};

// One episode: a fresh game at a random level with a random stock, played by random actions.
class Episode {
public:
    Episode(uint64_t seed, int actions, bool withServices = true)
        : seed_(seed), rng_(seed), actions_(actions), withServices_(withServices) {
        std::uniform_int_distribution<int32_t> level(1, 200);
        std::uniform_int_distribution<int32_t> coins(0, 1200);
        std::uniform_int_distribution<int32_t> boosters(0, 4);
        startLevel_ = level(rng_);
        start_ = {coins(rng_), boosters(rng_), boosters(rng_)};
        start_.undos = boosters(rng_);
        start_.hints = boosters(rng_);
        if (!withServices_) return;
        // Half of these start on the first levels, which random taps win: the win popup and its
        // ads come up often.
        if (Chance(0.5)) startLevel_ = std::uniform_int_distribution<int32_t>(1, 2)(rng_);
        // A start from 2024 to 2026, at any minute, in a zone from 12 hours west to 14 east.
        clockStart_ = engine::DateTime::FromDate(2024, 1, 1) +
                      engine::TimeSpan::FromMinutes(
                          std::uniform_int_distribution<int>(0, 3 * 365 * 24 * 60)(rng_));
        zone_ = RandomZone();
        startZone_ = zone_;
        services_ = RandomServices();
    }

    // The local services with random delays and failures: each step may be quick or slow, and
    // may fail.
    content::ServicesSetup::Options RandomServices() {
        content::ServicesSetup::Options o;
        auto delay = [&](double most) {
            return std::uniform_real_distribution<double>(0.0, most)(rng_);
        };
        auto fail = [&](double p, const char* text) { return std::string(Chance(p) ? text : ""); };
        o.consent.consentApplies = Chance(0.6);
        o.consent.updateDelay = delay(1.0);
        o.consent.formLoadDelay = delay(1.0);
        o.consent.updateError = fail(0.1, "Network unreachable.");
        o.consent.formLoadError = fail(0.1, "Form unavailable.");
        o.ads.startDelay = delay(2.0);
        o.ads.bannerLoadDelay = delay(2.0);
        o.ads.interstitialLoadDelay = delay(3.0);
        o.ads.closeDelay = delay(3.0);
        o.ads.startError = fail(0.1, "Adapter not ready.");
        o.ads.bannerLoadError = fail(0.2, "No fill.");
        o.ads.interstitialLoadError = fail(0.3, "No fill.");
        o.ads.showError = fail(0.1, "Ad could not be shown.");
        o.mediation.startDelay = delay(2.0);
        o.mediation.interstitialLoadDelay = delay(3.0);
        o.mediation.closeDelay = delay(3.0);
        o.mediation.startError = fail(0.1, "Mediation down.");
        o.mediation.interstitialLoadError = fail(0.3, "No fill.");
        o.rewarded.loadDelay = delay(3.0);
        o.rewarded.countdown = 0.2 + delay(3.0);
        o.rewarded.loadError = fail(0.2, "No fill.");
        o.rewarded.showError = fail(0.1, "Video could not be shown.");
        o.analytics.dependencyStatus = Chance(0.8) ? 0 : 3;
        o.analytics.checkDelay = delay(1.0);
        o.environment = [](const std::string&) { return std::optional<std::string>(); };
        return o;
    }

    engine::TimeSpan RandomZone() {
        return engine::TimeSpan::FromMinutes(
            15 * std::uniform_int_distribution<int>(-12 * 4, 14 * 4)(rng_));
    }

    // Plays the episode; returns the violations found (empty when sound).
    std::vector<std::string> Run() {
        GameHarness::Options options;
        options.now = clockStart_ + zone_;
        options.utcOffset = zone_;
        // The same start clearway-sim --game makes, so a printed episode replays there.
        options.storedInts = {{"InitData", 1},
                              {"Shop0", 1},
                              {"LevelIndex", startLevel_ - 1},
                              {"Coin", start_.coins},
                              {"Hammer", start_.hammers},
                              {"Bomb", start_.bombs},
                              {"Undo", start_.undos},
                              {"Hint", start_.hints}};
        GameHarness h(options);
        h_ = &h;
        std::optional<content::ServicesSetup> services;
        if (services_) {
            services = content::BuildServices(h.engine().scene(), h.config(), *services_);
            s_ = &*services;
        }
        h.StartGame();
        Snapshot();
        for (int i = 0; i < actions_ && violations_.empty(); ++i) {
            Act();
            Check();
            // Now and then, and at the end, from where the monkey stands: can the player get
            // back to a playable board with a few presses?
            if (violations_.empty() && (i + 1 == actions_ || Chance(0.03))) CheckRecovery();
        }
        end_ = std::string("\"state\": \"") + StateName(gm().currentGameState) +
               "\", \"levelIndex\": " + std::to_string(gm().levelIndex) +
               ", \"coins\": " + std::to_string(gm().currentCoin) +
               ", \"hammer\": " + std::to_string(gm().currentHammerBooster) +
               ", \"bomb\": " + std::to_string(gm().currentBombBooster) +
               ", \"undo\": " + std::to_string(gm().currentUndoBooster) +
               ", \"hintStock\": " + std::to_string(gm().currentHintBooster);
        h_ = nullptr;
        s_ = nullptr;
        return violations_;
    }

    size_t ActionCount() const { return script_.size(); }
    // Where the episode ended, in the words of clearway-sim's report.
    const std::string& End() const { return end_; }

    std::string Replay() const {
        std::ostringstream out;
        out << "monkey seed " << seed_
            << (services_ ? " (with the services, which clearway-sim leaves out: no replay)" : "")
            << ": clearway-sim --game --level " << startLevel_ << " --coins " << start_.coins
            << " --hammers " << start_.hammers << " --bombs " << start_.bombs << " --undos "
            << start_.undos << " --hints " << start_.hints << " --clock "
            << IsoTime(clockStart_ + startZone_, startZone_) << " --script - <<'EOF'\n";
        for (const std::string& line : script_) out << line << "\n";
        out << "EOF\n";
        return out.str();
    }

private:
    static std::string Zone(engine::TimeSpan zone) {
        const int64_t minutes = zone.Ticks() / engine::TimeSpan::kTicksPerMinute;
        const int64_t a = minutes < 0 ? -minutes : minutes;
        char text[16];
        std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+',
                      static_cast<int>(a / 60), static_cast<int>(a % 60));
        return text;
    }
    static std::string IsoTime(engine::DateTime local, engine::TimeSpan zone) {
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.Year(),
                      local.Month(), local.Day(), local.Hour(), local.Minute(), local.Second());
        return text + Zone(zone);
    }

    game::GameManager& gm() { return h_->gameManager(); }
    game::UIManager& ui() { return h_->ui(); }

    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }

    // Buttons a player could press now: shown, interactable and not covered at their centre.
    std::vector<engine::Button*> PressableButtons() {
        engine::Scene& scene = h_->engine().scene();
        std::vector<engine::Button*> out;
        for (engine::Button* button : scene.FindObjectsOfType<engine::Button>()) {
            if (!engine::UISystem::IsClickable(button)) continue;
            const engine::Vec2 point = h_->ButtonScreenPoint(button);
            if (h_->engine().ui().ButtonAt(scene, point) == button) out.push_back(button);
        }
        return out;
    }

    // Every button gets a listener of the monkey's, which notes the button's name when it is
    // clicked. What the presses and taps aim at is not what is clicked: a tap's click comes with
    // the release a frame later, in the next action, and the first click of an action may bring
    // up something that covers the button the action presses. So the stock and the videos are
    // judged by the clicks that really came.
    void HookButtons() {
        for (engine::Button* button : h_->engine().scene().FindObjectsOfType<engine::Button>()) {
            // The game only ever adds listeners: one hooked stays hooked while it lives.
            engine::Ref<engine::Button>& hooked = hooked_[button];
            if (hooked.get() == button) continue;
            hooked = button;
            button->AddListener([clicks = frameClicks_, name = button->gameObject()->name()] {
                clicks->push_back(name);
            });
        }
    }

    // Runs frames one at a time, so that a video that comes up is put down to the click of
    // its own frame (none: no button started it).
    void Step(int frames) {
        for (int f = 0; f < frames; ++f) {
            // The clicks come in an action's first two frames: a tap's release, a press's.
            if (f < 2) HookButtons();
            frameClicks_->clear();
            const bool videoBefore = VideoShowing();
            h_->Frames(1);
            clicks_.insert(clicks_.end(), frameClicks_->begin(), frameClicks_->end());
            if (!videoBefore && VideoShowing()) {
                videoSource_ = frameClicks_->empty() ? "" : frameClicks_->back();
                game::WinView* win = ui().winView;
                videoWinCoins_ = win ? win->coinReward * win->rewardMultiplier : 0;
            }
        }
    }

    // The frames clearway-sim gives each action, so a printed script replays exactly.
    void Press(engine::Button* button) {
        const std::string name = button->gameObject()->name();
        script_.push_back("press " + name);
        const engine::Vec2 point = h_->ButtonScreenPoint(button);
        h_->engine().input().PointerPressed(point);
        h_->engine().input().PointerReleased(point);
        Step(2);
    }
    // A tap lands on whatever is on screen there: a button over the board takes it as a
    // press, whose click comes with the release a frame later.
    void Tap(int x, int y) {
        script_.push_back("tap " + std::to_string(x) + " " + std::to_string(y));
        const engine::Vec2 point = h_->CellScreenPoint(x, y);
        h_->engine().input().PointerPressed(point);
        h_->engine().input().PointerReleased(point);
        Step(1);
    }
    void Wait(int frames) {
        char text[32];
        std::snprintf(text, sizeof text, "wait %.4f", frames / 60.0);
        script_.push_back(text);
        Step(frames);
        // As clearway-sim's wait: the clock moves with the game's time.
        h_->clock().Advance(engine::TimeSpan::FromSeconds(frames / 60.0));
    }
    // The player sets the clock forward or back, up to two days, or moves to another zone.
    void MoveClock() {
        if (Chance(0.5)) {
            const int seconds = std::uniform_int_distribution<int>(-2 * 86400, 2 * 86400)(rng_);
            script_.push_back(std::string("clock ") + (seconds < 0 ? "-" : "+") +
                              std::to_string(seconds < 0 ? -seconds : seconds));
            h_->clock().SetUtc(h_->clock().UtcNow() + engine::TimeSpan::FromSeconds(seconds));
        } else {
            zone_ = RandomZone();
            script_.push_back("tz " + Zone(zone_));
            h_->clock().SetUtcOffset(zone_);
        }
        // A frame, in which the game sees the clock moved.
        Step(1);
    }

    void Act() {
        Snapshot();
        if (withServices_ && Chance(0.03)) {
            MoveClock();
            return;
        }
        const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
        if (roll < 0.45) {
            std::vector<engine::Button*> buttons = PressableButtons();
            // Quitting ends the game: that is no path through it.
            std::erase_if(buttons, [](engine::Button* b) {
                return b->gameObject()->name() == "SettingQuitButton";
            });
            if (!buttons.empty()) {
                std::uniform_int_distribution<size_t> pick(0, buttons.size() - 1);
                Press(buttons[pick(rng_)]);
                return;
            }
        }
        if (roll < 0.8) {
            // With the services, mostly a tile or a rotator: levels get won, and the win popup
            // with its ads comes up often.
            if (withServices_ && Chance(0.7)) {
                std::vector<const game::TileHolder*> pieces;
                for (const auto& ref : h_->boardController().tileHolderList) {
                    const game::TileHolder* cell = ref.get();
                    if (cell && (cell->tile || cell->rotator)) pieces.push_back(cell);
                }
                if (!pieces.empty()) {
                    const game::TileHolder* cell =
                        pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(rng_)];
                    Tap(cell->posX, cell->posY);
                    return;
                }
            }
            game::BoardGenerator& board = h_->boardGenerator();
            const int w = std::max(board.sizeX, 1);
            const int hgt = std::max(board.sizeY, 1);
            Tap(std::uniform_int_distribution<int>(0, w - 1)(rng_),
                std::uniform_int_distribution<int>(0, hgt - 1)(rng_));
            return;
        }
        Wait(std::uniform_int_distribution<int>(0, 180)(rng_));
    }

    void Snapshot() {
        clicks_.clear();
        before_ = HeldStock();
        levelBefore_ = gm().levelIndex;
        winsBefore_ = game::GameManager::count;
        tilesBefore_ = h_->session().tilesLeft();
        logBefore_ = h_->log().Lines().size();
        claimsBefore_ = h_->scene().freeAdsTimer ? h_->scene().freeAdsTimer->freeAdsNumber : 0;
    }

    bool VideoShowing() const {
        return s_ && s_->rewardedControl && s_->rewardedControl->showing();
    }

    // Lines of the log that came during the current action and start with `text`.
    size_t LoggedNow(const std::string& text) const {
        const std::vector<engine::LogLine> lines = h_->log().Lines();
        size_t n = 0;
        for (size_t i = logBefore_; i < lines.size(); ++i) n += lines[i].text.rfind(text, 0) == 0;
        return n;
    }

    // What a watched video started by `source` pays, as the game's screens promise it.
    Stock VideoReward(const std::string& source) {
        if (source == "WinMultiClaimButton") return {videoWinCoins_, 0, 0};
        if (source == "ShopClaimButton") {
            game::ShopView* shop = h_->scene().shopView;
            return {claimsBefore_ > 0 && shop ? shop->rewardCoins : 0, 0, 0};
        }
        // Extra moves and a skin: nothing in the stock.
        return {};
    }

    Stock HeldStock() {
        return {gm().currentCoin, gm().currentHammerBooster, gm().currentBombBooster,
                gm().currentUndoBooster, gm().currentHintBooster};
    }

    void Violation(const std::string& what) {
        std::ostringstream out;
        out << "after action " << script_.size() << " (" << (script_.empty() ? "" : script_.back())
            << "), state " << StateName(gm().currentGameState);
        if (!clicks_.empty()) {
            out << ", clicked";
            for (const std::string& name : clicks_) out << " " << name;
        }
        out << ": " << what;
        violations_.push_back(out.str());
    }

    // The stock changes only through a button just pressed: a purchase, a reward or a use.
    bool StockChangeAllowed(const Stock& d) {
        if (d == Stock{}) return true;
        // An armed hammer or bomb is spent when it breaks a tile, after its button's press.
        if ((armedBooster_ == GAME_STATE::HAMMER_BOOSTER && d == Stock{0, -1, 0}) ||
            (armedBooster_ == GAME_STATE::BOMB_BOOSTER && d == Stock{0, 0, -1})) {
            return true;
        }
        for (const std::string& b : clicks_) {
            if (StockChangeAllowedBy(b, d)) return true;
        }
        return false;
    }

    bool StockChangeAllowedBy(const std::string& b, const Stock& d) {
        if (b == "FailBuyMovesButton") return d == Stock{-250, 0, 0};
        if (b == "MoreBoosterBuyButton") {
            return d == Stock{-200, 3, 0} || d == Stock{-350, 0, 3} ||
                   d == Stock{-150, 0, 0, 3, 0} || d == Stock{-250, 0, 0, 0, 3};
        }
        // An undo spends one, and gives back the hammer or bomb it takes back.
        if (b == "UndoBooster") {
            return d == Stock{0, 0, 0, -1, 0} || d == Stock{0, 1, 0, -1, 0} ||
                   d == Stock{0, 0, 1, -1, 0};
        }
        if (b == "HintBooster") return d == Stock{0, 0, 0, 0, -1};
        const int32_t reward = game::WinView::RewardFor(gm().levelIndex - 1);
        if (b == "WinClaimButton") return d == Stock{reward, 0, 0};
        // The rewarded offers (the multiplied claim, the free coins, the extra moves, a skin)
        // pay when their video closes, checked there, never on the press.
        // Gifts only ever give.
        const bool gives = b.rfind("Daily", 0) == 0;
        return gives && d.coins >= 0 && d.hammers >= 0 && d.bombs >= 0 && d.undos >= 0 &&
               d.hints >= 0;
    }

    void Check() {
        game::GameManager& g = gm();
        game::UIManager& v = ui();
        const game::rules::BoardSession& session = h_->session();
        const GAME_STATE state = g.currentGameState;
        const auto open = [](const BaseView* view) { return view && view->IsOpen(); };
        const bool storeOpen =
            open(v.moreBoosterView) || open(v.moreCoinView) || open(h_->scene().shopView);
        const bool popupOpen = storeOpen || open(v.winView) || open(v.failView);

        switch (state) {
            case GAME_STATE::IN_HOME:
                if (!open(v.homeView)) Violation("home state without the home view");
                break;
            case GAME_STATE::IN_GAME:
                if (!open(v.gameView)) Violation("play without the game view");
                if (popupOpen) Violation("play under a popup");
                break;
            case GAME_STATE::POP_UP:
                if (!storeOpen) Violation("popup state without a store popup");
                break;
            case GAME_STATE::HAMMER_BOOSTER:
            case GAME_STATE::BOMB_BOOSTER:
            case GAME_STATE::BOOSTER_WORKING:
                if (!open(v.boosterView)) Violation("booster state without its hint");
                if (popupOpen) Violation("booster under a popup");
                break;
            case GAME_STATE::LEVEL_CLEAR:
                if (!open(v.winView)) Violation("won level without the win popup");
                break;
            case GAME_STATE::LEVEL_FAIL:
                if (!open(v.failView) && !storeOpen) {
                    Violation("failed level without the out-of-moves popup");
                }
                break;
        }

        // An undo's cross-fade shows the earlier board over the pieces it replaces, which are
        // no longer the board: count once it has ended.
        if (!h_->boardController().tileHolderList.empty() && !h_->boardController().Undoing()) {
            // The session counts a tile out when its move is booked: the tiles still to go are
            // those alive and not on their way out.
            size_t tiles = 0;
            for (const game::TileElement* tile :
                 h_->engine().scene().FindObjectsOfType<game::TileElement>()) {
                tiles += tile->IsRemoved() ? 0 : 1;
            }
            if (session.tilesLeft() != static_cast<int32_t>(tiles)) {
                Violation("remainBlocks " + std::to_string(session.tilesLeft()) + " with " +
                          std::to_string(tiles) + " tiles on the board");
            }
        }
        if (session.moves() < 0) Violation("moves below zero");

        const int32_t levelRise = g.levelIndex - levelBefore_;
        const int32_t wins = game::GameManager::count - winsBefore_;
        if (levelRise != wins || wins < 0 || wins > 1) {
            Violation("level index rose by " + std::to_string(levelRise) + " for " +
                      std::to_string(wins) + " wins");
        }

        const Stock now = HeldStock();
        const Stock delta{now.coins - before_.coins, now.hammers - before_.hammers,
                          now.bombs - before_.bombs, now.undos - before_.undos,
                          now.hints - before_.hints};
        CheckServices(delta);
        const size_t grants = LoggedNow("Rewarded video closed: reward granted.");
        if (grants > 1) Violation(std::to_string(grants) + " rewards granted in one action");
        if (grants == 1) {
            // A reward earned is paid once, in full, when its video closes.
            const Stock expected = VideoReward(videoSource_);
            if (delta != expected) {
                Violation("the video of " + videoSource_ + " paid " + std::to_string(delta.coins) +
                          " coins, " + std::to_string(delta.hammers) + " hammers, " +
                          std::to_string(delta.bombs) + " bombs, not " +
                          std::to_string(expected.coins) + " coins");
            }
        } else if (!clicks_.empty() && delta != Stock{} &&
                   std::all_of(clicks_.begin(), clicks_.end(),
                               [&](const std::string& b) { return RefusedPress(b); })) {
            Violation("stock changed on a refused press of " + clicks_.back());
        } else if (!StockChangeAllowed(delta)) {
            Violation("stock changed by " + std::to_string(delta.coins) + " coins, " +
                      std::to_string(delta.hammers) + " hammers, " + std::to_string(delta.bombs) +
                      " bombs, " + std::to_string(delta.undos) + " undos, " +
                      std::to_string(delta.hints) + " hints");
        }
        if (now.coins < 0 || now.hammers < 0 || now.bombs < 0 || now.undos < 0 || now.hints < 0) {
            Violation("stock below zero");
        }
        // A gift day pays once, whatever the clock did.
        for (const std::string& b : clicks_) {
            if (b.rfind("DailyClaimButton", 0) == 0 && delta != Stock{} &&
                !paidDays_.insert(b).second) {
                Violation("gift " + b + " paid twice");
            }
        }
        if (const game::FreeAdsTimer* timer = h_->scene().freeAdsTimer) {
            if (timer->freeAdsNumber < 0 || timer->freeAdsNumber > timer->MaxFreeAds())
                Violation("free claims " + std::to_string(timer->freeAdsNumber));
            if (timer->secondsToNextLife > timer->MinutesToRecover * 60.0 + 1e-6)
                Violation("free-claims countdown above one period: " +
                          std::to_string(timer->secondsToNextLife));
        }
        // The booster armed, kept while it works, for the spend that comes when it breaks.
        if (state == GAME_STATE::HAMMER_BOOSTER || state == GAME_STATE::BOMB_BOOSTER) {
            armedBooster_ = state;
        } else if (state != GAME_STATE::BOOSTER_WORKING) {
            armedBooster_ = GAME_STATE::IN_GAME;
        }

        engine::Settings& stored = h_->engine().settings();
        if (stored.GetInt("Coin") != now.coins || stored.GetInt("Hammer") != now.hammers ||
            stored.GetInt("Bomb") != now.bombs || stored.GetInt("LevelIndex") != g.levelIndex) {
            Violation("stored stock or level differs from what is held");
        }

        const std::vector<engine::LogLine> lines = h_->log().Lines();
        for (size_t i = logSeen_; i < lines.size(); ++i) {
            if (lines[i].level == engine::LogLevel::Error && !ServiceFailure(lines[i].text))
                Violation("error logged: " + lines[i].text);
        }
        logSeen_ = lines.size();
    }

    // The failures the services were told to make, which they report as errors, as outside
    // failures are.
    bool ServiceFailure(const std::string& text) const {
        if (!services_) return false;
        static const char* const kInjected[] = {"Network unreachable.",      "Form unavailable.",
                                                "Adapter not ready.",        "No fill.",
                                                "Ad could not be shown.",    "Mediation down.",
                                                "Video could not be shown.", "UnavailableMissing"};
        for (const char* injected : kInjected) {
            if (text.find(injected) != std::string::npos) return true;
        }
        // An ad asked for when none has arrived (yet).
        return text == "Interstitial ad is not ready yet." ||
               text.rfind("Ad choices form could not be shown: ", 0) == 0 ||
               text.rfind("Mediated advertising SDK failed to start.", 0) == 0;
    }

    // A press the game had to refuse: a reward with no video to show, a purchase beyond the
    // coins held. It must change no stock.
    bool RefusedPress(const std::string& pressed) const {
        if (pressed.empty()) return false;
        // The notice answers a rewarded offer; a button that pays on its press (a click of an
        // earlier tap may bring the notice in the same action) is judged by what it paid.
        const bool paysOnPress = pressed == "WinClaimButton" || pressed == "FailBuyMovesButton" ||
                                 pressed == "MoreBoosterBuyButton" || pressed == "HammerBooster" ||
                                 pressed == "BombBooster" || pressed.rfind("Daily", 0) == 0;
        if (!paysOnPress && LoggedNow(game::RewardedVideoControl::kNoVideoText) > 0) return true;
        if (pressed == "FailBuyMovesButton") return before_.coins < game::FailView::kMovesPrice;
        // A booster armed once the last tile has gone would be spent for nothing.
        if (pressed == "HammerBooster" || pressed == "BombBooster") return tilesBefore_ == 0;
        return false;
    }

    void CheckServices(const Stock&) {
        if (!s_) return;
        game::UIManager& v = ui();
        const auto open = [](const BaseView* view) { return view && view->IsOpen(); };
        // The coin shortage notice opens over the popup that found the shortage; every other
        // popup stands alone.
        const BaseView* popups[] = {
            v.winView,       v.failView,    v.moreBoosterView, h_->scene().shopView, v.skinView,
            v.dailyGiftView, v.settingView, v.moreGamesView,   v.rateUsView};
        std::string shown;
        int count = 0;
        for (const BaseView* popup : popups) {
            if (!open(popup)) continue;
            ++count;
            shown += (shown.empty() ? "" : ", ") + popup->gameObject()->name();
        }
        if (count > 1) Violation("two popups at once: " + shown);

        engine::Scene& scene = h_->engine().scene();
        const size_t interstitials =
            scene.FindObjectsOfType<game::HouseInterstitialScreen>().size();
        const size_t videos = scene.FindObjectsOfType<game::RewardedVideoScreen>().size();
        if (interstitials > 0 && (videos > 0 || VideoShowing()))
            Violation("an interstitial over a rewarded video");
        if (interstitials > 1) Violation("two interstitials at once");
    }

    bool AdOnScreen() const {
        engine::Scene& scene = h_->engine().scene();
        return !scene.FindObjectsOfType<game::HouseInterstitialScreen>().empty() ||
               !scene.FindObjectsOfType<game::RewardedVideoScreen>().empty();
    }

    // The board takes taps: a level being played with moves and tiles left, or a booster armed.
    bool Playable() {
        game::GameManager& g = gm();
        const game::rules::BoardSession& session = h_->session();
        const bool armed = g.currentGameState == GAME_STATE::HAMMER_BOOSTER ||
                           g.currentGameState == GAME_STATE::BOMB_BOOSTER;
        const bool playing = g.currentGameState == GAME_STATE::IN_GAME && session.moves() > 0 &&
                             ui().gameView->phase() == BaseView::Phase::SHOWN;
        return (playing || armed) && session.tilesLeft() > 0;
    }

    // Presses that lead back towards play, best first.
    int RecoveryRank(const std::string& name) {
        static const char* const kOrder[] = {"FailRestartButton", "WinClaimButton",
                                             "HomePlayButton", "MoreCoinOkButton"};
        for (int i = 0; i < 4; ++i) {
            if (name == kOrder[i]) return i;
        }
        // The closes, the ads' among them, and an answer to the consent form.
        if (EndsWith(name, "CloseButton") || name.rfind("Consent", 0) == 0) return 4;
        if (name == "GameReplayButton") return 5;
        return -1;
    }

    void CheckRecovery() {
        constexpr int kMaxPresses = 8;
        constexpr int kMaxWaitFrames = 300;
        for (int step = 0; step <= kMaxPresses; ++step) {
            // Let what is running end: fades, the win popup's reveal, a booster's second, the
            // out-of-moves wait.
            for (int f = 0; f < kMaxWaitFrames && !Playable(); f += 30) {
                Snapshot();
                Wait(30);
                Check();
                if (!violations_.empty()) return;
            }
            if (Playable()) return;
            engine::Button* best = nullptr;
            int bestRank = 1 << 30;
            for (engine::Button* button : PressableButtons()) {
                const int rank = RecoveryRank(button->gameObject()->name());
                if (rank >= 0 && rank < bestRank) {
                    best = button;
                    bestRank = rank;
                }
            }
            if (!best) {
                // An ad that came up meanwhile closes once its countdown has run.
                if (AdOnScreen()) continue;
                break;
            }
            Snapshot();
            Press(best);
            Check();
            if (!violations_.empty()) return;
        }
        if (!Playable()) {
            std::string shown;
            for (engine::Button* button : PressableButtons())
                shown += " " + button->gameObject()->name();
            Violation("no short sequence of presses leads back to a playable board (pressable:" +
                      shown + ")");
        }
    }

    uint64_t seed_;
    std::mt19937_64 rng_;
    int actions_;
    int32_t startLevel_ = 1;
    Stock start_;
    GameHarness* h_ = nullptr;
    std::vector<std::string> script_;
    std::vector<std::string> violations_;
    // The clicks of the current action, in order, and of the frame being run.
    std::vector<std::string> clicks_;
    std::shared_ptr<std::vector<std::string>> frameClicks_ =
        std::make_shared<std::vector<std::string>>();
    std::unordered_map<const engine::Button*, engine::Ref<engine::Button>> hooked_;
    GAME_STATE armedBooster_ = GAME_STATE::IN_GAME;  // IN_GAME: none
    Stock before_;
    int32_t levelBefore_ = 0;
    int32_t winsBefore_ = 0;
    size_t logSeen_ = 0;
    bool withServices_ = true;
    std::optional<content::ServicesSetup::Options> services_;
    content::ServicesSetup* s_ = nullptr;
    engine::DateTime clockStart_ = engine::DateTime::FromDate(2024, 5, 1, 10, 0, 0);
    engine::TimeSpan zone_;
    engine::TimeSpan startZone_;
    int32_t tilesBefore_ = 0;
    size_t logBefore_ = 0;
    int32_t claimsBefore_ = 0;
    std::string videoSource_;
    int32_t videoWinCoins_ = 0;
    std::set<std::string> paidDays_;
    std::string end_;
};

TEST(Monkey, EveryPathThroughTheWholeGameStaysSound) {
    const uint64_t total = EnvNumber("CLEARWAY_MONKEY_ACTIONS", 600);
    const uint64_t firstSeed = EnvNumber("CLEARWAY_MONKEY_SEED", 20261224);
    const int perEpisode = static_cast<int>(EnvNumber("CLEARWAY_MONKEY_EPISODE", 150));
    // A long run that should count every failing episode sets a larger figure.
    const uint64_t stopAfter = EnvNumber("CLEARWAY_MONKEY_STOP_AFTER", 3);
    uint64_t done = 0;
    uint64_t violations = 0;
    for (uint64_t seed = firstSeed; done < total; ++seed) {
        const int actions = static_cast<int>(std::min<uint64_t>(perEpisode, total - done));
        // Every fourth episode without the services, whose script clearway-sim replays.
        Episode episode(seed, actions, seed % 4 != 0);
        const std::vector<std::string> found = episode.Run();
        done += episode.ActionCount();
        if (EnvNumber("CLEARWAY_MONKEY_PRINT", 0) != 0) {
            std::cout << episode.Replay() << "ended with " << episode.End() << "\n";
        }
        if (!found.empty()) {
            ++violations;
            for (const std::string& v : found) ADD_FAILURE() << v;
            std::cout << episode.Replay();
            std::cout << "replay: CLEARWAY_MONKEY_SEED=" << seed
                      << " CLEARWAY_MONKEY_ACTIONS=" << actions
                      << " CLEARWAY_MONKEY_EPISODE=" << actions << "\n";
            if (violations >= stopAfter) break;
        }
    }
    std::cout << "monkey: " << done << " actions, " << violations << " violations\n";
}

// The script a failing episode prints is a true replay: clearway-sim, fed it, ends where the
// episode ended.
TEST(Monkey, APrintedEpisodeReplaysInClearwaySim) {
    for (uint64_t seed : {11u, 12u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Episode episode(seed, 60, /*withServices=*/false);
        ASSERT_TRUE(episode.Run().empty());
        const std::string replay = episode.Replay();
        // "monkey seed S: clearway-sim ARGS --script - <<'EOF'\n...EOF\n"
        const size_t args = replay.find("--game");
        const size_t body = replay.find('\n') + 1;
        const size_t bodyEnd = replay.rfind("EOF\n");
        ASSERT_NE(args, std::string::npos);
        const std::string command = replay.substr(args, replay.find(" --script") - args);
        const std::string dir = ::testing::TempDir();
        const std::string scriptPath = dir + "monkey-replay-" + std::to_string(seed) + ".txt";
        const std::string outPath = dir + "monkey-replay-" + std::to_string(seed) + ".json";
        std::ofstream(scriptPath) << replay.substr(body, bodyEnd - body);
        const std::string run = std::string("'") + CLEARWAY_BINARY_DIR + "/clearway-sim' " +
                                command + " --script '" + scriptPath + "' > '" + outPath + "'";
        ASSERT_EQ(std::system(run.c_str()), 0) << run;
        std::ifstream in(outPath);
        const std::string report((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        // Each field as the report writes it, one a line.
        std::istringstream fields(episode.End());
        for (std::string field; std::getline(fields, field, ',');) {
            if (field.front() == ' ') field.erase(0, 1);
            EXPECT_NE(report.find(field), std::string::npos) << field;
        }
        EXPECT_NE(report.find("\"pressRefused\": []"), std::string::npos);
        std::remove(scriptPath.c_str());
        std::remove(outPath.c_str());
    }
}

}  // namespace
