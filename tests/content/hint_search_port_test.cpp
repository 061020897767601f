// The hint's search spoken in text, as a browser's worker runs it: a position goes over with
// its level and comes back as FindHint's answer; the port's answers are taken for the last
// request only, and one that cannot be read gives no hint rather than a wrong one.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/PortHintSearch.h"
#include "game/configs/LevelFile.h"
#include "game/rules/Hint.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::MakeLevel;
using content::PortHintSearch;
using game::rules::HintResult;
using game::rules::HintStatus;
using game::rules::ValueBoard;

void ExpectSame(const HintResult& got, const HintResult& want) {
    EXPECT_EQ(got.status, want.status);
    EXPECT_EQ(got.cell, want.cell);
    EXPECT_EQ(got.piece, want.piece);
    EXPECT_EQ(got.line, want.line);
    EXPECT_EQ(got.statesExplored, want.statesExplored);
    EXPECT_EQ(got.stoppedBy, want.stoppedBy);
}

game::LevelData SlowLevel() {
    game::LevelData level;
    std::string error;
    EXPECT_TRUE(game::LevelFile::ReadFile(
        std::string(CLEARWAY_SOURCE_DIR) + "/tests/content/data/slow_hint_level.json", &level,
        &error))
        << error;
    return level;
}

TEST(HintRequestText, ThePositionGoesOverWithItsLevelAndComesBackAsFindHintsAnswer) {
    struct Case {
        const char* what;
        game::LevelData level;
        std::vector<int32_t> taps;
    };
    // Two tiles facing right in a row: the right one first.
    const game::LevelData row = MakeLevel(3, 3, 2, {{0, 1, 3}, {1, 1, 3}});
    const std::vector<Case> cases = {
        {"the level's start", row, {}},
        {"lost: the left one bumped", row, {3}},
        {"with rotators, turned and carrying, after taps", SlowLevel(), {42, 58, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ValueBoard position = ValueBoard::FromLevel(c.level);
        for (const int32_t cell : c.taps) position.Tap(cell);
        const std::string answer =
            content::AnswerHintRequest(content::HintRequestText(c.level, position));
        HintResult got;
        std::string error;
        ASSERT_TRUE(content::ReadHintAnswer(answer, &got, &error)) << error << ": " << answer;
        ExpectSame(got, game::rules::FindHint(position));
    }
}

TEST(HintRequestText, WhatCannotBeReadIsAnErrorNeverAHint) {
    const game::LevelData row = MakeLevel(3, 3, 2, {{0, 1, 3}, {1, 1, 3}});
    const std::string good = content::HintRequestText(row, ValueBoard::FromLevel(row));
    const game::LevelData other = MakeLevel(4, 4, 2, {{0, 1, 3}});
    // The record of one level sent with another's file.
    const std::string mixed = good.substr(0, good.find('\n') + 1) + game::LevelFile::Write(other);
    for (const std::string& request : {std::string("garbage"), std::string("x\n{}"), mixed}) {
        SCOPED_TRACE(request);
        EXPECT_EQ(content::AnswerHintRequest(request).rfind("error ", 0), 0u);
    }
    struct Answer {
        const char* text;
        bool read;
        HintStatus status;
    };
    const std::vector<Answer> answers = {
        {"tap 12 1 4 3", true, HintStatus::kTap},
        {"none 7", true, HintStatus::kNoWayThrough},
        {"gaveup 400000 1", true, HintStatus::kGaveUp},
        {"won", true, HintStatus::kWon},
        {"error the record names another level", false, {}},
        {"tap 12 1", false, {}},    // no cell
        {"tap 12 3 4", false, {}},  // no such piece
        {"tap 12 1 -4", false, {}},
        {"gaveup 1 9", false, {}},
        {"none", false, {}},
        {"", false, {}},
        {"maybe 3", false, {}},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.text);
        HintResult hint;
        std::string error;
        ASSERT_EQ(content::ReadHintAnswer(a.text, &hint, &error), a.read);
        if (a.read) {
            EXPECT_EQ(hint.status, a.status);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

// A port that answers when the test says so, as a worker would: only the last request.
class HeldPort final : public content::HintSearchPort {
public:
    void Request(std::string request) override { asked = std::move(request); }
    void Cancel() override { asked.reset(); }
    std::optional<std::string> Poll() override { return std::exchange(ready, std::nullopt); }
    void Finish(std::optional<std::string> answer = std::nullopt) {
        if (!asked) return;
        ready = answer ? *answer : content::AnswerHintRequest(*asked);
        asked.reset();
    }
    std::optional<std::string> asked;
    std::optional<std::string> ready;
};

TEST(PortHintSearch, TakesTheAnswerOfTheLastRequestAndGivesUpOnOneItCannotRead) {
    const game::LevelData row = MakeLevel(3, 3, 2, {{0, 1, 3}, {1, 1, 3}});
    const ValueBoard start = ValueBoard::FromLevel(row);
    ValueBoard lost = start;
    lost.Tap(3);
    auto port = std::make_shared<HeldPort>();
    PortHintSearch search(port);

    search.Request(lost, &row);
    search.Request(start, &row);
    EXPECT_TRUE(search.Pending());
    EXPECT_FALSE(search.Poll().has_value());
    port->Finish();
    std::optional<HintResult> hint = search.Poll();
    ASSERT_TRUE(hint.has_value());
    ExpectSame(*hint, game::rules::FindHint(start));
    EXPECT_FALSE(search.Pending());

    // Cancelled: the port drops it and nothing is handed over.
    search.Request(start, &row);
    search.Cancel();
    EXPECT_FALSE(port->asked.has_value());
    EXPECT_FALSE(search.Pending());
    EXPECT_FALSE(search.Poll().has_value());

    // An answer that cannot be read claims nothing.
    search.Request(start, &row);
    port->Finish("tap 1 1");
    hint = search.Poll();
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->status, HintStatus::kGaveUp);

    // Without the level's record the position cannot be sent: no hint, said at once.
    search.Request(start, nullptr);
    EXPECT_FALSE(port->asked.has_value());
    hint = search.Poll();
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->status, HintStatus::kGaveUp);
}

}  // namespace
