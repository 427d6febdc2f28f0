#include "services/fixed_texts.h"

namespace berrova {
namespace {

struct FixedWords {
    std::string_view english;
    std::string_view korean;
    std::string_view japanese;
};

// In FixedText order.
constexpr std::array<FixedWords, kFixedTextCount> kWords{{
    {"Add 5 moves", "5턴 추가", "5手追加"},
    {"Add 15 seconds", "15초 추가", "15秒追加"},
    {"Watch video", "동영상 보기", "動画を見る"},
    {"MORE\nGAMES", "더 많은\n게임", "その他の\nゲーム"},
    {"MORE GAMES", "더 많은 게임", "その他のゲーム"},
    {"SPECIAL", "스페셜", "スペシャル"},
    {"FREE", "무료", "無料"},
    {"Pause", "일시 정지", "一時停止"},
    {"Retry", "다시 하기", "リトライ"},
    {"Game Over", "게임 오버", "ゲームオーバー"},
    {"Mission Failed", "미션 실패", "ミッション失敗"},
    {"CONTINUE", "계속하기", "コンティニュー"},
    {"Quit", "종료", "終了"},
}};

}  // namespace

std::string_view GetFixedText(FixedText label, DataMaster::LanguageType lang) {
    const auto index = static_cast<std::size_t>(label);
    if (index >= kWords.size()) return {};
    const FixedWords& words = kWords[index];
    if (lang == DataMaster::LanguageType::Korean) return words.korean;
    if (lang == DataMaster::LanguageType::Japanese) return words.japanese;
    return words.english;
}

}  // namespace berrova
