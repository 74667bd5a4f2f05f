// replay-area: text
// Text to values: Parse and ParseOpt of int32, int64, double, bool, Vec2 and the circular coordinates over the input
// as UTF-8. The throwing and the quiet form agree, and an int32 is the same number as an int64.
#include <cmath>
#include <cstring>
#include "FuzzTarget.hpp"
#include "engine/core/Error.hpp"
#include "engine/geometry2d/Circular.hpp"
#include "engine/geometry2d/ShapeStream.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/text/ParseValue.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	template <class T>
	vlk::Optional<T> ParseBothWays(const vlk::StringView text)
	{
		const vlk::Optional<T> quiet = vlk::ParseOpt<T>(text);
		bool threw = false;
		try
		{
			const T value = vlk::Parse<T>(text);
			if (quiet)
			{
				if constexpr (std::is_same_v<T, double>)
				{
					VELKOR_FUZZ_CHECK((value == *quiet) || (std::isnan(value) && std::isnan(*quiet)));
				}
				else if constexpr (std::is_same_v<T, vlk::Circular> || std::is_same_v<T, vlk::OffsetCircular>)
				{
					// The same bytes: NaN fields make the values unequal.
					VELKOR_FUZZ_CHECK(std::memcmp(&value, &*quiet, sizeof(T)) == 0);
				}
				else if constexpr (std::is_same_v<T, vlk::Vec2>)
				{
					VELKOR_FUZZ_CHECK(((value.x == quiet->x) || (std::isnan(value.x) && std::isnan(quiet->x))) &&
						((value.y == quiet->y) || (std::isnan(value.y) && std::isnan(quiet->y))));
				}
				else
				{
					VELKOR_FUZZ_CHECK(value == *quiet);
				}
			}
		}
		catch (const vlk::ParseError&)
		{
			threw = true;
		}
		VELKOR_FUZZ_CHECK(threw == !quiet.has_value());
		return quiet;
	}
}

VELKOR_FUZZ_TARGET(parse)
{
	using namespace vlk;
	const String text = TextCodec::DecodeUTF8(fuzz::AsText(data, size));
	const Optional<int32> small = ParseBothWays<int32>(text);
	const Optional<int64> large = ParseBothWays<int64>(text);
	if (small)
	{
		VELKOR_FUZZ_CHECK(large && (*large == *small));
	}
	(void)ParseBothWays<double>(text);
	(void)ParseBothWays<bool>(text);
	(void)ParseBothWays<Vec2>(text);
	(void)ParseBothWays<Circular>(text);
	(void)ParseBothWays<OffsetCircular>(text);
}
