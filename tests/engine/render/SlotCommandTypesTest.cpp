// The decode of a sampler or texture command type both back ends' executors share, on the 2D recorder's ranges.
#include <gtest/gtest.h>
#include <optional>
#include "engine/render/SlotCommandTypes.hpp"

namespace vlk::detail
{
	namespace
	{
		// Samplers 9-16 (vertex) and 17-24 (pixel), textures 34-41 and 42-49, as the 2D recorder numbers them.
		constexpr SlotCommandTypes Types2D{ 9, 17, 25, 34, 42, 50 };

		struct Case
		{
			uint32 type;
			std::optional<SlotCommand> expected;
		};
	}

	TEST(SlotCommandTypes, EachTypeNamesItsStageAndSlotAndOthersNone)
	{
		const Case cases[] = {
			{ 0, std::nullopt },
			{ 8, std::nullopt },
			{ 9, SlotCommand{ false, true, 0 } },
			{ 16, SlotCommand{ false, true, 7 } },
			{ 17, SlotCommand{ false, false, 0 } },
			{ 24, SlotCommand{ false, false, 7 } },
			{ 25, std::nullopt },
			{ 33, std::nullopt },
			{ 34, SlotCommand{ true, true, 0 } },
			{ 41, SlotCommand{ true, true, 7 } },
			{ 42, SlotCommand{ true, false, 0 } },
			{ 49, SlotCommand{ true, false, 7 } },
			{ 50, std::nullopt },
			{ 0xffffffffu, std::nullopt },
		};
		for (const Case& c : cases)
		{
			const std::optional<SlotCommand> got = DecodeSlotCommand(c.type, Types2D);
			ASSERT_EQ(got.has_value(), c.expected.has_value()) << "type " << c.type;
			if (got)
			{
				EXPECT_EQ(got->texture, c.expected->texture) << "type " << c.type;
				EXPECT_EQ(got->vertexStage, c.expected->vertexStage) << "type " << c.type;
				EXPECT_EQ(got->slot, c.expected->slot) << "type " << c.type;
			}
		}
	}
}
