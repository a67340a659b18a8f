// The running level's state as text (see game_state_report.h).
#include "game/level/game_state_report.h"

#include <cstdio>

#include "game/game_progress.h"
#include "game/hud/hud_bar.h"
#include "game/level/game.h"
#include "game/objects/animal.h"
#include "game/objects/hero.h"

// Builds the text in a fixed order: the day's figures, the animals, then the keepers. Without a
// running level the whole report is the single line "no level".
std::string GameStateReport(const CGame* g) {
    if (!g || !g->levelRunning) return "no level\n";
    std::string out;
    char line[400];
    // With no money bar the last figure prints as 0.0000.
    std::snprintf(line, sizeof(line), "day_phase %d\ncash %d\nshown_cash %d\nmoney_bar %.4f\n", g->dayPhase,
                  g_progress.cash, g->shownCash, g->moneyBar ? (double)g->moneyBar->shown : 0.0);
    out += line;
    for (int i = 0; i < g->animalCount; ++i) {
        const CAnimal* a = g->animals[i];
        if (!a) continue;
        std::snprintf(line, sizeof(line), "animal %s place %d request %d left %d\n", a->name, a->placeKind,
                      a->currentRequest, a->requestsLeft);
        out += line;
    }
    for (int i = 0; i < 2; ++i) {
        const CHero* h = g->heroes[i];
        if (!h) continue;
        // An empty item name prints as "-", so the line keeps its last field.
        std::snprintf(line, sizeof(line), "keeper %d node %d item %s\n", i, h->node, h->itemName[0] ? h->itemName : "-");
        out += line;
    }
    return out;
}

// Opening with "wb" empties an existing file before the report is built.
bool GameWriteStateReport(const char* path) {
    if (!path) return false;
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const std::string text = GameStateReport(g_game);
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first so the file is closed even after a short write; it also flushes buffered
    // text, so a late write error shows only here.
    return std::fclose(f) == 0 && ok;
}
