// The baseline of the idle window measurement: a bare SDL program with the game's window and
// renderer that draws a menu-like picture once and then redraws only when the window system asks
// (exposed, resized), waiting for events in between. It runs for the seconds given (default 30).
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
    int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Idle baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) return 1;
    auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 252, 222, 168, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < 12; ++i) {
            SDL_Rect r{40 + (i % 3) * 160, 120 + (i / 3) * 180, 140, 150};
            SDL_SetRenderDrawColor(renderer, 255, 248, 230, 230);
            SDL_RenderFillRect(renderer, &r);
        }
        SDL_RenderPresent(renderer);
    };
    draw();
    Uint32 end = SDL_GetTicks() + Uint32(seconds) * 1000;
    bool running = true;
    while (running && SDL_GetTicks() < end) {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, int(end - SDL_GetTicks()))) continue;
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            draw();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
