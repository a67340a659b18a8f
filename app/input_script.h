// input_script.h - the input script, one event a line, MS in milliseconds
// since the start (virtual headless, real in a window):
//   at MS key VK | at MS keyup VK | at MS char TEXT | at MS move X Y |
//   at MS click X Y | at MS rclick X Y | at MS down X Y | at MS up X Y |
//   at MS quit
// down and up are the left button's press and release on their own (a
// held button, a drag); like click they point first.
// '#' starts a comment on every line.  The TEXT of char runs to the end of
// the line or to the comment (one blank after "char" is dropped, and the
// blanks before a comment), so blanks inside and at the end can be typed.
// VK is a number (decimal or 0x hex, 1 to 255) or a single letter, which
// stands for its capital's code; X and Y are signed 16-bit.
#pragma once

#include <string>

// Schedules the script's events on the platform's clock.  False at the first
// bad line, with "NAME:LINE: what is wrong" in *error (events of the lines
// before it stay scheduled).
bool appScheduleInputScript(const std::string& text, const std::string& name, std::string* error);
