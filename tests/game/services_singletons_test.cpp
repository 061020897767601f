// The consent flow and the two advertising controllers exist once and outlive scene changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/services/AdManager.h"
#include "game/services/AdsControl.h"
#include "game/services/GDPR.h"
#include "game/services/RewardedVideoControl.h"
#include "game/services/local/LocalAdsSdk.h"
#include "game/services/local/LocalConsentSdk.h"
#include "game/services/local/LocalMediatedAdsSdk.h"
#include "game/services/local/LocalRewardedVideoSdk.h"
#include "services_fixture.h"

namespace clearway::servicestest {
namespace {

// Consent is switched off and everything else stays as in the working set-up, so the start counts
// and the banner checked below don't depend on anyone answering a form.
ServicesSetup::Options NoForm() {
    ServicesSetup::Options o = WorkingServices();
    o.consent.consentApplies = false;
    return o;
}

// One row of the table below. The callbacks capture nothing and take the run as an argument,
// because the table is built once, before any run exists, and each row is then played in a run of
// its own.
struct CopyCase {
    std::string name;
    // Adds a second, fully wired copy to the scene and returns it.
    std::function<engine::Component*(ServicesRun&)> addCopy;
    // The live one.
    std::function<engine::Component*()> instance;
    // How often the service was started, once the run has settled.
    std::function<int(ServicesRun&)> starts;
    // The total for the whole run, the live instance's own starts included, so a copy that started
    // the service again would push the count past it.
    int expectedStarts;
};

TEST(ServicesSingletons, ASecondCopyRemovesItselfAtCreation) {
    const std::vector<CopyCase> cases = {
        {"GDPR",
         [](ServicesRun& run) {
             // The copy sits on an object of its own, so the test can check that the whole object
             // goes and not just the component. It is given the same SDK objects as the live one,
             // so a start made through it would land in the same counter.
             auto* copy = run.h.engine().scene().CreateObject("GDPR2")->AddComponent<game::GDPR>();
             copy->consentSdk = run.s.consentSdk;
             copy->adsSdk = run.s.adsSdk;
             return static_cast<engine::Component*>(copy);
         },
         [] { return static_cast<engine::Component*>(game::GDPR::Instance()); },
         [](ServicesRun& run) { return run.s.consentSdk->updateRequests(); }, 1},
        {"AdsControl",
         [](ServicesRun& run) {
             auto* copy = run.h.engine()
                              .scene()
                              .CreateObject("AdsControl2")
                              ->AddComponent<game::AdsControl>();
             copy->adsSdk = run.s.adsSdk;
             return static_cast<engine::Component*>(copy);
         },
         [] { return static_cast<engine::Component*>(game::AdsControl::Instance()); },
         // The controller's start and the consent flow's.
         [](ServicesRun& run) { return run.s.adsSdk->initializeRequests(); }, 2},
        {"AdManager",
         [](ServicesRun& run) {
             engine::Scene& scene = run.h.engine().scene();
             // Wired inside a build, the way content wires a component before it wakes.
             engine::Scene::BuildScope build(scene);
             // The build scope closes as the lambda returns, after mediatedSdk is set. The copy
             // therefore wakes already wired, and the caller's checks come right after that.
             auto* copy = scene.CreateObject("AdManager2")->AddComponent<game::AdManager>();
             copy->mediatedSdk = run.s.mediatedSdk;
             return static_cast<engine::Component*>(copy);
         },
         [] { return static_cast<engine::Component*>(game::AdManager::Instance()); },
         [](ServicesRun& run) { return run.s.mediatedSdk->initializeRequests(); }, 1},
        {"RewardedVideoControl",
         [](ServicesRun& run) {
             auto* copy = run.h.engine()
                              .scene()
                              .CreateObject("RewardedVideoControl2")
                              ->AddComponent<game::RewardedVideoControl>();
             copy->rewardedSdk = run.s.rewardedSdk;
             return static_cast<engine::Component*>(copy);
         },
         [] { return static_cast<engine::Component*>(game::RewardedVideoControl::instance.get()); },
         [](ServicesRun& run) { return run.s.rewardedSdk->loads(); }, 1},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each row gives fresh counters and keeps one row's copy out of the next.
        ServicesRun run(NoForm());
        run.h.Frames(1);
        engine::Component* first = c.instance();
        // Without a live instance the added component would be the first one, not a copy, and the
        // checks below would mean nothing.
        ASSERT_NE(first, nullptr);
        engine::Component* copy = c.addCopy(run);
        // No frame runs between adding the copy and these checks, so a removal that waited for the
        // next frame would fail here.
        EXPECT_FALSE(copy->IsAlive());
        EXPECT_FALSE(copy->gameObject()->IsAlive());
        EXPECT_EQ(c.instance(), first);
        // Leaves time for a delayed start to show up. For AdsControl the count must still be 2
        // after these five seconds; a start by the copy would make it 3.
        run.h.Seconds(5.0);
        EXPECT_EQ(c.starts(run), c.expectedStarts);
        // Asked a second time because a copy that goes away late could still clear or replace the
        // shared instance.
        EXPECT_EQ(c.instance(), first);
    }
}

TEST(ServicesSingletons, TheServicesOutliveASceneChange) {
    ServicesRun run(NoForm());
    run.h.Seconds(3.0);
    engine::Scene& scene = run.h.engine().scene();
    // With all set to false the clear spares the objects that are kept across scenes.
    scene.Clear(/*all=*/false);
    run.h.Frames(1);
    // Shows that the clear really removed something; otherwise the lookups below would pass on an
    // untouched scene.
    EXPECT_EQ(scene.Find("GameManager"), nullptr);
    for (const char* name :
         {"GDPR", "AdsControl", "AdManager", "RewardedVideoControl", "LocalServices"}) {
        EXPECT_NE(scene.Find(name), nullptr) << name;
    }
    EXPECT_NE(game::GDPR::Instance(), nullptr);
    EXPECT_NE(game::AdsControl::Instance(), nullptr);
    EXPECT_NE(game::AdManager::Instance(), nullptr);
    // Still serving: the banner is up and an interstitial can be shown.
    EXPECT_NE(scene.Find("HouseBannerCanvas"), nullptr);
    // Goes through the surviving controller to a visible result, which a leftover instance with
    // dead wiring would not produce.
    game::AdsControl::Instance()->ShowInterstitialAd();
    run.h.Frames(1);
    EXPECT_NE(scene.Find("HouseInterstitial"), nullptr);
}

}  // namespace
}  // namespace clearway::servicestest
