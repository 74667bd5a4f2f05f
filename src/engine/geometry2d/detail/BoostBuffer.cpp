// The geometry library's buffers, simplification and densification, instantiated here once for the engine's models.
#include <boost/geometry/algorithms/buffer.hpp>
#include <boost/geometry/algorithms/densify.hpp>
#include <boost/geometry/algorithms/simplify.hpp>
#include <boost/geometry/core/exception.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/strategies/buffer.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/numeric/conversion/converter_policies.hpp>
#include "engine/geometry2d/detail/BoostGeometry.hpp"
#include "engine/geometry2d/detail/BoostModels.hpp"

namespace vlk::detail
{
	namespace
	{
		namespace bg = boost::geometry;
		namespace bs = boost::geometry::strategy::buffer;

		using GeometryLine = bg::model::linestring<Vec2, Array>;

		/// The line model over the points, without copying them.
		[[nodiscard]] GeometryLine ToLine(Array<Vec2>&& points) noexcept
		{
			GeometryLine line;
			static_cast<Array<Vec2>&>(line) = std::move(points);
			return line;
		}

		template <class Geometry, class Join, class End, class PointStrategy>
		[[nodiscard]] GeometryMultiPolygon Buffer(const Geometry& geometry, const double distance, const Join& join,
			const End& end, const PointStrategy& point)
		{
			GeometryMultiPolygon pieces;

			try
			{
				bg::buffer(geometry, pieces, bs::distance_symmetric<double>{ distance }, bs::side_straight{}, join, end,
					point);
			}
			catch (const bg::exception&)
			{
				throw GeometryFailure{};
			}
			catch (const boost::numeric::bad_numeric_cast&)
			{
				throw GeometryFailure{};
			}

			return pieces;
		}
	}

	GeometryMultiPolygon BufferLineMitered(Array<Vec2>&& line, const double distance)
	{
		return Buffer(ToLine(std::move(line)), distance, bs::join_miter{ 5.0 }, bs::end_flat{}, bs::point_square{});
	}

	GeometryMultiPolygon BufferLineRounded(Array<Vec2>&& line, const double distance, const uint32 joinPoints,
		const uint32 endPoints, const uint32 pointPoints)
	{
		const GeometryLine geometry = ToLine(std::move(line));
		const bs::join_round join{ joinPoints };
		const bs::point_circle point{ pointPoints };

		if (endPoints != 0)
		{
			return Buffer(geometry, distance, join, bs::end_round{ endPoints }, point);
		}

		return Buffer(geometry, distance, join, bs::end_flat{}, point);
	}

	GeometryMultiPolygon BufferAreaRounded(const GeometryPolygon& polygon, const double distance)
	{
		return Buffer(polygon, distance, bs::join_round_by_divide{ 4 }, bs::end_round{ 4 }, bs::point_circle{ 3 });
	}

	GeometryMultiPolygon BufferAreaMitered(const GeometryPolygon& polygon, const double distance, const double miterLimit)
	{
		return Buffer(polygon, distance, bs::join_miter{ miterLimit }, bs::end_round{ 4 }, bs::point_circle{ 3 });
	}

	Array<Vec2> SimplifyLine(const Vec2* points, const size_t count, const double maxDistance)
	{
		const GeometryLine line(points, (points + count));
		GeometryLine out;
		bg::simplify(line, out, maxDistance);
		return Array<Vec2>(out.begin(), out.end());
	}

	Array<Vec2> DensifyLine(Array<Vec2>&& line, const double maxDistance, const size_t capacity)
	{
		const GeometryLine geometry = ToLine(std::move(line));
		GeometryLine out;
		out.reserve(capacity);
		bg::densify(geometry, out, maxDistance);
		return std::move(static_cast<Array<Vec2>&>(out));
	}

	void ThrowInvalidInput()
	{
		BOOST_THROW_EXCEPTION(bg::invalid_input_exception());
	}
}
