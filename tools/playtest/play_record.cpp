/*
 * Writes a play as one JSON line, reads such a line back, and works out from a record what
 * calibration needs to know. PlayLine and ParsePlayLine share their key names, so a key renamed in
 * one must be renamed in the other.
 */
#include "playtest/play_record.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "play/game_master.h"

namespace berrova::playtest {
namespace {

using Json = nlohmann::ordered_json;

double Rounded(double value) { return std::round(value * 100.0) / 100.0; }

}  // namespace

bool PlayRecord::Broken() const {
    return errors > 0 || cause == "crashed" || cause == "hung" || cause == "failed";
}

std::optional<int> PlayRecord::ExtraLimitNeeded() const {
    if (!cleared) return std::nullopt;
    // A win without continues and 4 turns left gives 0 - 4 = -4: the limit could have been 4
    // lower.
    const int perContinue = timed ? GameMaster::kContinueSeconds : GameMaster::kContinueTurns;
    return continues * perContinue - limitLeft;
}

std::string PlayLine(const PlayRecord& play) {
    // The ordered JSON type keeps the keys in the order they are set here.
    Json j;
    j["stage"] = play.stage;
    j["seed"] = play.seed;
    j["model"] = play.model;
    j["won"] = play.won;
    j["cleared"] = play.cleared;
    j["stars"] = play.stars;
    j["limitLeft"] = play.limitLeft;
    j["continues"] = play.continues;
    j["moves"] = play.moves;
    j["seconds"] = Rounded(play.seconds);
    j["cause"] = play.cause.empty() ? Json(nullptr) : Json(play.cause);
    j["timed"] = play.timed;
    j["errors"] = play.errors;
    if (!play.error.empty()) j["error"] = play.error;
    return j.dump();
}

std::optional<PlayRecord> ParsePlayLine(const std::string& line) {
    const Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    try {
        PlayRecord play;
        // A missing key makes at() throw, and the catch below turns that into none; stage, seed,
        // model and won are therefore required.
        play.stage = j.at("stage").get<int>();
        play.seed = j.at("seed").get<uint64_t>();
        play.model = j.at("model").get<std::string>();
        // A model's name names report files: lower-case letters, digits and dashes only.
        if (play.model.empty() || play.model.size() > 32 ||
            play.model.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos) {
            return std::nullopt;
        }
        play.won = j.at("won").get<bool>();
        // Keys read with value() may be absent, but one of the wrong type still throws and rejects
        // the line.
        play.cleared = j.value("cleared", play.won);
        play.stars = j.value("stars", 0);
        play.limitLeft = j.value("limitLeft", 0);
        play.continues = j.value("continues", 0);
        play.moves = j.value("moves", 0);
        play.seconds = j.value("seconds", 0.0);
        // PlayLine writes null for an empty cause, which value() could not read as a string.
        if (j.contains("cause") && j.at("cause").is_string()) play.cause = j.at("cause").get<std::string>();
        play.timed = j.value("timed", false);
        play.errors = j.value("errors", 0);
        play.error = j.value("error", std::string());
        return play;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

}  // namespace berrova::playtest
