// Helpers screens use on their named children.
#pragma once

#include "engine/gr/material.h"
#include "engine/ui/uiwnd.h"

// Draws the named child as it draws itself (left cap, middle, right cap),
// scaled about (x, y); the frame is the parent's clock.  Nothing without
// such a child.
void DrawChildScaled(UIWnd* parent, const char* childName, int x, int y, sMaterial material, sColor colour,
                     float scaleX, float scaleY);
// Clears the child's hidden flag and sets its state; 1 when the child exists.
int EnableChild(UIWnd* parent, const char* childName, int state);
// Sets the child's hidden flag and its state; 1 when the child exists.
int DisableChild(UIWnd* parent, const char* childName, int state);
// 1 when the child exists and its hidden flag is clear.
int IsChildEnabled(UIWnd* parent, const char* childName);
// The loading bar of a loading screen: the child "progress" takes f (at
// most 1.0); once it is full "press_any_key" shows and "loading" hides.
// Nothing without a "progress" child.
void SetLoadingProgress(UIWnd* wnd, float f);
