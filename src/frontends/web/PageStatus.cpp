#include "frontends/web/PageStatus.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace frontend {

namespace {

// Popups by their object's name, as a player would call them.
constexpr std::pair<std::string_view, std::string_view> kPopupNames[] = {
    {"SettingView", "Settings"},     {"ShopView", "Shop"},
    {"SkinView", "Skins"},           {"DailyGiftView", "Daily gift"},
    {"MoreCoinView", "More coins"},  {"MoreBoosterView", "More boosters"},
    {"MoreGamesView", "More games"}, {"RateUsView", "Rate us"},
    {"BoosterView", "Booster"},      {"WinView", "Level cleared"},
    {"FailView", "Out of moves"},    {"DailyView", "Daily puzzle"},
};

// A name not in the table, read from its words: "NewThingView" is "New thing".
std::string Words(std::string_view name) {
    if (name.size() > 4 && name.substr(name.size() - 4) == "View") name.remove_suffix(4);
    std::string out;
    for (char c : name) {
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        if (upper && !out.empty()) out += ' ';
        out += out.empty() ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string PopupName(const std::string& screen) {
    for (const auto& [object, name] : kPopupNames) {
        if (object == screen) return std::string(name);
    }
    return Words(screen);
}

std::string MovesLeft(int moves) {
    return std::to_string(moves) + (moves == 1 ? " move left" : " moves left");
}

}  // namespace

double CanvasPixelRatio(double devicePixelRatio) {
    if (!(devicePixelRatio > 0) || !std::isfinite(devicePixelRatio)) return 1.0;
    return std::min(devicePixelRatio, kMaxPixelRatio);
}

std::string AnnouncementLine(const content::FrontEndGame::Status& status) {
    using Result = content::FrontEndGame::Status::Result;
    const std::string level =
        status.daily ? std::string("Daily puzzle") : "Level " + std::to_string(status.level);
    if (status.screen == "LoadingView") return "Loading.";
    // A button with the keyboard's focus is what the player is about to press.
    if (!status.focus.empty() && !status.focusOnBoard) return status.focus + ", button.";
    if (status.result == Result::kCleared) return level + " cleared.";
    if (status.result == Result::kFailed) return level + " failed: out of moves.";
    if (status.screen == "HomeView") return "Home. " + level + ".";
    const std::string playing =
        status.movesLeft >= 0 ? level + ", " + MovesLeft(status.movesLeft) + "." : level + ".";
    if (status.screen == "GameView") {
        return status.focusOnBoard ? playing + " " + status.focus + "." : playing;
    }
    // A popup over a level keeps the level in the line; one over home does not.
    return PopupName(status.screen) + (status.movesLeft >= 0 ? ". " + playing : ".");
}

}  // namespace frontend
