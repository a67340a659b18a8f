// CGame: the weather and sky objects of a level.  The rain and the tornado
// are made at load step 4 and stay still until a weather event starts
// them; the sun arc is made once per controller, the clouds once and
// reloaded from every level's map.
#include "game/fx/clouds.h"
#include "game/fx/rain.h"
#include "game/fx/tornado.h"
#include "game/level/game.h"
#include "game/level/level_balance.h"

void CGame::LoadWeatherAndSky() {
    delete tornado;
    tornado = new CTornado();
    tornado->Load(levelsBalancePath, graph);
    ReleaseRain();
    rain = new CRain();
    rain->Load(levelsBalancePath);
    rain->Start(90000, balance ? balance->rainIntensity : 0);
    if (!sunArc) sunArc = new SunArc(mapPath);
    if (!clouds) clouds = new CClouds();
    clouds->Load(mapPath, "sky");
}

void CGame::ReleaseRain() {
    delete rain;  // releases its sound and particles
    rain = nullptr;
}

void CGame::DeleteSky() {
    delete clouds;
    clouds = nullptr;
    delete sunArc;
    sunArc = nullptr;
}

void CGame::UpdateSky(int dtMs) {
    if (sunArc) sunArc->Update(dtMs);
    if (clouds) clouds->Update(dtMs);
}

void CGame::DrawSky() {
    if (sunArc) sunArc->Draw();
    if (clouds) clouds->Draw();
}

void CGame::StartSunrise() {
    if (sunArc) sunArc->Set("sunrise");
}

void CGame::RespawnClouds() {
    if (clouds) clouds->RespawnAll();
}

void CGame::UpdateWeatherObjects(int dtMs) {
    if (rain && rain->Update(dtMs)) RainEnded();
    if (tornado) tornado->Update(dtMs);
}

void CGame::DrawWeather() {
    if (rain) rain->Draw();
    if (tornado) tornado->Draw();
}

// The pause menu stands the weather's sounds still.
void CGame::PauseWeatherSounds(int pause) {
    const bool tornadoLevel = balance && balance->tornado;
    if (tornadoLevel) {
        if (tornado) pause ? tornado->PauseSounds() : tornado->ResumeSounds();
    } else if (rain) {
        pause ? rain->PauseSound() : rain->ResumeSound();
    }
}
