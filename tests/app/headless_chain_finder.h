#pragma once
// Picks a chain to play from a ball dump, the way a player would: a path of touching balls in
// which each may follow the one before by the game's link rule, as long as can be found.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless/trace_writer.h"
#include "definitions/data_master.h"
#include "play/link_rule.h"

namespace berrova::testing {

using headless::BallTypeName;

class ChainFinder {
public:
    // `dumpLine` is one "dump" line of the trace.
    explicit ChainFinder(const std::string& dumpLine) {
        const nlohmann::json dump = nlohmann::json::parse(dumpLine);
        for (const nlohmann::json& b : dump.at("balls")) {
            Piece piece;
            piece.num = b.at("num").get<int>();
            piece.x = b.at("x").get<double>();
            piece.y = b.at("y").get<double>();
            const DataMaster::BallType kind = KindOf(b.at("kind").get<std::string>());
            piece.link.colour = b.at("colour").is_null() ? DataMaster::BallType::End
                                                         : KindOf(b.at("colour").get<std::string>());
            if (DataMaster::IsColor(kind)) {
                piece.link.role = LinkRole::Colour;
            } else if (kind == DataMaster::BallType::Link) {
                piece.link.role = b.at("reaper").get<bool>() ? LinkRole::Other : LinkRole::PlainLink;
            } else if (kind == DataMaster::BallType::UFO) {
                piece.link.role = LinkRole::UfoType;
            }
            pieces_.push_back(piece);
        }
    }

    // The longest chain of at most `maxLength` balls starting on a colour ball, as spawn numbers;
    // empty when no chain of three exists. Balls sharing a spawn number are left out: a script
    // could not say which one it meant.
    std::vector<int> Longest(size_t maxLength) {
        maxLength_ = maxLength;
        best_.clear();
        for (size_t i = 0; i < pieces_.size(); ++i) {
            if (pieces_[i].link.role != LinkRole::Colour || IsShared(pieces_[i].num)) continue;
            std::vector<size_t> path{i};
            Extend(path);
        }
        std::vector<int> nums;
        if (best_.size() >= 3) {
            for (const size_t i : best_) nums.push_back(pieces_[i].num);
        }
        return nums;
    }

    size_t BallCount() const { return pieces_.size(); }

private:
    struct Piece {
        int num = 0;
        double x = 0.0;
        double y = 0.0;
        LinkPiece link;
    };

    // Centres a little closer than the touch rule's 1.276 allows: balls drift while settling.
    static constexpr double kReach = 1.2;

    static DataMaster::BallType KindOf(const std::string& name) {
        for (int k = 0; k <= ToInt(DataMaster::BallType::TimeBomb); ++k) {
            if (name == BallTypeName(static_cast<DataMaster::BallType>(k))) return static_cast<DataMaster::BallType>(k);
        }
        return DataMaster::BallType::End;
    }

    bool IsShared(int num) const {
        int count = 0;
        for (const Piece& p : pieces_) count += p.num == num ? 1 : 0;
        return count > 1;
    }

    ChainStart StartOf(const std::vector<size_t>& path) const {
        ChainStart start;
        start.length = static_cast<int>(path.size());
        start.first = pieces_[path[0]].link;
        if (path.size() > 1) start.second = pieces_[path[1]].link;
        return start;
    }

    void Extend(std::vector<size_t>& path) {
        if (path.size() > best_.size()) best_ = path;
        if (path.size() >= maxLength_ || ++visits_ > kMaxVisits) return;
        const Piece& last = pieces_[path.back()];
        for (size_t j = 0; j < pieces_.size(); ++j) {
            const Piece& next = pieces_[j];
            if (IsShared(next.num) || std::find(path.begin(), path.end(), j) != path.end()) continue;
            const double dx = next.x - last.x;
            const double dy = next.y - last.y;
            if (dx * dx + dy * dy > kReach * kReach) continue;
            if (!MayFollow(last.link, next.link, StartOf(path))) continue;
            path.push_back(j);
            Extend(path);
            path.pop_back();
        }
    }

    static constexpr int kMaxVisits = 20000;
    std::vector<Piece> pieces_;
    std::vector<size_t> best_;
    size_t maxLength_ = 0;
    int visits_ = 0;
};

}  // namespace berrova::testing
