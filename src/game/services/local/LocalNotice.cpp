#include "game/services/local/LocalNotice.h"

#include <vector>

#include "engine/core/Scene.h"
#include "game/services/local/LocalWidgets.h"

namespace game {

engine::GameObject* LocalNotice::Show(LocalServiceHost& host, const LocalUiLook& look,
                                      const std::string& text, double seconds, Place place) {
    engine::Scene& scene = host.scene();
    engine::Scene::BuildScope scope(scene);
    // A copy: destroying may change the list.
    const std::vector<engine::GameObject*> children(host.gameObject()->children().begin(),
                                                    host.gameObject()->children().end());
    for (engine::GameObject* child : children) {
        if (child && child->IsAlive() && child->name() == "ServiceNotice") scene.Destroy(child);
    }
    // Above full-screen ads, below the consent form; or above that too.
    const bool overAll = place == Place::kOverAll;
    engine::GameObject* canvas = LocalWidgets::CreateCanvas(
        scene, host.gameObject(), "ServiceNotice",
        overAll ? look.consentSortingOrder + 100 : look.interstitialSortingOrder + 100);
    // Over everything: in the strip between the top bar and the forms' panels, with room for two
    // lines. Otherwise between the top bar's buttons and the board, above the popups that ask for
    // videos (win, out of moves, skins, free coins): it covers none of their buttons, nor the
    // board or the buttons of the screens they hand back to.
    engine::GameObject* pill =
        overAll ? LocalWidgets::Box(scene, canvas, "ServiceNoticePill", 90, 200, 900, 240)
                : LocalWidgets::Box(scene, canvas, "ServiceNoticePill", 140, 176, 800, 120);
    LocalWidgets::AddImage(pill, look.buttonSprite, look.panelText, false);
    LocalWidgets::AddLabel(LocalWidgets::Fill(scene, pill, "ServiceNoticeText"), text,
                           look.bodySize, look.buttonText, true);
    scene.Destroy(canvas, seconds);
    return canvas;
}

}  // namespace game
