// Keyframe evaluation of the comics: the ease between two keys, the cubic
// solver it remaps time with, and the small 3x3 matrix and 2D vector
// helpers the object transforms use.  The per-track search and evaluation
// are members of C_AnimationObject (anim_file.h).
//
// Points are row vectors: (x, y) maps to (x*m00 + y*m10 + m20, ...), so the
// translation lives in row 2 and a product a*b applies a first.
#pragma once

#include <cstdint>

#include "frontend/anim_file.h"

// The cubic Hermite ease of one filter from a to b at the time fraction s.
float HermiteEase(const C_FilterDesc& filter, float a, float b, float s);

// Roots of u^3 + a u^2 + b u + c = 0 in double precision: 3 (three real
// roots), 2 (roots[0] and roots[1] real), 1 (only roots[0]), -1 for no
// array.  For one real root roots[2] holds the imaginary part of the pair.
int SolveCubic(double roots[3], double a, double b, double c);

void Matrix3fIdentity(Matrix3f* m);
void Matrix3fRotation(Matrix3f* m, float angle);
void Matrix3fTranslation(Matrix3f* m, float x, float y);
void Matrix3fScaling(Matrix3f* m, float sx, float sy);
// out = a * b; out may be a or b.
Matrix3f* Matrix3fMultiply(const Matrix3f* a, Matrix3f* out, const Matrix3f* b);

enum { ANIM_OK = 0, ANIM_EINVAL = 22 };
// out = point * m divided by w; ANIM_EINVAL (out untouched) for a null
// pointer or |w| < 1e-5.
int Matrix3fTransformPoint(sPointF* out, const sPointF* point, const Matrix3f* m);

float Vec2Length(float x, float y);
// [0, 2pi), growing from +x towards +y; 0 for a vector shorter than 1e-5.
float Vec2Angle(float x, float y);
// out = v / s, with 1/s taken as 0.0001 when s is 0.
void Vec2DivScalar(const sPointF* v, sPointF* out, float s);
// Every power of two, and 0.
bool IsPowerOfTwo(int32_t v);
