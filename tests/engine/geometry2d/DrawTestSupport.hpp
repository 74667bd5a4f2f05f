#pragma once
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/engine/VelkorEngine.hpp"
#include "support/RecordingRenderer2D.hpp"

namespace vlk::test
{
	inline constexpr Float4 White{ 1, 1, 1, 1 };
	inline constexpr Float4 Red{ 1, 0, 0, 1 };
	inline constexpr Float4 Blue{ 0, 0, 1, 0.5f };
	inline constexpr Float4 Green{ 0, 1, 0, 0.25f };
	inline constexpr Float4 Gray{ 0.5f, 0.5f, 0.5f, 1 };

	/// The default shadow colour, black at half alpha.
	inline constexpr Float4 Shadow{ 0, 0, 0, 0.5f };

	/// ColorF forms of the colours above.
	inline const ColorF RedF{ 1, 0, 0, 1 };
	inline const ColorF BlueF{ 0, 0, 1, 0.5 };
	inline const ColorF GreenF{ 0, 1, 0, 0.25 };
	inline const ColorF GrayF{ 0.5, 0.5, 0.5, 1 };

	/// Square caps, no dots: the default line style as the recorder flattens it.
	inline const LineStyle DefaultStyle{ LineStyle::Default };

	[[nodiscard]] inline RenderCall Call(const int slot, RenderArgs args = {}, const uint64 texture = 0)
	{
		return RenderCall{ slot, args.take(), texture };
	}

	/// Slot, texture and argument count exactly; every argument within the tolerance.
	inline void ExpectCalls(
		const std::vector<RenderCall>& actual, const std::vector<RenderCall>& expected, const float tolerance = 0.0f)
	{
		ASSERT_EQ(actual.size(), expected.size()) << "first call: " << (actual.empty() ? RenderCall{} : actual.front());

		for (size_t i = 0; i < actual.size(); ++i)
		{
			SCOPED_TRACE(::testing::Message() << "call " << i << ": " << actual[i]);
			EXPECT_EQ(actual[i].slot, expected[i].slot);
			EXPECT_EQ(actual[i].texture, expected[i].texture);
			ASSERT_EQ(actual[i].args.size(), expected[i].args.size()) << "expected " << expected[i];

			for (size_t k = 0; k < actual[i].args.size(); ++k)
			{
				EXPECT_NEAR(actual[i].args[k], expected[i].args[k], tolerance)
					<< "argument " << k << ", expected " << expected[i];
			}
		}
	}

	/// The headless engine's factories with a recording renderer in the 2D renderer slot.
	[[nodiscard]] inline VelkorEngine::FactoryTable RecordingRenderer2DTable()
	{
		VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
		table[IVelkorRenderer2D::EngineSlot] =
			+[]() -> IVelkorComponent* { return static_cast<IVelkorRenderer2D*>(new RecordingRenderer2D); };
		return table;
	}

	/// An engine whose 2D renderer is a recording one, for the duration of each test.
	class ShapeDraw : public ::testing::Test
	{
	private:
		VelkorEngine m_engine{ RecordingRenderer2DTable() };

	protected:
		RecordingRenderer2D& renderer = *static_cast<RecordingRenderer2D*>(m_engine.get<IVelkorRenderer2D>());

		void expect(const std::vector<RenderCall>& expected, const float tolerance = 0.0f)
		{
			ExpectCalls(renderer.calls, expected, tolerance);
			renderer.calls.clear();
		}
	};
}
