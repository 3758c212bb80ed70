// Progress callback of the prediction code: a percentage and a text; returns
// true to go on.
#pragma once

class QString;

using ZynPredictionProgressCallback = bool (*)(int* percentage, QString* text);
