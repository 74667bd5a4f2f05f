// velkor: internal
#pragma once
// The engine's points, rings and polygons as the geometry library's models. Only the few sources that instantiate the
// library's algorithms include this (BoostGeometry.cpp, BoostBuffer.cpp, and the reference test and benchmarks).
#include <boost/geometry/core/closure.hpp>
#include <boost/geometry/core/cs.hpp>
#include <boost/geometry/core/exterior_ring.hpp>
#include <boost/geometry/core/interior_rings.hpp>
#include <boost/geometry/core/point_order.hpp>
#include <boost/geometry/core/ring_type.hpp>
#include <boost/geometry/core/tags.hpp>
#include <boost/geometry/geometries/register/point.hpp>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/detail/GeometryPolygon.hpp"

BOOST_GEOMETRY_REGISTER_POINT_2D(vlk::Vec2, double, boost::geometry::cs::cartesian, x, y)

namespace boost::geometry::traits
{
	// A ring is an open Array of points, counter-clockwise for the library (clockwise on screen): the same traits as
	// model::ring<Vec2, false, false, Array>, so every algorithm behaves as it does on that model.
	template <>
	struct tag<vlk::Array<vlk::Vec2>>
	{
		using type = ring_tag;
	};

	template <>
	struct point_order<vlk::Array<vlk::Vec2>>
	{
		static const order_selector value = counterclockwise;
	};

	template <>
	struct closure<vlk::Array<vlk::Vec2>>
	{
		static const closure_selector value = open;
	};

	template <>
	struct tag<vlk::detail::GeometryPolygon>
	{
		using type = polygon_tag;
	};

	template <>
	struct ring_const_type<vlk::detail::GeometryPolygon>
	{
		using type = const vlk::Array<vlk::Vec2>&;
	};

	template <>
	struct ring_mutable_type<vlk::detail::GeometryPolygon>
	{
		using type = vlk::Array<vlk::Vec2>&;
	};

	template <>
	struct interior_const_type<vlk::detail::GeometryPolygon>
	{
		using type = const vlk::Array<vlk::Array<vlk::Vec2>>&;
	};

	template <>
	struct interior_mutable_type<vlk::detail::GeometryPolygon>
	{
		using type = vlk::Array<vlk::Array<vlk::Vec2>>&;
	};

	template <>
	struct exterior_ring<vlk::detail::GeometryPolygon>
	{
		static vlk::Array<vlk::Vec2>& get(vlk::detail::GeometryPolygon& p) noexcept { return p.outer(); }

		static const vlk::Array<vlk::Vec2>& get(const vlk::detail::GeometryPolygon& p) noexcept { return p.outer(); }
	};

	template <>
	struct interior_rings<vlk::detail::GeometryPolygon>
	{
		static vlk::Array<vlk::Array<vlk::Vec2>>& get(vlk::detail::GeometryPolygon& p) noexcept { return p.inners(); }

		static const vlk::Array<vlk::Array<vlk::Vec2>>& get(const vlk::detail::GeometryPolygon& p) noexcept
		{
			return p.inners();
		}
	};

	template <>
	struct tag<vlk::detail::GeometryMultiPolygon>
	{
		using type = multi_polygon_tag;
	};
}
