// GameMaster: the hit rule the obstacle families share: targeting next to the chain being drawn,
// and the report of each hit.
#include <algorithm>
#include <vector>

#include "content/obstacle_hits.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_events.h"

namespace berrova {
void GameMaster::PiecesNextTo(const Ball& ball, bool (*isPiece)(const Ball&), BallList& out) const {
    std::vector<engine::Collider*> found;
    scene_->GetPhysics().OverlapCircle(ball.rigid().Position(), obstacles::kHitReach,
                                       engine::LayerMask(engine::kLayerBall), found);
    for (engine::Collider* collider : found) {
        Ball* piece = Ball::FromCollider(collider);
        if (!IsLive(piece) || piece == &ball || !isPiece(*piece)) continue;
        if (std::find(out.begin(), out.end(), piece) == out.end()) out.push_back(piece);
    }
}

bool GameMaster::IsChainLongEnoughToTarget() const {
    return static_cast<int>(checkList.size()) >= obstacles::kShortestTargetingChain;
}

bool GameMaster::HasPieceNextTo(const Ball& ball, bool (*isPiece)(const Ball&)) const {
    BallList found;
    PiecesNextTo(ball, isPiece, found);
    return !found.empty();
}

void GameMaster::ReportHit(const Ball& piece, int damage, int left, bool broken, PieceKind kind) {
    PieceHit report;
    report.ball = piece.ballNum;
    report.piece = kind != PieceKind::None ? kind : PieceOf(piece);
    report.cause = hitCause;
    report.damage = damage;
    report.left = left;
    report.broken = broken;
    ReportPieceHit(*scene_, report);
}

}  // namespace berrova
