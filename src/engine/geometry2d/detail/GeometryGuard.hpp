// velkor: internal
#pragma once
#include <exception>

namespace vlk::detail
{
	/// Stands for the geometry library's own exceptions, so that their callers need none of its headers.
	class GeometryFailure : public std::exception
	{
	public:
		[[nodiscard]] const char* what() const noexcept override { return "geometry library failure"; }
	};

	/// Runs a call of the geometry library and tells whether it finished. Its overlay throws on degenerate input, and
	/// its integer rescaling throws on huge coordinates (1e300, say): such input gives no result instead.
	template <class Function>
	[[nodiscard]] bool TryGeometry(Function&& function)
	{
		try
		{
			function();
			return true;
		}
		catch (const GeometryFailure&)
		{
			return false;
		}
	}
}
