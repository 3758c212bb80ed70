// The environment of a project in the units the atmospheric correction of a
// processor output reads.
#pragma once

#include "processors/model/ZynProcessorEnvironment.h"

class ZynProject;

// Temperature in degrees Celsius and pressure in millibars, whatever units the
// project shows; a project without settings gives the defaults.
ZynProcessorEnvironment environmentOf(const ZynProject& project);
