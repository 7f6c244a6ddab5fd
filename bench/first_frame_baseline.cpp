// The baseline of the launch-to-first-frame measurement: a bare SDL + SDL_ttf program that opens
// the game's 540x960 window with SDL's software renderer, draws one line of text in the game's
// font, shows it, and says so with a line on standard output. It then waits for standard input
// to close and ends. Its only argument is the font file.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2 || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
    // As the game does on X11: the software renderer's pixels go to the window as they are.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    TTF_Font* font = TTF_OpenFont(argv[1], 40);
    SDL_Window* window = SDL_CreateWindow("First frame baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    int software = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo driver;
        if (SDL_GetRenderDriverInfo(i, &driver) == 0 && SDL_strcmp(driver.name, "software") == 0) software = i;
    }
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, software, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    SDL_Surface* text = font ? TTF_RenderUTF8_Blended(font, "Loading...", SDL_Color{60, 40, 20, 255}) : nullptr;
    SDL_Texture* texture = renderer && text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
    if (!texture) return 1;
    SDL_SetRenderDrawColor(renderer, 252, 222, 168, 255);
    SDL_RenderClear(renderer);
    SDL_Rect where{(540 - text->w) / 2, 700, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_RenderPresent(renderer);
    std::puts("drawn");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
