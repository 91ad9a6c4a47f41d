#include "platform/ui/dialog_units.h"

namespace platform::ui {

namespace {

// Multiplies and divides with rounding to the nearest, halves away from zero.
int MulDivRound(int value, int mul, int div)
{
    const long long product = static_cast<long long>(value) * mul;
    const long long half = div / 2;
    return static_cast<int>(product >= 0 ? (product + half) / div : (product - half) / div);
}

}  // namespace

int UnitsToPixelsX(int units, BaseUnits base)
{
    return MulDivRound(units, base.x, 4);
}
int UnitsToPixelsY(int units, BaseUnits base)
{
    return MulDivRound(units, base.y, 8);
}

Rect UnitsToPixels(const UnitRect& r, BaseUnits base)
{
    const int left = UnitsToPixelsX(r.x, base);
    const int top = UnitsToPixelsY(r.y, base);
    return {left, top, left + UnitsToPixelsX(r.cx, base), top + UnitsToPixelsY(r.cy, base)};
}

}  // namespace platform::ui
