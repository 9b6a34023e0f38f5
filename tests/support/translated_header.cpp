// The target that precompiles program/translated.h for the routines basc writes for the tests.
#include "program/translated.h"
