#pragma once
// Players for playtests. `greedy` is the bot of bot_player.h. `novice`, `average` and `expert`
// are human-like: each looks only at what a player sees (the balls on the field and the goal
// panel, never what will fall next), notices only some of the chains on a busy field and follows
// each a shorter way the less skilled it is, makes a seeded share of plain mistakes (lifting the
// finger before the best chain is done, overlooking a bomb, reacting late on a stage against the
// clock), plays for the goals as a player does (a goal colour first, the pieces of open goals),
// never uses items, and takes up to a given number of continues. A play is fully determined by
// (stage, seed, model): the model's own dice are seeded from all three.
#include <cstdint>
#include <memory>

#include "app/headless/bot_player.h"
#include "app/headless/player_model_names.h"

namespace berrova::headless {

// How a human-like model plays; the numbers are shares in permille and seconds.
struct PlayerSkill {
    int noticePermille;     // share of the field's patches of touching balls of one colour it notices
    int visitsPerStart;     // how far it follows a chain from one start ball
    int shortChainPermille; // moves where it lifts the finger before the best chain it found is done
    int missBombPermille;   // moves where it overlooks a bomb on the field
    double reactionSeconds; // looking at the field before a move, on a stage against the clock
    int lateReactionPermille;  // moves where it reacts late, taking twice as long and more
};
// Null for the greedy bot, which is no human.
const PlayerSkill* SkillOf(PlayerModel model);

// The policy a model plays by, seeded for one play, taking up to `continues` continues.
std::unique_ptr<MovePolicy> MakeMovePolicy(PlayerModel model, int stage, uint64_t seed, int continues);

}  // namespace berrova::headless
