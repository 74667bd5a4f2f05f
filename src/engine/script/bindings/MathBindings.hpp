// velkor: internal
#pragma once

namespace vlk::detail
{
	/// The bodies that Math functions and easing curves share: x, and x * x.
	[[nodiscard]] double IdentityBody(double x) noexcept;
	[[nodiscard]] double SquareBody(double x) noexcept;
}
