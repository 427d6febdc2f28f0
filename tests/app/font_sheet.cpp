// Draws sample texts of every language into one PNG, to look at the fonts, the shaping and the
// line layout: font_sheet <out.png>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "app/text_renderer.h"
#include "services/text_master.h"
#include "services/text_table_format.h"

using berrova::DataMaster;
using berrova::TextCode;

// Fills a grid three languages wide, one cell per language, and saves it. Exits with 2 for wrong
// arguments, 1 when SDL, SDL_ttf or the saving fails, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: font_sheet <out.png>\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    constexpr int columnWidth = 620;
    constexpr int rowHeight = 230;
    constexpr int languages = berrova::text_table::languageCount;
    // Adding 2 before dividing rounds the row count up: 7 languages would need 3 rows.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columnWidth * 3, rowHeight * ((languages + 2) / 3), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 40, 44, 60));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sheet);
    {
        // Lives in an inner block so that it is destroyed before the renderer it was given and
        // before TTF_Quit.
        berrova::TextRenderer texts(renderer, berrova::TextRenderer::SystemFonts());
        const berrova::TextMaster master;
        for (int i = 0; i < languages; ++i) {
            const auto language = static_cast<DataMaster::LanguageType>(i);
            texts.SetLanguage(language);
            // Language 4 lands in column 1, row 1: x0 is 630 and y starts at 236.
            const int x0 = (i % 3) * columnWidth + 10;
            int y = (i / 3) * rowHeight + 6;
            // Draws one text at the current y, which it sees by reference, and returns its height
            // or 0 when nothing was rendered. Moving y on is left to the caller.
            auto put = [&](const std::string& fontId, int size, const std::string& text, int wrap, int outline,
                           SDL_Color colour) {
                SDL_Surface* s = texts.RenderSurface(fontId, size, text, wrap, outline,
                                                     berrova::engine::TextAlignment::Left);
                if (!s) return 0;
                SDL_SetSurfaceColorMod(s, colour.r, colour.g, colour.b);
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                // left-aligned text of a right-to-left language goes to the right edge
                const bool rightEdge = texts.Render(fontId, size, text, wrap, 0, berrova::engine::TextAlignment::Left)
                                           ->alignment == berrova::engine::TextAlignment::Right;
                // The right edge is x0 + 600, which leaves the same 10-pixel margin as on the
                // left.
                SDL_Rect at{rightEdge ? x0 + columnWidth - 20 - s->w : x0, y, s->w, s->h};
                SDL_BlitSurface(s, nullptr, sheet, &at);
                const int h = s->h;
                SDL_FreeSurface(s);
                return h;
            };
            const SDL_Color white{255, 255, 255, 255};
            const SDL_Color yellow{255, 220, 90, 255};
            y += put("", 16, std::string(berrova::text_table::ColumnName(i)), 0, 0, {150, 160, 190, 255});
            const std::string title(master.GetText(TextCode::Play, language));
            // The black outline goes down first and its height is ignored, so the yellow fill
            // lands on top of it at the same y.
            put("bold", 36, title, 0, 3, {0, 0, 0, 255});
            y += 3 + put("bold", 36, title, 0, 0, yellow) - 0;
            y += put("", 22, std::string(master.GetText(TextCode::NowLoading, language)) + "  " +
                                 std::string(master.GetText(TextCode::Score, language)) + " 12,345",
                     0, 0, white);
            put("", 20, std::string(master.GetText(TextCode::ReviewPopupText, language)), columnWidth - 30, 0, white);
            texts.EndFrame();
        }
    }
    // Kept until the end, because the clean-up has to run whether or not the picture was saved.
    const int result = IMG_SavePNG(sheet, argv[1]);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sheet);
    TTF_Quit();
    SDL_Quit();
    return result == 0 ? 0 : 1;
}
