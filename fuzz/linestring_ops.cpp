// replay-area: geometry2d
// Line strings from bytes through the operations that hand them to the geometry library: the four buffers, the
// polygon and corner buffers over the same points as a ring, simplification and densification, and the
// resampling that computes its size first. Byte 0 picks the options; then a distance, a maximum distance and the
// points, all as 16-bit steps (multiples of 1/16) or, when the options say so, as raw doubles, so that NaN,
// infinities and huge values come through too. Nothing may throw but the documented length error, and every
// buffer ring must come back open and without repeated neighbours.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include "FuzzTarget.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Spline2D.hpp"
#include "engine/geometry2d/detail/Buffer.hpp"

namespace
{
	using namespace vlk;

	/// At most this many points: the library's buffers grow fast with the input, and the fuzzer wants many runs.
	constexpr size_t MaxPoints = 48;

	[[nodiscard]] double ReadDouble(const std::uint8_t*& data, size_t& size)
	{
		double value = 0;

		if (size >= sizeof(double))
		{
			std::memcpy(&value, data, sizeof(double));
			data += sizeof(double);
			size -= sizeof(double);
		}

		return value;
	}

	[[nodiscard]] std::int16_t ReadStep(const std::uint8_t*& data, size_t& size)
	{
		std::int16_t value = 0;

		if (size >= sizeof(value))
		{
			std::memcpy(&value, data, sizeof(value));
			data += sizeof(value);
			size -= sizeof(value);
		}

		return value;
	}

	void CheckRings(const detail::PolygonRings& rings)
	{
		for (const Array<Vec2>* ring : { &rings.outer })
		{
			VELKOR_FUZZ_CHECK(std::adjacent_find(ring->begin(), ring->end()) == ring->end());
			VELKOR_FUZZ_CHECK((ring->size() < 3) || (ring->front() != ring->back()));
		}

		for (const Array<Vec2>& hole : rings.holes)
		{
			VELKOR_FUZZ_CHECK(std::adjacent_find(hole.begin(), hole.end()) == hole.end());
			VELKOR_FUZZ_CHECK((hole.size() < 3) || (hole.front() != hole.back()));
		}
	}
}

VELKOR_FUZZ_TARGET(linestring_ops)
{
	if (size < 1)
	{
		return;
	}

	const std::uint8_t options = data[0];
	++data;
	--size;
	const bool rawPoints = (options & 0x80);
	const int32 quality = (options & 0x3F);
	// Raw distances reach the non-finite and overflow guards. Boost 1.74's overlay overflows its integers when a
	// distance dwarfs a thin shape, so the stepped inputs keep the distance on the scale of the points.
	const double distance = (rawPoints ? ReadDouble(data, size) : (ReadStep(data, size) / 16.0));
	const double maxDistance = (rawPoints ? ReadDouble(data, size) : (ReadStep(data, size) / 16.0));
	LineString points;

	while ((points.size() < MaxPoints) && (size >= (rawPoints ? 16u : 4u)))
	{
		if (rawPoints)
		{
			const double x = ReadDouble(data, size);
			points.push_back({ x, ReadDouble(data, size) });
		}
		else
		{
			const std::int16_t x = ReadStep(data, size);
			points.push_back({ (x / 16.0), (ReadStep(data, size) / 16.0) });
		}
	}

	for (const bool closed : { false, true })
	{
		for (const bool round : { false, true })
		{
			CheckRings(detail::BufferLineString(points, distance, quality, closed, round));
		}

		(void)points.simplified(maxDistance, closed);
		(void)points.extractLineString(distance, maxDistance, closed);

		try
		{
			(void)points.catmullRom(closed, quality);
		}
		catch (const std::length_error&)
		{}
	}

	for (const bool round : { false, true })
	{
		// Distance 0 hands the rings back as they came.
		const detail::PolygonRings polygon = detail::BufferPolygon(points, {}, distance, round);

		if (distance != 0.0)
		{
			CheckRings(polygon);
		}

		CheckRings(detail::BufferCorners(points.data(), std::min<size_t>(points.size(), 4), distance, round));
	}

	(void)detail::SimplifyPolygon(points, {}, maxDistance);

	// Densify only with a positive distance; too many points must be refused, not allocated.
	if (maxDistance > 0)
	{
		try
		{
			(void)points.densified(maxDistance, CloseRing::Yes);
		}
		catch (const std::length_error&)
		{}
	}

	try
	{
		(void)Spline2D{ points, CloseRing::Yes }.asLineString(quality);
	}
	catch (const std::length_error&)
	{}
}
