// Conversion of number texts (real or complex, in the usual mathematical
// notation) into their real and imaginary parts, as found in the headers of
// directivity data files. The conversion does not depend on the process locale.
#pragma once

#include <cstdint>

namespace ZynCore {

struct ZynNumberPair
{
    double re;
    double im;
};

// Reads `length` characters of `text`: a real number r gives (r, 0), an
// imaginary number y (with unit i or j) gives (0, y), a sum of one real and one
// imaginary term, each after the first with its own sign, gives both. Commas
// are digit-group separators; Inf and NaN are recognised in any case. Any other
// text gives (NaN, 0).
ZynNumberPair ParseNumberPair(const char* text, int32_t length);

} // namespace ZynCore
