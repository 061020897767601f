#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "engine/core/Signal.h"
#include "game/managers/GameManager.h"

namespace content {

// Writes what the player sees happen to the log, one line per change, so a log file tells the
// story of a session (and tests can follow it): "Loading finished", "View shown: HomeView",
// "View hidden: HomeView", "Level 1 started: 3x3, 1 tiles, 3 moves", "Level 1 cleared with 2
// moves left", "Level 1 failed". It listens to the views, the board generator and the game
// manager as they announce changes; call Update after every frame for the end of loading, which
// nothing announces. Build it once the scene is built; it must not outlive the scene's views.
class SessionObserver {
public:
    explicit SessionObserver(const content::GameScene& scene);
    ~SessionObserver();
    SessionObserver(const SessionObserver&) = delete;
    SessionObserver& operator=(const SessionObserver&) = delete;

    void Update();

    // The level of the last board built, 1 for the first; 0 before the first board.
    int currentLevel() const { return currentLevel_; }
    // Levels cleared so far this session.
    int levelsCleared() const { return levelsCleared_; }
    // Whether the named view (its object's name) is fully shown.
    bool IsShown(const std::string& viewName) const;

private:
    void ViewChanged(const std::string& name, bool shown);
    void BoardBuilt();
    void StateChanged(game::GAME_STATE state);

    const content::GameScene& scene_;
    std::vector<engine::Connection> connections_;
    bool loadingSeen_ = false;
    std::map<std::string, bool> shown_;
    int currentLevel_ = 0;  // 1-based, 0 before the first board
    int levelsCleared_ = 0;
};

}  // namespace content
