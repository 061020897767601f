#include "engine/ui/Button.h"

#include <utility>

#include "engine/ui/UISystem.h"

namespace engine {

void Button::AddListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::Click() {
    // A copy: a listener may add or remove listeners, or destroy the button.
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const auto& listener : listeners) listener();
}

bool Button::IsClickable() const {
    return UISystem::IsClickable(this);
}

}  // namespace engine
