// Draws the HUD over an empty field in a few states side by side, to look at the layout:
// hud_sheet <assets dir> <out.png>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "app/picture_catalog.h"
#include "app/play_pictures.h"
#include "app/renderer.h"
#include "app/text_renderer.h"
#include "app/texture_cache.h"
#include "engine/main_loop.h"
#include "engine/scene.h"
#include "hud/ui_manager.h"
#include "services/text_master.h"
#include "scene/hud_scene_builder.h"

using namespace berrova;

namespace {

using GoalType = DataMaster::GoalType;

// Fills a HUD as in mid-game. Each Init call opens its goal slots before the matching Change call
// writes a count, and false makes that count land at once instead of after the goal delay.
void PlayingState(UIManager& ui) {
    ui.SetMissionNum(128);
    ui.SetGameLimitUI(DataMaster::LimitType::Turn);
    ui.SetGameGoalUI({GoalType::Star, GoalType::Rock, GoalType::Jelly});
    ui.InitBallCountSlots({12, 0, 9, 0, 0}, {0, 0, 0, 0, 1});
    ui.ChangeStarGoalCount(DataMaster::BallType::Yellow, 12, false);
    ui.ChangeStarGoalCount(DataMaster::BallType::Blue, 9, false);
    ui.InitRockCountSlots(6);
    ui.ChangeRockGoalCount(6, false);
    ui.InitJellyCountSlots(14);
    ui.ChangeJellyGoalCount(14, false);
    ui.SetPosCountSlots();
    ui.SetMissionStepUI(1, 2);
    ui.DrawLeftTurn(17);
    ui.DrawScore(12450);
    // Using the index as the count shows 0 to 4 side by side, so an enabled button with nothing
    // left is on the sheet too.
    for (int i = 0; i < 5; ++i) {
        ui.SetItemButton(i, true);
        ui.SetItemCountText(i, i);
    }
    ui.SetActiveForceButton(true);
    ui.DrawShuffleGauge(1.6f);
    ui.ShowChainUI(7, {0.4f, -1.0f});
    ui.SetBombBornExpect(7, {0.4f, -1.0f});
    ui.DrawScoreUpExpect(350, {-1.2f, 1.0f}, 0);
    ui.SetComboEffect(true, 12);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hud_sheet <assets dir> <out.png>\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    // The later states start from PlayingState, so their pop-ups are seen over a filled HUD.
    const std::vector<std::function<void(UIManager&)>> states{
        PlayingState,
        [](UIManager& ui) {
            PlayingState(ui);
            ui.ShowGamePauseUI();
        },
        [](UIManager& ui) {
            PlayingState(ui);
            ui.SetActiveAllMissionClearMark(true);
            ui.ShowStageClearUI(12450, 3000, 12, 3, 0);
        },
    };
    constexpr int kWidth = 720;
    constexpr int kHeight = 1280;
    // Three states make a sheet 2160 pixels wide.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kWidth * static_cast<int>(states.size()), kHeight, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws straight into the frame surface, which therefore has to outlive
    // it.
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
    {
        // The enclosing block ends the lives of these three objects before SDL_DestroyRenderer
        // takes away the renderer they use.
        TextureCache textures(sdl, WithPlayPictures(FindPictures(argv[1])));
        TextRenderer texts(sdl, TextRenderer::SystemFonts());
        Renderer renderer(sdl, textures, texts);
        for (std::size_t i = 0; i < states.size(); ++i) {
            // A new scene and loop for each state keep one column's sequences out of the next.
            engine::Scene scene;
            engine::MainLoop loop(scene);
            scene.Emplace<TextMaster>();
            UIManager& ui = BuildHudScene(scene);
            states[i](ui);
            loop.RunForGameSeconds(2.5);
            engine::Camera& camera = scene.GetCamera();
            // The scale is read from the camera, so the screen size is set first.
            camera.SetScreenSize(kWidth, kHeight);
            textures.SetScale(camera.PixelsPerUiUnit());
            renderer.DrawFrame(scene.Root(), camera, {0, 0, kWidth, kHeight});
            // Presenting flushes drawing commands SDL may still hold queued; without it the blit
            // could copy an unfinished frame.
            SDL_RenderPresent(sdl);
            SDL_Rect at{static_cast<int>(i) * kWidth, 0, kWidth, kHeight};
            SDL_BlitSurface(frame, nullptr, sheet, &at);
        }
    }
    // The result is kept so that the clean-up runs before it becomes the exit code.
    const int result = IMG_SavePNG(sheet, argv[2]);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(frame);
    SDL_FreeSurface(sheet);
    TTF_Quit();
    SDL_Quit();
    return result == 0 ? 0 : 1;
}
