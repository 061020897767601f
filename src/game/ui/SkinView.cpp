/*
 * Keeps the skin slots in line with the stored unlocks and the chosen skin. Refresh redraws
 * everything from the settings and the game manager; Select records a new choice in both and then
 * refreshes.
 */
#include "game/ui/SkinView.h"

#include <string>

#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/ui/ShopSlot.h"

namespace game {

void SkinView::InitView() {
    Refresh();
}

void SkinView::Refresh() {
    engine::Settings& settings = engine().settings();
    GameManager* gm = GameManager::instance;
    for (size_t i = 0; i < shopSlots.size(); ++i) {
        ShopSlot* slot = shopSlots[i];
        if (!slot) continue;
        const int32_t index = static_cast<int32_t>(i);
        const int32_t unlocked = settings.GetInt("Shop" + std::to_string(i));
        // Set for locked slots too, since their unlock is later stored under this number.
        slot->itemIndex = index;
        if (unlocked == 0) {
            slot->SetLock(true);
            continue;
        }
        if (slot->icon && i < iconList.size()) slot->icon->sprite = iconList[i];
        slot->SetLock(false);
        if (gm && index == gm->blockSkinIndex) {
            slot->Select(true);
            currentSelectSlot = slot;
        } else {
            slot->Select(false);
        }
    }
}

// Does not check the lock itself: ShopSlot::Choose has done so before calling.
void SkinView::Select(ShopSlot* slot) {
    AudioManager::PlayClick();
    if (ShopSlot* current = currentSelectSlot) current->Select(false);
    if (!slot) return;
    slot->Select(true);
    currentSelectSlot = slot;
    if (GameManager* gm = GameManager::instance) {
        gm->blockSkinIndex = slot->itemIndex;
        engine().settings().SetInt("BlockSkin", slot->itemIndex);
    }
    // Comes after blockSkinIndex is written, as Refresh highlights the slot matching that index.
    Refresh();
}

}  // namespace game
