// velkor: internal
#pragma once

namespace vlk
{
	struct Bezier3;
	struct Ellipse;
}

namespace vlk::detail
{
	/// Whether the cubic curve's intersection points with the ellipse come back with a value, decided on the
	/// sextic's Bernstein form where its values stay clear of the solver's root test by more than their rounding,
	/// and by solving the sextic otherwise.
	[[nodiscard]] bool CubicMeetsEllipse(const Bezier3& curve, const Ellipse& ellipse);
}
