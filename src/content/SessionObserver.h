#pragma once

#include <map>
#include <string>

#include "content/GameScene.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace content {

// Writes what the player sees happen to the log, one line per change, so a log file tells the
// story of a session (and tests can follow it): "Loading finished", "View shown: HomeView",
// "View hidden: HomeView", "Level 1 started: 3x3, 1 tiles, 3 moves", "Level 1 cleared with 2
// moves left", "Level 1 failed". It only reads the scene; call Update after every frame.
class SessionObserver {
public:
    explicit SessionObserver(const content::GameScene& scene) : scene_(scene) {}

    void Update();

    // Levels cleared so far this session.
    int levelsCleared() const { return levelsCleared_; }
    // Whether the named view (its object's name) is fully shown.
    bool IsShown(const std::string& viewName) const;

private:
    const content::GameScene& scene_;
    bool loadingSeen_ = false;
    std::map<std::string, bool> shown_;
    engine::Ref<engine::GameObject> firstCell_;
    int currentLevel_ = 0;  // 1-based, 0 before the first board
    int lastState_ = -1;
    int levelsCleared_ = 0;
};

}  // namespace content
