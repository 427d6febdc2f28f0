#include "app/headless/player_models.h"

#include <array>
#include <vector>

#include "engine/random.h"

namespace berrova::headless {
namespace {

// A novice sees about half of a busy field's patches of one fruit (overlooking the rest whole,
// so it often plays the second-best patch) and follows each only a few balls' way; an expert sees
// them all and searches as far as the greedy bot. Mistakes and reaction times are those of
// casual players of the genre: a novice lifts early on one move in four, an expert on one in
// thirty.
constexpr PlayerSkill kNovice{550, 60, 250, 300, 2.2, 150};
constexpr PlayerSkill kAverage{800, 300, 120, 120, 1.4, 80};
constexpr PlayerSkill kExpert{1000, 3000, 30, 20, 0.8, 20};

uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// One seed per (stage, seed, model), far apart for neighbouring values of each.
uint64_t ModelSeed(PlayerModel model, int stage, uint64_t seed) {
    uint64_t z = Mix(seed + 0x9E3779B97F4A7C15ull);
    z = Mix(z ^ (static_cast<uint64_t>(stage) * 0xD1B54A32D192ED03ull));
    return Mix(z ^ (static_cast<uint64_t>(model) + 1) * 0x8CB92BA72F3D8DD7ull);
}

// The greedy bot, taking continues.
class GreedyPolicy : public MovePolicy {
public:
    explicit GreedyPolicy(int continues) : continues_(continues) {}
    std::optional<BotMove> Choose(const std::vector<BallView>& balls, const GoalSnapshot& goals) override {
        return ChooseGreedyMove(balls, goals);
    }
    bool TakesContinue(int continuesTaken) const override { return continuesTaken < continues_; }

private:
    int continues_;
};

class HumanPolicy : public MovePolicy {
public:
    HumanPolicy(const PlayerSkill& skill, uint64_t seed, int continues)
        : skill_(skill), random_(seed), continues_(continues) {}

    std::optional<BotMove> Choose(const std::vector<BallView>& balls, const GoalSnapshot& goals) override {
        ChainSearchBudget budget;
        budget.visitsPerStart = skill_.visitsPerStart;
        budget.noticed.resize(balls.size());
        for (size_t i = 0; i < balls.size(); ++i) budget.noticed[i] = Chance(skill_.noticePermille);
        // A bomb overlooked: the player looks for a chain instead, and sees the bomb when none is left.
        if (Chance(skill_.missBombPermille)) {
            std::vector<BallView> withoutBombs;
            std::vector<size_t> index;
            for (size_t i = 0; i < balls.size(); ++i) {
                if (balls[i].kind == DataMaster::BallType::Bomb) continue;
                withoutBombs.push_back(balls[i]);
                index.push_back(i);
            }
            if (withoutBombs.size() < balls.size()) {
                ChainSearchBudget chainBudget = budget;
                chainBudget.noticed.clear();
                for (const size_t i : index) chainBudget.noticed.push_back(budget.noticed[i]);
                if (std::optional<BotMove> move = ChooseGreedyMove(withoutBombs, goals, chainBudget)) {
                    for (size_t& i : move->balls) i = index[i];
                    return Shortened(std::move(*move), balls);
                }
            }
        }
        std::optional<BotMove> move = ChooseGreedyMove(balls, goals, budget);
        // With no chain noticed, a player looks again at the whole field before giving up on it.
        if (!move) move = ChooseGreedyMove(balls, goals, ChainSearchBudget{skill_.visitsPerStart, 60000, {}});
        if (!move || move->kind != BotMove::Kind::Chain) return move;
        return Shortened(std::move(*move), balls);
    }

    double ReactionSeconds() override {
        const double jitter = 0.7 + 0.6 * static_cast<double>(random_.NextFloat());
        const double late = Chance(skill_.lateReactionPermille) ? 2.0 + static_cast<double>(random_.NextFloat()) : 1.0;
        return skill_.reactionSeconds * jitter * late;
    }

    bool TakesContinue(int continuesTaken) const override { return continuesTaken < continues_; }

private:
    bool Chance(int permille) { return random_.Next(1000) < permille; }

    // Now and then the finger lifts early: the chain ends at a random earlier ball that still
    // leaves three counting balls.
    BotMove Shortened(BotMove move, const std::vector<BallView>& balls) {
        if (move.kind != BotMove::Kind::Chain || !Chance(skill_.shortChainPermille)) return move;
        std::vector<size_t> ends;  // chain lengths that count three and are shorter than the whole
        int counting = 0;
        for (size_t k = 0; k + 1 < move.balls.size(); ++k) {
            counting += CountsInChain(balls[move.balls[k]]) ? 1 : 0;
            if (counting >= DataMaster::matchSuccessCount) ends.push_back(k + 1);
        }
        if (ends.empty()) return move;
        move.balls.resize(ends[static_cast<size_t>(random_.Next(static_cast<int>(ends.size())))]);
        return move;
    }

    PlayerSkill skill_;
    engine::Random random_;
    int continues_;
};

}  // namespace

const PlayerSkill* SkillOf(PlayerModel model) {
    switch (model) {
        case PlayerModel::Novice: return &kNovice;
        case PlayerModel::Average: return &kAverage;
        case PlayerModel::Expert: return &kExpert;
        case PlayerModel::Greedy: break;
    }
    return nullptr;
}

std::unique_ptr<MovePolicy> MakeMovePolicy(PlayerModel model, int stage, uint64_t seed, int continues) {
    const PlayerSkill* skill = SkillOf(model);
    if (skill == nullptr) return std::make_unique<GreedyPolicy>(continues);
    return std::make_unique<HumanPolicy>(*skill, ModelSeed(model, stage, seed), continues);
}

}  // namespace berrova::headless
