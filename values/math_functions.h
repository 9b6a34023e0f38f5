// SQR, SIN, COS, TAN, ATN, LOG and EXP. Each has a SINGLE form (for INTEGER, LONG and SINGLE
// arguments) and a DOUBLE form (for a DOUBLE argument), as the classic language types them.
// The value is computed in extended precision and rounded once to the result type (the
// SINGLE forms take a shorter road where it is proven to give the same SINGLE).
//
// Errors: SQR of a negative number and LOG of zero or a negative number raise 5 (Illegal
// function call); a result beyond the type's range (EXP(89) as a SINGLE) raises 6
// (Overflow). After an error, and while one is pending, the result is 0.
#pragma once

namespace values {

float sqr_single(float x);
double sqr_double(double x);
float sin_single(float x);
double sin_double(double x);
float cos_single(float x);
double cos_double(double x);
float tan_single(float x);
double tan_double(double x);
float atn_single(float x);
double atn_double(double x);
float log_single(float x);
double log_double(double x);
float exp_single(float x);
double exp_double(double x);

}  // namespace values
