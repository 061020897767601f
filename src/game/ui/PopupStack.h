#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"

namespace game {

class BaseView;
enum class GAME_STATE : int32_t;

// The popups open over the current screen, the last opened on top. Each entry remembers the game
// state its popup replaced and the state the popup holds the game in, so that closing it can give
// back what was beneath. The stack only keeps the record; GameManager applies the states.
class PopupStack {
public:
    struct Entry {
        engine::Ref<BaseView> popup;
        GAME_STATE beneath;
        GAME_STATE whileOpen;
    };

    // What taking a popup off gave back. Only a popup taken from the top uncovers the state
    // beneath it; one taken from below the top leaves the top popup in charge.
    struct Removed {
        GAME_STATE beneath;
        GAME_STATE whileOpen;
        bool wasTop;
    };

    // Puts the popup on top. A popup already on the stack keeps its place and the state it
    // first replaced, so showing it again cannot make it return to its own state; false then.
    bool Push(BaseView* popup, GAME_STATE beneath, GAME_STATE whileOpen);
    // Takes the popup off. From below the top, the state it replaced passes to the popup just
    // above it, which now covers what it covered, so later closes still unwind in order. A popup
    // not on the stack (closed twice, or never opened) changes nothing: nullopt.
    std::optional<Removed> Remove(const BaseView* popup);
    void Clear() { entries_.clear(); }

    // The popup on top, or null when none is open.
    BaseView* Top() const;
    bool Contains(const BaseView* popup) const;
    // The state the popup will give back when it is closed from the top.
    std::optional<GAME_STATE> StateBeneath(const BaseView* popup) const;
    std::size_t size() const;
    bool empty() const { return size() == 0; }

private:
    // A popup destroyed while open leaves the stack as if closed from beneath the others.
    void DropDestroyed();
    std::vector<Entry>::iterator Find(const BaseView* popup);
    std::vector<Entry>::const_iterator Find(const BaseView* popup) const;
    void Erase(std::vector<Entry>::iterator at);

    std::vector<Entry> entries_;
};

}  // namespace game
