#pragma once
// Included by the sources that call the geometry library's algorithms.
#include <boost/geometry/core/exception.hpp>
#include <boost/numeric/conversion/converter_policies.hpp>

namespace vlk::detail
{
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
		catch (const boost::geometry::exception&)
		{
			return false;
		}
		catch (const boost::numeric::bad_numeric_cast&)
		{
			return false;
		}
	}
}
