// Which interstitial follows a win: the two services take turns by the count of cleared levels.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/services/RewardedVideoService.h"
#include "game/services/ServicePorts.h"
#include "game/services/WinInterstitialPolicy.h"

namespace game {
namespace {

// Checks the choice WinInterstitialPolicy::Pick makes from a set of ports and a win count. The
// doubles do nothing when shown, since only the returned pointer matters. The first test varies
// which services exist and the count; the second keeps both services and switches a video's
// on-screen state.
class NamedInterstitial final : public InterstitialService {
public:
    bool IsReady() const override { return true; }
    void Show(std::function<void()>) override {}
};

TEST(WinInterstitialPolicy, TheTwoServicesTakeTurnsAndOneAloneTakesEveryWin) {
    auto first = std::make_shared<NamedInterstitial>();
    auto second = std::make_shared<NamedInterstitial>();
    // Both doubles have the same type, so only their addresses tell them apart; "?" marks a
    // pointer that is neither.
    auto name = [&](const InterstitialService* picked) -> std::string {
        if (!picked) return "none";
        return picked == first.get() ? "first" : picked == second.get() ? "second" : "?";
    };

    struct Case {
        bool hasFirst;
        bool hasSecond;
        int32_t count;
        const char* expected;
    };
    const Case cases[] = {
        // The first win of a run goes to the first service, and they alternate from there.
        {true, true, 1, "first"},
        {true, true, 2, "second"},
        {true, true, 3, "first"},
        {true, true, 6, "second"},
        {true, true, 0, "second"},
        // The largest count is odd too.
        {true, true, 2147483647, "first"},
        // One service takes the other's turns.
        {true, false, 1, "first"},
        {true, false, 2, "first"},
        {false, true, 1, "second"},
        {false, true, 2, "second"},
        {false, false, 1, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.hasFirst << ", second " << c.hasSecond
                                        << ", win " << c.count);
        // Built afresh for each case, so a port left unset stays null, which is how a missing
        // service looks to Pick.
        ServicePorts ports;
        if (c.hasFirst) ports.interstitial = first;
        if (c.hasSecond) ports.otherInterstitial = second;
        EXPECT_EQ(name(WinInterstitialPolicy::Pick(ports, c.count)), c.expected);
    }
}

class StillVideo final : public RewardedVideoService {
public:
    bool IsReady() const override { return true; }
    bool Show(std::function<void(bool)>) override { return true; }
    bool IsShowing() const override { return showing; }
    // The test flips this directly. The ports hold the same object through a shared_ptr, so the
    // next Pick sees the change.
    bool showing = false;
};

TEST(WinInterstitialPolicy, NoServiceIsPickedWhileARewardedVideoIsOnScreen) {
    auto first = std::make_shared<NamedInterstitial>();
    auto second = std::make_shared<NamedInterstitial>();
    auto video = std::make_shared<StillVideo>();
    ServicePorts ports;
    ports.interstitial = first;
    ports.otherInterstitial = second;
    ports.rewardedVideo = video;
    // Counts 1 and 2 cover both services' turns. The non-null pick first shows that the null one
    // afterwards is due to the video alone.
    for (int32_t count : {1, 2}) {
        SCOPED_TRACE(count);
        video->showing = false;
        EXPECT_NE(WinInterstitialPolicy::Pick(ports, count), nullptr);
        video->showing = true;
        EXPECT_EQ(WinInterstitialPolicy::Pick(ports, count), nullptr);
    }
}

}  // namespace
}  // namespace game
