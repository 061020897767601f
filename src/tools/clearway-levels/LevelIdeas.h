#pragma once

#include <string>

#include "game/configs/LevelData.h"
#include "game/rules/IdeaCheck.h"
#include "game/rules/IdeaMotifs.h"
#include "game/rules/LevelIdea.h"
#include "game/rules/LevelPacing.h"

namespace levels {

// The ideas, their motifs and checks, and the pacing live with the game's rules, which draw the
// daily board from them as well.
using game::rules::AllIdeas;
using game::rules::IdeaFromName;
using game::rules::IdeaName;
using game::rules::IdeaShows;
using game::rules::LevelIdea;
using game::rules::LevelRole;
using game::rules::MirrorLeftHalf;
using game::rules::RoleName;
using game::rules::RoleOf;
using game::rules::SlipMoves;
using game::rules::SpareMovesFor;

/// The "idea" string of the level file `path`, empty when it names none or cannot be read.
std::string ReadIdea(const std::string& path);

/// A level file's text: the record as the game writes it, with the idea's name first when one
/// is given.
std::string LevelFileJsonWithIdea(const game::LevelData& level, const std::string& idea);

}  // namespace levels
