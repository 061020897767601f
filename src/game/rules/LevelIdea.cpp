/*
 * Keeps one table that pairs each level idea with its text name; listing the ideas and looking
 * them up in either direction all scan it, so they agree with each other.
 */
#include "game/rules/LevelIdea.h"

#include <array>

namespace game::rules {

namespace {

struct IdeaInfo {
    LevelIdea idea;
    const char* name;
};

// The size must match the rows: a slot left over would hold kCarry with a null name, which
// IdeaFromName would then compare.
constexpr std::array<IdeaInfo, 9> kIdeaNames{{
    {LevelIdea::kCarry, "carry"},
    {LevelIdea::kTurns, "turns"},
    {LevelIdea::kOpens, "opens"},
    {LevelIdea::kSawExit, "saw-exit"},
    {LevelIdea::kShield, "shield"},
    {LevelIdea::kOrder, "order"},
    {LevelIdea::kMirror, "mirror"},
    {LevelIdea::kSawsLate, "saws-late"},
    {LevelIdea::kWait, "wait"},
}};

}  // namespace

const std::vector<LevelIdea>& AllIdeas() {
    static const std::vector<LevelIdea> all = [] {
        std::vector<LevelIdea> out;
        for (const IdeaInfo& i : kIdeaNames) out.push_back(i.idea);
        return out;
    }();
    return all;
}

const char* IdeaName(LevelIdea idea) {
    for (const IdeaInfo& i : kIdeaNames) {
        if (i.idea == idea) return i.name;
    }
    return "?";
}

// On false, `*idea` keeps the value it had.
bool IdeaFromName(std::string_view name, LevelIdea* idea) {
    for (const IdeaInfo& i : kIdeaNames) {
        if (name == i.name) {
            *idea = i.idea;
            return true;
        }
    }
    return false;
}

}  // namespace game::rules
