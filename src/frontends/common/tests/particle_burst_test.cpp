/*
 * Samples particle bursts at chosen moments and checks their life span, fading, colour and
 * repeatability. Evaluate takes the time since the start, the duration, a tint and a seed, and
 * returns the particles of that instant, so the tests can compare two moments without stepping a
 * simulation in between.
 */
#include <gtest/gtest.h>

#include "frontends/common/ParticleBurst.h"

namespace frontend {
namespace {

float MeanAlpha(const std::vector<ParticleBurst::Particle>& ps) {
    float sum = 0;
    for (const auto& p : ps) sum += p.color.a;
    return ps.empty() ? 0.0f : sum / static_cast<float>(ps.size());
}

TEST(ParticleBurstTest, EveryEffectIsAShortBurstThatFadesOut) {
    const engine::Color tint = engine::Color::FromHex(0xFF3B3B);
    for (const char* effect : {"dust", "explosion", "blood", "celebration", "unknown"}) {
        SCOPED_TRACE(effect);
        // Same seed and duration at 10% and 90% of the burst's life, so the two lists differ
        // through time alone.
        const auto early = ParticleBurst::Evaluate(effect, 0.05, 0.5f, tint, 7);
        const auto late = ParticleBurst::Evaluate(effect, 0.45, 0.5f, tint, 7);
        ASSERT_FALSE(early.empty());
        EXPECT_EQ(early.size(), late.size() + (std::string(effect) == "explosion" ? 1u : 0u))
            << "the explosion's flash is over early";
        EXPECT_LT(MeanAlpha(late), MeanAlpha(early));
        for (const auto& p : early) EXPECT_GT(p.size, 0.0f);
        // The end is exclusive: a burst of 0.5 is already empty at exactly 0.5. Times before the
        // start and a zero duration give nothing either.
        EXPECT_TRUE(ParticleBurst::Evaluate(effect, 0.5, 0.5f, tint, 7).empty());
        EXPECT_TRUE(ParticleBurst::Evaluate(effect, -0.1, 0.5f, tint, 7).empty());
        EXPECT_TRUE(ParticleBurst::Evaluate(effect, 0.1, 0.0f, tint, 7).empty());
    }
}

TEST(ParticleBurstTest, TheSameSeedGivesTheSameBurst) {
    const auto a = ParticleBurst::Evaluate("blood", 0.2, 0.5f, engine::Color::Red(), 42);
    const auto b = ParticleBurst::Evaluate("blood", 0.2, 0.5f, engine::Color::Red(), 42);
    const auto c = ParticleBurst::Evaluate("blood", 0.2, 0.5f, engine::Color::Red(), 43);
    ASSERT_EQ(a.size(), b.size());
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].offset, b[i].offset);
        // One differing offset is enough, since two seeds may agree on some particles.
        differs = differs || !(a[i].offset == c[i].offset);
    }
    EXPECT_TRUE(differs);
    // Blood takes the effect's colour; confetti its own palette, as squares.
    EXPECT_EQ(a[0].color.r, 1.0f);
    const auto confetti =
        ParticleBurst::Evaluate("celebration", 0.1, 0.5f, engine::Color::Red(), 1);
    EXPECT_TRUE(confetti[0].square);
    EXPECT_NE(confetti[1].color, confetti[2].color);
}

}  // namespace
}  // namespace frontend
