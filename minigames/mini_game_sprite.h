// Picture, sound and value loading shared by the care games.
#pragma once

struct CSprite;
struct CSound;

// LoadSprite with a log line when a named picture is missing; null for an
// empty name.  Such a picture is never drawn.
CSprite* mgLoadSprite(const char* name);
// Releases the picture (null is fine) and clears the handle.
void mgReleaseSprite(CSprite** sprite);
// sndFindOrCreate of a plain sound.
CSound* mgFindSound(const char* name);
// Releases a handle mgFindSound gave, unless it is the library's shared
// copy (a sound played once at a time belongs to the library).
void mgReleaseSound(CSound** sound);
// "%d %d" of the key into the pair; an empty or broken value keeps it.
void mgReadPair(const char* ini, const char* section, const char* key, int* px, int* py);
