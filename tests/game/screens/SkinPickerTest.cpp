// The skin picker: what each slot shows, choosing, the unlock button that only clicks without the
// video service, the reward handler, and the choice carried into the next level and the next start.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/BoardTemplates.h"
#include "content/SoundCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/GameManager.h"
#include "game/ui/ShopSlot.h"
#include "game/ui/SkinView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;

// What a slot shows: highlight, picture, check mark, question mark, unlock button.
struct Shown {
    bool select, icon, check, ques, buy;
    // Compares the five flags one by one; the tests use it through EXPECT_EQ on whole vectors of
    // slots.
    bool operator==(const Shown&) const = default;
};
// Values follow the field order select, icon, check, ques, buy, so a locked slot shows its
// question mark and unlock button and hides its picture.
constexpr Shown kLocked{false, false, false, true, true};
constexpr Shown kUnlocked{false, true, false, false, false};
// The question mark object is active in a selected slot too, although an unlocked one has it off.
constexpr Shown kSelected{true, true, true, true, false};

// Found by GoogleTest when an expectation fails, so the message names each flag with 1 or 0 in
// place of raw bytes.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "{select " << s.select << ", icon " << s.icon << ", check " << s.check << ", ques "
              << s.ques << ", buy " << s.buy << "}";
}

GameHarness::Options Options(std::map<std::string, int32_t> stored = {}) {
    GameHarness::Options options;
    // Three tiles in one row, at x 0, 1 and 2 with directions 0, 1 and 3, so one board shows a
    // sprite for each of these directions.
    options.levels = {clearway::testing::MakeLevel(3, 1, 3, {{0, 0, 0}, {1, 0, 1}, {2, 0, 3}})};
    options.storedInts = std::move(stored);
    return options;
}

class SkinPicker : public ::testing::Test {
protected:
    // Each test calls this itself, because the stored values must be in place before the harness
    // is built. A store passed in is shared with the caller and outlives the harness, which lets a
    // second Start see what the first one saved.
    void Start(std::map<std::string, int32_t> stored = {},
               std::shared_ptr<engine::MemorySettings> store = nullptr) {
        GameHarness::Options options = Options(std::move(stored));
        options.store = std::move(store);
        h = std::make_unique<GameHarness>(options);
        h->StartGame();
        ASSERT_TRUE(h->ClickButton(h->FindButton("HomeSkinButton")));
        h->Seconds(0.2);
        ASSERT_TRUE(picker().isShow);
        // Forgets the click that opened the picker, so the counts in the tests start at zero.
        h->audio().Clear();
    }

    game::SkinView& picker() { return *h->ui().skinView; }
    game::ShopSlot& slot(size_t i) { return *picker().shopSlots.at(i); }
    Shown Of(size_t i) {
        game::ShopSlot& s = slot(i);
        return {s.selectBg->activeSelf(), s.icon->gameObject()->activeSelf(),
                s.checkMark->activeSelf(), s.quesMark->activeSelf(), s.buyButton->activeSelf()};
    }
    std::vector<Shown> All() {
        std::vector<Shown> out;
        for (size_t i = 0; i < picker().shopSlots.size(); ++i) out.push_back(Of(i));
        return out;
    }
    bool ClickSlot(int i) { return h->ClickButton(h->FindButton("SkinSlot" + std::to_string(i))); }
    size_t Clicks() { return h->audio().CountPlays(content::sounds::kClick); }

    std::unique_ptr<GameHarness> h;
};

TEST_F(SkinPicker, FirstStartHasSkinZeroUnlockedAndSelected) {
    Start();
    ASSERT_EQ(picker().shopSlots.size(), static_cast<size_t>(content::kSkinCount));
    EXPECT_EQ(All(), (std::vector<Shown>{kSelected, kLocked, kLocked}));
    EXPECT_EQ(picker().currentSelectSlot, engine::Ref<game::ShopSlot>(&slot(0)));
    EXPECT_EQ(slot(0).icon->sprite, content::SkinIconSpriteId(0));
    for (size_t i = 0; i < picker().shopSlots.size(); ++i) {
        EXPECT_EQ(slot(i).itemIndex, static_cast<int32_t>(i));
        EXPECT_EQ(picker().iconList[i], content::SkinIconSpriteId(static_cast<int>(i)));
    }
}

TEST_F(SkinPicker, ALockedSlotDoesNothingNotEvenASound) {
    Start();
    // The press does reach a button, hence true; it is the slot that ignores it.
    EXPECT_TRUE(ClickSlot(1));
    EXPECT_EQ(Clicks(), 0u);
    // HasKey tells a missing entry from a stored 0, which GetInt alone would not show.
    EXPECT_FALSE(h->settings().HasKey("BlockSkin"));
    EXPECT_EQ(h->gameManager().blockSkinIndex, 0);
    EXPECT_EQ(All(), (std::vector<Shown>{kSelected, kLocked, kLocked}));
}

TEST_F(SkinPicker, TheUnlockButtonWithoutAVideoServiceOnlyClicks) {
    Start();
    const int32_t coins = h->gameManager().currentCoin;
    ASSERT_TRUE(h->ClickButton(h->FindButton("SkinUnlockButton2")));
    // Leaves a second for anything delayed to take effect before the checks that nothing was
    // unlocked or paid.
    h->Seconds(1.0);
    EXPECT_EQ(h->audio().PlayedClips(), (std::vector<std::string>{content::sounds::kClick}));
    EXPECT_EQ(h->settings().GetInt("Shop2"), 0);
    EXPECT_EQ(Of(2), kLocked);
    EXPECT_EQ(h->gameManager().currentCoin, coins);
}

TEST_F(SkinPicker, ChoosingTheSelectedSkinStoresItAgainAndChangesNothing) {
    Start();
    EXPECT_TRUE(ClickSlot(0));
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(h->settings().HasKey("BlockSkin"));
    EXPECT_EQ(h->settings().GetInt("BlockSkin"), 0);
    EXPECT_EQ(All(), (std::vector<Shown>{kSelected, kLocked, kLocked}));
}

TEST_F(SkinPicker, AnUnlockedSkinIsChosenStoredAndUsedByTheNextBoard) {
    auto store = std::make_shared<engine::MemorySettings>();
    // A stored 1 under Shop2 unlocks skin 2; skin 0 needs no such entry.
    Start({{"Shop2", 1}}, store);
    EXPECT_EQ(All(), (std::vector<Shown>{kSelected, kLocked, kUnlocked}));
    EXPECT_EQ(slot(2).icon->sprite, content::SkinIconSpriteId(2));

    EXPECT_TRUE(ClickSlot(2));
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(All(), (std::vector<Shown>{kUnlocked, kLocked, kSelected}));
    EXPECT_EQ(picker().currentSelectSlot, engine::Ref<game::ShopSlot>(&slot(2)));
    EXPECT_EQ(h->gameManager().blockSkinIndex, 2);
    EXPECT_EQ(h->settings().GetInt("BlockSkin"), 2);

    picker().HideView();
    h->Seconds(0.2);
    h->PlayLevel(0);
    // Indexed by x, in the order of the tiles in Options, so x = 2 expects direction 3.
    const int directions[] = {0, 1, 3};
    for (int x = 0; x < 3; ++x) {
        SCOPED_TRACE(x);
        game::TileHolder* cell = h->Cell(x, 0);
        ASSERT_TRUE(cell && cell->tile);
        ASSERT_TRUE(cell->tile->tileSprite);
        EXPECT_EQ(cell->tile->tileSprite->sprite, content::TileSpriteId(2, directions[x]));
    }

    // The next start restores the choice.
    h.reset();
    // No stored values are passed this time, so the unlocked skin 2 and its selection can come
    // from the shared store alone.
    Start({}, store);
    EXPECT_EQ(h->gameManager().blockSkinIndex, 2);
    EXPECT_EQ(All(), (std::vector<Shown>{kUnlocked, kLocked, kSelected}));
}

TEST_F(SkinPicker, TheRewardHandlerUnlocksTheSkinWithTheCoinSound) {
    Start();
    // Called directly, since the unlock button does not get this far without the video service.
    slot(1).EarnReward();
    EXPECT_EQ(h->audio().CountPlays(content::sounds::kCoin), 1u);
    EXPECT_EQ(h->settings().GetInt("Shop1"), 1);
    // Unlocking does not select: slot 0 stays chosen until slot 1 is clicked.
    EXPECT_EQ(All(), (std::vector<Shown>{kSelected, kUnlocked, kLocked}));
    EXPECT_TRUE(ClickSlot(1));
    EXPECT_EQ(All(), (std::vector<Shown>{kUnlocked, kSelected, kLocked}));
}

TEST_F(SkinPicker, AStoredSkinThatIsLockedLeavesNoSlotSelected) {
    // Skin 1 is stored as the choice but has no Shop1 entry, so its slot stays locked and slot 0
    // is merely unlocked. Code that uses currentSelectSlot has to expect null.
    Start({{"BlockSkin", 1}});
    EXPECT_EQ(All(), (std::vector<Shown>{kUnlocked, kLocked, kLocked}));
    EXPECT_EQ(picker().currentSelectSlot, nullptr);
}

}  // namespace
