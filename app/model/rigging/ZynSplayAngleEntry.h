// One allowed splay angle between a product and the neighbour it is measured against.
#pragma once

struct ZynSplayAngleEntry
{
    ZynSplayAngleEntry() = default;
    ZynSplayAngleEntry(double angleDegrees, int first, int second)
        : angle(angleDegrees)
        , value1(first)
        , value2(second)
    { }

    double angle = 0.0; // degrees, stored as the negative of the angle the user sees
    // Two values carried with each angle (1 and 1 in almost every table); no user reads them.
    int value1 = 1;
    int value2 = 1;
};
