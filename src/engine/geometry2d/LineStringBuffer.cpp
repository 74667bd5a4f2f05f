/*
 * Builds the area round a line string or a spline as a Polygon. The four LineString methods call
 * detail::BufferLineString with different closed and round flags, and ToPolygon wraps the rings
 * that come back. The spline is sampled into a line string first and then takes the round path.
 */
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Spline2D.hpp"
#include "engine/geometry2d/detail/Buffer.hpp"

namespace vlk
{
	namespace
	{
		// An empty outline gives an empty polygon, whatever the holes hold. The holes are moved
		// out, so the rings are used up afterwards.
		[[nodiscard]] Polygon ToPolygon(detail::PolygonRings&& rings)
		{
			if (rings.outer.isEmpty())
			{
				return {};
			}

			return Polygon{ rings.outer, std::move(rings.holes) };
		}
	}

	Polygon LineString::calculateBuffer(const double distance, const int32 quality) const
	{
		return ToPolygon(detail::BufferLineString(*this, distance, quality, false, false));
	}

	Polygon LineString::calculateBufferClosed(const double distance, const int32 quality) const
	{
		return ToPolygon(detail::BufferLineString(*this, distance, quality, true, false));
	}

	Polygon LineString::calculateRoundBuffer(const double distance, const int32 quality) const
	{
		return ToPolygon(detail::BufferLineString(*this, distance, quality, false, true));
	}

	Polygon LineString::calculateRoundBufferClosed(const double distance, const int32 quality) const
	{
		return ToPolygon(detail::BufferLineString(*this, distance, quality, true, true));
	}

	Polygon Spline2D::calculateRoundBuffer(const double distance, const int32 quality, const int32 bufferQuality) const
	{
		// quality sets the sampling of the curve, bufferQuality the buffer round the samples.
		LineString points = asLineString(quality);

		if (points.isEmpty())
		{
			return {};
		}

		if (m_ring)
		{
			// The ring's line string ends on its first point; the closed buffer joins round it instead.
			points.pop_front();
			// Samples A B C A go in as A B C, and the closing side C to A comes from the closed
			// buffer.
			return points.calculateRoundBufferClosed(distance, bufferQuality);
		}

		return points.calculateRoundBuffer(distance, bufferQuality);
	}
}
