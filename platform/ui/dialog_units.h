#pragma once
// Dialog units: a horizontal unit is a quarter of the dialog font's average character width, a vertical unit
// an eighth of its character height.

#include "platform/ui/geometry.h"

namespace platform::ui {

struct BaseUnits
{
    int x = 6;   // average character width in pixels
    int y = 13;  // character height in pixels
};

int UnitsToPixelsX(int units, BaseUnits base);
int UnitsToPixelsY(int units, BaseUnits base);
// The template rectangle as client pixels.
Rect UnitsToPixels(const UnitRect& rect, BaseUnits base);

}  // namespace platform::ui
