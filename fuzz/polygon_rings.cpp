// replay-area: geometry2d
// Rings from bytes into the polygon constructors, addHole and the three repair functions. Input: a ring count byte,
// then per ring a point count byte, a flag byte (its low 3 bits pick a poison value for one point: NaN, +inf, -inf,
// 1e300, -0.0 or a repeat of the point before) and int16 coordinates in sixteenths.
#include <cstring>
#include <limits>
#include "FuzzTarget.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonRepair.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"

namespace
{
	using vlk::Array;
	using vlk::Vec2;

	// Past the end each byte reads as 0 and the position stays put, so a truncated input still
	// fills the ring it has begun. The bytes are borrowed, not copied.
	class ByteReader
	{
	public:
		ByteReader(const std::uint8_t* data, const std::size_t size)
			: m_data{ data },
			  m_size{ size }
		{}

		[[nodiscard]] bool empty() const noexcept { return (m_pos >= m_size); }

		[[nodiscard]] std::uint8_t byte() noexcept { return (empty() ? 0 : m_data[m_pos++]); }

		// Low byte first, then signed: 18 00 (hex) gives 24 / 16 = 1.5 and F0 FF gives -16 / 16 =
		// -1. The two reads are separate statements because their order matters.
		[[nodiscard]] double coordinate() noexcept
		{
			const auto low = byte();
			const auto high = byte();
			return (static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8))) / 16.0);
		}

	private:
		const std::uint8_t* m_data;

		std::size_t m_size;

		std::size_t m_pos = 0;
	};

	// Gives up to 8 rings of 0 to 64 points, fewer when the bytes run out. An input of 0 or 1
	// bytes gives none, as nothing is left after the ring count.
	Array<Array<Vec2>> ReadRings(const std::uint8_t* data, const std::size_t size)
	{
		ByteReader in{ data, size };
		Array<Array<Vec2>> rings;
		const size_t ringCount = (1 + (in.byte() % 8));

		for (size_t r = 0; (r < ringCount) && (not in.empty()); ++r)
		{
			const size_t count = (in.byte() % 65);
			const std::uint8_t flag = in.byte();
			Array<Vec2> ring(count);

			for (Vec2& p : ring)
			{
				p.x = in.coordinate();
				p.y = in.coordinate();
			}

			if (count > 0)
			{
				// Bit 7 of the flag counts here and also picks the axis below. Flag 8A (hex) with
				// 10 points: the low bits 2 pick +inf, 17 % 10 picks point 7, and bit 7 puts it in
				// y.
				const size_t k = ((flag >> 3) % count);
				const double poison[6] = { std::numeric_limits<double>::quiet_NaN(),
					std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 1e300, -0.0 };

				switch (flag & 7)
				{
				case 1:
				case 2:
				case 3:
				case 4:
				case 5:
					((flag & 0x80) ? ring[k].y : ring[k].x) = poison[(flag & 7) - 1];
					break;
				case 6:
					// Adding count first keeps the unsigned index from wrapping below zero. For k
					// = 0 the point before is the last one, so the ring arrives explicitly closed.
					ring[k] = ring[(k + count - 1) % count];
					break;
				default:
					break;
				}
			}

			rings.push_back(std::move(ring));
		}

		return rings;
	}

	void CheckIndices(const vlk::Polygon& p)
	{
		const size_t n = p.vertices().size();

		for (const vlk::TriangleIndex& t : p.indices())
		{
			VELKOR_FUZZ_CHECK((t.i0 < n) && (t.i1 < n) && (t.i2 < n));
		}
	}

	// Runs the validator again over the rings the polygon holds, not over the input, so changes
	// made while building it are covered too.
	void CheckValid(const vlk::Polygon& p)
	{
		CheckIndices(p);
		VELKOR_FUZZ_CHECK(vlk::detail::ValidatePolygonRings(p.outer().data(), p.outer().size(), p.holes()) ==
			vlk::PolygonValidationResult::Valid);
	}
}

VELKOR_FUZZ_TARGET(polygon_rings)
{
	using namespace vlk;
	const Array<Array<Vec2>> rings = ReadRings(data, size);

	if (rings.isEmpty())
	{
		return;
	}

	const Array<Vec2>& outer = rings.front();
	const Array<Array<Vec2>> holes(rings.begin() + 1, rings.end());

	const Polygon checked{ outer, holes };
	if (checked)
	{
		CheckValid(checked);
	}

	// With validation skipped the rings may cross or hold NaN, so only the index range is checked,
	// and emptiness must follow from the outer point count alone.
	const Polygon unchecked{ outer.data(), outer.size(), holes, SkipValidation::Yes };
	CheckIndices(unchecked);
	VELKOR_FUZZ_CHECK(unchecked.isEmpty() == (outer.size() < 3));

	Polygon growing{ outer.data(), outer.size() };
	for (const Array<Vec2>& hole : holes)
	{
		// This copy is what shows that a refused hole left the existing holes untouched. Accepted
		// holes stay for the next round.
		const Polygon before = growing;
		if (growing.addHole(hole))
		{
			CheckValid(growing);
		}
		else
		{
			VELKOR_FUZZ_CHECK(growing.holes() == before.holes());
		}
	}

	// The repair functions get the raw rings, including those the checked constructor refused. No
	// pieces at all is an accepted result.
	for (const Polygon& piece : ShapeMath::BuildCorrectedPolygons(outer, holes))
	{
		VELKOR_FUZZ_CHECK(piece);
		CheckValid(piece);
	}

	const Polygon largest = ShapeMath::CorrectToLargestPolygon(outer, holes);
	if (largest)
	{
		CheckValid(largest);
	}

	for (const Polygon& polygon : ShapeMath::RingsToPolygons(rings))
	{
		VELKOR_FUZZ_CHECK(polygon);
		CheckValid(polygon);
	}
}
