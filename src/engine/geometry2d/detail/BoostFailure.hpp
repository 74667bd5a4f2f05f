// velkor: internal
#pragma once
// For BoostGeometry.cpp and BoostBuffer.cpp only.
#include <boost/geometry/core/exception.hpp>
#include <boost/numeric/conversion/converter_policies.hpp>
#include "engine/geometry2d/detail/GeometryGuard.hpp"

namespace vlk::detail
{
	/// Runs a call of the library; its own exceptions become GeometryFailure, every other one passes as it is.
	template <class Function>
	decltype(auto) Translated(Function&& function)
	{
		try
		{
			return function();
		}
		catch (const boost::geometry::exception&)
		{
			throw GeometryFailure{};
		}
		catch (const boost::numeric::bad_numeric_cast&)
		{
			throw GeometryFailure{};
		}
	}
}
