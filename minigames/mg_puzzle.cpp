// The puzzle: the animal's picture of nine pieces has a gap; of three
// candidates below it one is the right piece, one another piece of the
// same animal and one a piece of another animal.  A picked piece flies
// into the gap; the right one ends the game, a wrong one waits for OK.
// At the end a glowing line wipes the picture away and the face shows
// the grade.
#include <cmath>
#include <cstdlib>

#include "engine/gr/draw_scaled.h"
#include "engine/gr/sprite.h"
#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "engine/ui/game_cursor.h"
#include "minigames/mini_game_window.h"

namespace {

enum { PUZZLE_PIECES = 9, SCAN_STEP = 9, FINAL_BLINK_MS = 300 };

const int kPuzzleAnimals[MG_PUZZLE_SPECIES] = {8, 33, 10, 11, 49, 54, 56};

// A piece index drawn as the nine-piece picture draws it; a shorter list
// draws among the pieces it has.
int DrawPiece(int count) { return RandomRange(0, count < PUZZLE_PIECES ? count : PUZZLE_PIECES); }

int SpriteW(const CSprite* s) { return s ? s->width : 0; }
int SpriteH(const CSprite* s) { return s ? s->height : 0; }

}  // namespace

void CMiniGameWindow::SetupPuzzle(int animalKind) {
    char ini[MG_PATH_SIZE];
    GamePath(ini, "/MiniGame/puzzle.ini");
    flightProgress = -1.0f;
    puzzleKind = animalKind;
    chosenCandidate = -1;
    hoveredCandidate = -1;
    MakeWidget(ini, "PUZZLE_OK", 0);
    CommonSetup(ini, "PUZZLE_OK", SETUP_FONT | SETUP_TITLE | SETUP_BACK, 0);

    CDynArray<PuzzlePiece>& pieces = GetPuzzlePieces(puzzleKind);
    for (PuzzlePiece& p : pieces) p.shown = 1;
    gapIndex = -1;
    for (int i = 0; i < 3; ++i) {
        candidates[i] = PuzzleCandidate{nullptr, puzzlePos[i].x, puzzlePos[i].y, 0, 0};
        candidateClass[i] = 0;
    }
    // Before the third episode the lists are empty: nothing to place.
    if (pieces.count > 0) {
        gapIndex = DrawPiece(pieces.count);
        pieces[gapIndex].shown = 0;
        auto give = [&](int c, CSprite* s, int cls) {
            candidates[c].sprite = s;
            candidates[c].w = SpriteW(s);
            candidates[c].h = SpriteH(s);
            candidateClass[c] = cls;
        };
        give(RandomRange(0, 3), pieces[gapIndex].sprite, PUZZLE_RIGHT);
        // A one-piece picture has no other piece: that place stays empty.
        CSprite* same = nullptr;
        if (pieces.count > 1) {
            int j;
            do j = DrawPiece(pieces.count);
            while (j == gapIndex);
            same = pieces[j].sprite;
        }
        int c;
        do c = RandomRange(0, 3);
        while (candidateClass[c] != 0);
        give(c, same, PUZZLE_SAME_ANIMAL);
        for (c = 0; c < 3 && candidateClass[c] != 0;) ++c;
        // Another animal with pieces of its own; the draw ends only when
        // one exists.
        bool any = false;
        for (int a = 0; a < MG_PUZZLE_SPECIES; ++a)
            any = any || (kPuzzleAnimals[a] != puzzleKind && puzzlePieces[a].count > 0);
        CSprite* other = nullptr;
        if (any) {
            int a;
            do a = RandomRange(0, MG_PUZZLE_SPECIES);
            while (kPuzzleAnimals[a] == puzzleKind || puzzlePieces[a].count == 0);
            other = puzzlePieces[a][DrawPiece(puzzlePieces[a].count)].sprite;
        }
        give(c, other, PUZZLE_OTHER_ANIMAL);
    }

    pictureBox = {800, 600, 0, 0};
    for (const PuzzlePiece& p : pieces) {
        if (p.x < pictureBox.x0) pictureBox.x0 = p.x;
        if (p.y < pictureBox.y0) pictureBox.y0 = p.y;
        if (p.x + SpriteW(p.sprite) > pictureBox.x1) pictureBox.x1 = p.x + SpriteW(p.sprite);
        if (p.y + SpriteH(p.sprite) > pictureBox.y1) pictureBox.y1 = p.y + SpriteH(p.sprite);
    }
    scan = -1;
    FinishSetup(ini, "PUZZLE_OK", gapIndex < 0);
}

void CMiniGameWindow::HoverPuzzle() {
    const int before = hoveredCandidate;
    hoveredCandidate = -1;
    for (int i = 0; i < 3; ++i) {
        const PuzzleCandidate& c = candidates[i];
        if (!c.sprite || !PointInRect(c.x - c.w / 2, c.y - c.h / 2, c.w, c.h, cursorX, cursorY)) continue;
        hoveredCandidate = i;
        break;
    }
    if (hoveredCandidate >= 0 && hoveredCandidate != before) sndPlay("mg_03_1_toggle", SND_TYPE_SOUND);
}

void CMiniGameWindow::PickPuzzle() {
    if (hoveredCandidate < 0 || hoveredCandidate > 2) return;
    // OK fades with the end countdown: no picks once the end is under way.
    UIWnd* ok = FindChild("PUZZLE_OK");
    if (ok ? ok->colour.a != 255 : endCountdown != -1) return;
    CDynArray<PuzzlePiece>& pieces = GetPuzzlePieces(puzzleKind);
    if (gapIndex < 0 || gapIndex >= pieces.count) return;
    EnableChild(this, "PUZZLE_OK", UI_STATE_NORMAL);
    flightProgress = 0.0f;
    chosenCandidate = hoveredCandidate;
    const PuzzleCandidate& c = candidates[chosenCandidate];
    flightStart = flightPos = sPointF{(float)c.x, (float)c.y};
    const PuzzlePiece& gap = pieces[gapIndex];
    flightEnd = sPointF{(float)(gap.x + SpriteW(gap.sprite) / 2), (float)(gap.y + SpriteH(gap.sprite) / 2)};
    const float dx = fabsf(flightEnd.x - flightStart.x) < 30.0f ? 200.0f : 100.0f;
    flightControl.x = flightStart.x >= flightEnd.x ? flightEnd.x + dx : flightEnd.x - dx;
    flightControl.y = flightEnd.y - 200.0f;
    sndPlay("mg_03_1_click", SND_TYPE_SOUND);
}

void CMiniGameWindow::UpdatePuzzle() {
    if (blink.duration == -1 && flightProgress != -1.0f) {
        const float p = flightProgress * 0.02f + 0.05f + flightProgress;
        flightProgress = p;
        if (p > 0.8f && p < 0.89f) sndPlay("mg_03_1_set", SND_TYPE_SOUND);
        if (p <= 1.0f) {
            QuadBezier(&flightPos, flightStart, flightControl, flightEnd, p);
        } else {
            flightProgress = -1.0f;
            flightPos = flightEnd;
            if (chosenCandidate >= 0 && candidateClass[chosenCandidate] == PUZZLE_RIGHT) {
                endCountdown = 255;
                if (g_cursor) g_cursor->SetKind(0);
            }
        }
    }
    float f = 0.0f;
    const int b = BlinkStep(&f);
    if (b == 0) {
        blinkColor.a = (uint8_t)(int)(255.0f * f);
    } else if (b == 2 && scan == -2) {
        endCountdown = -1;
        Finish();
    }
}

void CMiniGameWindow::PuzzleEndStarts() {
    scan = 0;
    if (UIWnd* ok = FindChild("PUZZLE_OK")) ok->state = UI_STATE_IGNORE;
    sndPlay("mg_03_1_scan", SND_TYPE_SOUND);
    if (chosenCandidate >= 0 && chosenCandidate < 3) result = candidateClass[chosenCandidate];
    blinkColor = mgGradeColor(result, 255);
}

// One step at a time, and once swept the line stays gone, so the blink
// that follows is the last and its end closes the game.
void CMiniGameWindow::PuzzleScanStep() {
    if (scan < 0) return;
    if (pictureBox.x0 + scan < pictureBox.x1) {
        scan += SCAN_STEP;
        return;
    }
    scan = -2;
    avatar.mood = result;
    if (burst) burst->Start(result);
    blinkColor.a = 0;
    blink = {Clock(), FINAL_BLINK_MS};
}

void CMiniGameWindow::DrawPuzzle() {
    const DrawFrame d = BeginDraw(sprBack, "PUZZLE_OK");
    const sMaterial m(4, 2, 1, 30);
    if (scan >= 0) DrawItem(d, avatar.sprMedium, avatar.x, avatar.y, m, d.colour, Clock());
    else if (scan == -2) DrawAvatar(d);

    if (scan != -2) {
        CSprite* target = grGetTarget();
        if (scan > 0) grSetClip(target, pictureBox.x0 + scan, pictureBox.y0, pictureBox.x1, pictureBox.y1);
        for (const PuzzlePiece& p : GetPuzzlePieces(puzzleKind))
            if (p.shown) DrawItem(d, p.sprite, p.x, p.y, m, d.colour, Clock());
        if (chosenCandidate >= 0 && chosenCandidate < 3) {
            const PuzzleCandidate& c = candidates[chosenCandidate];
            DrawItem(d, c.sprite, (int)flightPos.x - c.w / 2, (int)flightPos.y - c.h / 2, m, d.colour, Clock());
        }
        grSetClip(target, 0, 0, 800, 600);
        if (scan > 0)
            DrawSpriteScaledXY(sMaterial(1, 4, 1, 31), pictureBox.x0 + scan,
                               pictureBox.y0 + std::abs(pictureBox.y1 - pictureBox.y0) / 2, sprGlow, 1.5f, 1.1f,
                               blinkColor, Clock(), 0, 0, 0, 0);
    }

    for (int i = 0; i < 3; ++i) {
        const PuzzleCandidate& c = candidates[i];
        const int a = i == hoveredCandidate ? alpha : alpha > 100 ? alpha - 100 : 0;
        DrawItem(d, c.sprite, c.x - c.w / 2, c.y - c.h / 2, m, sColor(255, 255, 255, a), Clock());
    }
}
