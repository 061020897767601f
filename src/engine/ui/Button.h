#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;

// Clicked by a press and a release over it (see UISystem). It has no picture of its own: the
// Image on its object or below it catches the pointer.
class Button final : public Component {
public:
    bool interactable = true;
    // The image that shows the button's state, for the front end to tint; optional.
    Ref<Image> targetGraphic;
    // The front end draws a held button at this scale about its pivot (UIDrawItem::drawRect).
    float pressedScale = 0.95f;
    // What a screen reader calls the button, for one whose face has no words (an icon) or whose
    // words need a name before them ("Music" before "ON"); see KeyboardFocus::NameOf.
    std::string label;

    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();
    size_t listenerCount() const { return listeners_.size(); }

    // Runs the listeners now, in the order they were added, whatever the button's state; a
    // click runs those registered when it began even if one of them changes the list. The
    // pointer path goes through UISystem, which checks IsClickable() first.
    void Click();

    // Enabled, active, interactable, and every canvas group above allows interaction.
    bool IsClickable() const;
    // Held down by the pointer, which is still over it.
    bool pressed() const { return pressed_; }

private:
    friend class UISystem;

    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace engine
