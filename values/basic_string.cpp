// The start-up strings; the string store creates them.
#include "values/basic_string.h"

namespace values {

BasicString* blank_string = nullptr;
BasicString* space_string = nullptr;

}  // namespace values
