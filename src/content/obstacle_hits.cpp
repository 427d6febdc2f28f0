// GameMaster: the rules the obstacle families share: targeting next to the chain being drawn, the
// balls a piece may spread onto, and the reports of each hit and change.
#include <algorithm>
#include <vector>

#include "content/obstacle_hits.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_events.h"

namespace berrova {
// Appends to `out` without clearing it, so a caller can run this for several chain balls with one
// list and still get each piece once. Pieces come out in the order the overlap query lists them.
void GameMaster::PiecesNextTo(const Ball& ball, bool (*isPiece)(const Ball&), BallList& out) const {
    std::vector<engine::Collider*> found;
    scene_->GetPhysics().OverlapCircle(ball.rigid().Position(), obstacles::kHitReach,
                                       engine::LayerMask(engine::kLayerBall), found);
    for (engine::Collider* collider : found) {
        Ball* piece = Ball::FromCollider(collider);
        // The circle is centred on the ball's own position, so the query can find that ball too;
        // it must be left out or a piece would count as its own neighbour. IsLive runs first
        // because isPiece receives a dereferenced pointer.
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

// A kind other than None overrides what PieceOf reads from the ball. The remaining count is taken
// from the caller.
void GameMaster::ReportHit(const Ball& piece, int damage, int left, bool broken, PieceKind kind, BallType colour) {
    PieceHit report;
    report.ball = piece.ballNum;
    report.piece = kind != PieceKind::None ? kind : PieceOf(piece);
    report.cause = hitCause;
    report.damage = damage;
    report.left = left;
    report.broken = broken;
    // Lock counts are read from the ball at the moment of the report, so any change to them that
    // the report should show has to be made before this call.
    if (report.piece == PieceKind::Jail) report.locks = piece.lockCount;
    if (report.piece == PieceKind::Reaper) report.locks = piece.reaperLockCount;
    report.colour = colour;
    ReportPieceHit(*scene_, report);
}

void GameMaster::ReportChange(const PieceChange& change) { ReportPieceChange(*scene_, change); }

// A ball qualifies when it is live, has no hp left, is a colour ball or of type End, and is not
// part of the chain being drawn.
bool GameMaster::IsSpreadTarget(const Ball* ball) const {
    if (!IsLive(ball) || ball->hp > 0) return false;
    if (!DataMaster::IsColor(ball->ballType) && ball->ballType != BallType::End) return false;
    return std::find(checkList.begin(), checkList.end(), ball) == checkList.end();
}

// Takes the first match in the query's order; distances are not compared, so the result need not
// be the nearest ball.
Ball* GameMaster::FirstSpreadTarget(engine::Vec2 centre, float radius) const {
    std::vector<engine::Collider*> found;
    scene_->GetPhysics().OverlapCircle(centre, radius, engine::LayerMask(engine::kLayerBall), found);
    for (engine::Collider* collider : found) {
        Ball* ball = Ball::FromCollider(collider);
        if (IsSpreadTarget(ball)) return ball;
    }
    return nullptr;
}

}  // namespace berrova
