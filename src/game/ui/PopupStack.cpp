/*
 * Keeps the open popups in a vector, bottom first, and hands a replaced state on when a popup
 * leaves. Push and Remove first purge entries whose popup has been destroyed; the const queries
 * cannot, so they look past such entries instead. The purge and Remove share Erase, which keeps
 * the remaining states linked.
 */
#include "game/ui/PopupStack.h"

#include <algorithm>

#include "game/managers/GameManager.h"
#include "game/ui/BaseView.h"

namespace game {

bool PopupStack::Push(BaseView* popup, GAME_STATE beneath, GAME_STATE whileOpen) {
    DropDestroyed();
    if (!popup || Find(popup) != entries_.end()) return false;
    entries_.push_back(Entry{popup, beneath, whileOpen});
    return true;
}

std::optional<PopupStack::Removed> PopupStack::Remove(const BaseView* popup) {
    DropDestroyed();
    auto at = Find(popup);
    if (!popup || at == entries_.end()) return std::nullopt;
    const Removed removed{at->beneath, at->whileOpen, at + 1 == entries_.end()};
    Erase(at);
    return removed;
}

void PopupStack::Erase(std::vector<Entry>::iterator at) {
    // With A over state 1 and B over A's state 2, erasing A makes B give back 1, not the closed
    // A's 2.
    if (at + 1 != entries_.end()) (at + 1)->beneath = at->beneath;
    entries_.erase(at);
}

void PopupStack::DropDestroyed() {
    for (auto at = entries_.begin(); at != entries_.end();) {
        if (at->popup) {
            ++at;
            continue;
        }
        // Erasing invalidates the iterator, so the position is kept as an index; afterwards that
        // index holds the next entry.
        const auto index = at - entries_.begin();
        Erase(at);
        at = entries_.begin() + index;
    }
}

std::vector<PopupStack::Entry>::iterator PopupStack::Find(const BaseView* popup) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [popup](const Entry& e) { return e.popup.get() == popup; });
}

std::vector<PopupStack::Entry>::const_iterator PopupStack::Find(const BaseView* popup) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [popup](const Entry& e) { return e.popup.get() == popup; });
}

BaseView* PopupStack::Top() const {
    for (auto at = entries_.rbegin(); at != entries_.rend(); ++at) {
        if (at->popup) return at->popup.get();
    }
    return nullptr;
}

bool PopupStack::Contains(const BaseView* popup) const {
    // A destroyed popup's entry reads as null, so without this check a null argument would match
    // it in Find.
    return popup && Find(popup) != entries_.end();
}

std::optional<GAME_STATE> PopupStack::StateBeneath(const BaseView* popup) const {
    if (!popup) return std::nullopt;
    // Destroyed popups below still count: their state is what the next popup up gives back.
    for (auto at = entries_.begin(); at != entries_.end(); ++at) {
        if (at->popup.get() != popup) continue;
        // Steps down over the destroyed entries directly below, giving the answer Erase would have
        // left had they been purged.
        auto first = at;
        while (first != entries_.begin() && !(first - 1)->popup) --first;
        return first->beneath;
    }
    return std::nullopt;
}

std::size_t PopupStack::size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return bool(e.popup); }));
}

}  // namespace game
