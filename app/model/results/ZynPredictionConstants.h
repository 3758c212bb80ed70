// Values shared by the prediction record, the prediction pass and the
// level-map driver.
#pragma once

// Point scalar of a level map that holds no predicted level. Tests against it
// are exact comparisons on the double scalars.
constexpr double kNoPredictedLevel = 9999.99;
