// The processor node lives with the network code; the project includes it here.
#pragma once

#include "processors/network/ZynAldrenNode.h"
