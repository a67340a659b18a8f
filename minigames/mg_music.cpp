// The music: a piano with one key lit as the target.  Playing the target
// sounds its note and lights another key; any other key sounds dull.  Each
// key plays once.  Two right keys are medium, three good and the end; the
// fifth press ends the game whatever the grade.
#include <cstdio>

#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "engine/util/str.h"
#include "minigames/mini_game_sprite.h"
#include "minigames/mini_game_window.h"

// Runs the piano game from the key list to the grade. SetupMusic builds musicKeys and lights a
// target; HoverMusic turns the cursor into hoveredKey, which PlayMusic uses up on a press.
// PlayMusic moves the pressed picture into pressHistory and counts right keys, and UpdateMusic
// starts the end countdown from these two tallies. The looks hold the sprites they loaded, so each
// picture must have one holder at a time: a key or the history.
enum { MUSIC_GOOD_KEYS = 3, MUSIC_MEDIUM_KEYS = 2, MUSIC_PRESSES = 5, MUSIC_BLINK_MS = 300 };

namespace {

// "x y picture" of the key; a broken value gives a look without a picture.
PianoKey ReadLook(const char* ini, const char* prefix, int n) {
    // The number is padded to two digits: prefix "btn_a" with n = 3 asks for "btn_a03".
    char key[32];
    std::snprintf(key, sizeof(key), "%s%02d", prefix, n);
    PianoKey look = {};
    char name[MG_NAME_SIZE] = {};
    const char* v = iniGetString(ini, "piano", key, "");
    // "%255s" can write 255 characters and a terminator, so MG_NAME_SIZE must be at least 256.
    if (v && std::sscanf(v, "%d %d %255s", &look.x, &look.y, name) != 3) name[0] = 0;
    look.sprite = mgLoadSprite(name);
    if (look.sprite) {
        look.w = look.sprite->width;
        look.h = look.sprite->height;
    }
    return look;
}

// Resets the whole look, so neither the pointer nor the old rectangle outlives the picture.
void ReleaseLook(PianoKey* look) {
    mgReleaseSprite(&look->sprite);
    *look = PianoKey{};
}

}  // namespace

void CMiniGameWindow::ClearMusic() {
    // Keys already played have blank pressed looks, so this loop and the history loop below don't
    // release the same picture twice.
    for (MusicKey& k : musicKeys) {
        ReleaseLook(&k.active);
        ReleaseLook(&k.pressed);
        ReleaseLook(&k.target);
    }
    musicKeys.Free();
    for (PianoKey& p : pressHistory) ReleaseLook(&p);
    pressHistory.Free();
}

void CMiniGameWindow::SetupMusic(int) {
    MakeWidget(pathMusic, "MUSIC_OK", 0);
    rightCount = 0;
    ClearMusic();
    mgReadPair(pathMusic, "piano", "pos", &pianoPos.x, &pianoPos.y);
    // Keys are numbered from 00 without gaps: the first missing btn_a entry ends the piano, even
    // if later numbers exist.
    for (int n = 0;; ++n) {
        char key[32];
        std::snprintf(key, sizeof(key), "btn_a%02d", n);
        const char* a = iniGetString(pathMusic, "piano", key, "");
        if (!a || !*a) break;
        MusicKey k = {};
        k.state = MUSIC_KEY_NORMAL;
        k.active = ReadLook(pathMusic, "btn_a", n);
        k.pressed = ReadLook(pathMusic, "btn_p", n);
        k.target = ReadLook(pathMusic, "btn_i", n);
        std::snprintf(key, sizeof(key), "btn_snd%02d", n);
        strCopyN(k.sound, iniGetString(pathMusic, "piano", key, ""), sizeof(k.sound));
        // A key that couldn't be stored has no other holder for its three pictures, so they go
        // here and the piano keeps the keys read so far.
        if (!musicKeys.PushBack(k)) {
            ReleaseLook(&k.active);
            ReleaseLook(&k.pressed);
            ReleaseLook(&k.target);
            break;
        }
    }
    strCopyN(soundIgnore, iniGetString(pathMusic, "piano", "btn_snd_ignore", ""), sizeof(soundIgnore));
    // A piano without keys has no key to light.
    if (musicKeys.count > 0) musicKeys[RandomRange(0, musicKeys.count)].state = MUSIC_KEY_TARGET;
    hoveredKey = -1;
    CommonSetup(pathMusic, "MUSIC_OK", SETUP_CURSOR_POS | SETUP_FONT | SETUP_TITLE | SETUP_BACK, 0);
    FinishSetup(pathMusic, "MUSIC_OK", musicKeys.count == 0);
}

void CMiniGameWindow::ChooseMusicTarget() {
    int n = 0;
    for (const MusicKey& k : musicKeys) n += k.state == MUSIC_KEY_NORMAL ? 1 : 0;
    // With no unplayed, unlit key left, no new target is lit.
    if (n == 0) return;
    int r = RandomRange(0, n);
    for (MusicKey& k : musicKeys) {
        // Skips r normal keys and lights the next. With states normal, played, normal, normal and
        // r = 1, key 0 uses up the one skip, key 1 leaves r alone because the state is tested
        // first, and key 2 is lit.
        if (k.state != MUSIC_KEY_NORMAL || r-- > 0) continue;
        k.state = MUSIC_KEY_TARGET;
        return;
    }
}

void CMiniGameWindow::HoverMusic() {
    hoveredKey = -1;
    for (int i = 0; i < musicKeys.count; ++i) {
        const MusicKey& k = musicKeys[i];
        if (k.state == MUSIC_KEY_PLAYED) continue;
        // The hit area is the pressed look's rectangle, although DrawMusic shows the active look
        // on hover. Where keys overlap, the lower index wins.
        if (PointInRect(k.pressed.x, k.pressed.y, k.pressed.w, k.pressed.h, cursorX, cursorY)) {
            hoveredKey = i;
            return;
        }
    }
}

void CMiniGameWindow::PlayMusic() {
    // A blink duration of -1 means no blink is running; presses during a grade blink are ignored.
    if (hoveredKey < 0 || hoveredKey >= musicKeys.count || blink.duration != -1) return;
    MusicKey& k = musicKeys[hoveredKey];
    hoveredKey = -1;
    // The history takes over the pressed look's picture.
    if (!pressHistory.PushBack(k.pressed)) mgReleaseSprite(&k.pressed.sprite);
    // Leaves the history as the picture's one holder; otherwise ClearMusic would release it twice.
    k.pressed = PianoKey{};
    EnableChild(this, "MUSIC_OK", 1);
    if (k.state == MUSIC_KEY_TARGET) {
        k.state = MUSIC_KEY_PLAYED;
        sndPlay(k.sound, SND_TYPE_SOUND);
        ++rightCount;
        // The third right key lights nothing more, while a wrong key leaves the present target
        // lit.
        if (rightCount < MUSIC_GOOD_KEYS) ChooseMusicTarget();
        // The first right key doesn't blink; the second and third each start a blink.
        if (rightCount >= MUSIC_MEDIUM_KEYS) blink = {Clock(), MUSIC_BLINK_MS};
    } else {
        sndPlay(soundIgnore, SND_TYPE_SOUND);
        k.state = MUSIC_KEY_PLAYED;
    }
    ReleaseLook(&k.active);
    // Cleared only after sndPlay has been given the name.
    k.sound[0] = 0;
}

void CMiniGameWindow::UpdateMusic() {
    StepGradeBlink();
    // A running countdown is left alone, or each update would set it back to 255.
    if (endCountdown != -1) return;
    // Three right keys are not enough by themselves: result must have reached MG_GOOD too. Two
    // right and three wrong presses end the game through the history count.
    if ((rightCount >= MUSIC_GOOD_KEYS && result == MG_GOOD) || pressHistory.count >= MUSIC_PRESSES)
        endCountdown = 255;
}

void CMiniGameWindow::DrawMusic() {
    const DrawFrame d = BeginDraw(sprBack, "MUSIC_OK");
    DrawAvatar(d);
    const sMaterial m(4, 2, 1, 30);
    DrawItem(d, sprPiano, pianoPos.x, pianoPos.y, m, sColor(0xFFFFFFFFu), Clock());
    for (const MusicKey& k : musicKeys)
        if (k.state == MUSIC_KEY_TARGET) DrawItem(d, k.target.sprite, k.target.x, k.target.y, m, d.colour, Clock());
    if (hoveredKey >= 0 && hoveredKey < musicKeys.count) {
        const PianoKey& a = musicKeys[hoveredKey].active;
        DrawItem(d, a.sprite, a.x, a.y, sMaterial(1, 4, 1, 31), sColor(0xFFFFFFFFu), Clock());
    }
    for (const PianoKey& p : pressHistory) DrawItem(d, p.sprite, p.x, p.y, m, d.colour, Clock());
}
