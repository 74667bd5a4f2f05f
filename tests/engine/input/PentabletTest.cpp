// The pen tablet on a platform without a tablet interface: one line on the first query, then unavailable, zeros.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "InputTestSupport.hpp"
#include "engine/input/IVelkorPentablet.hpp"
#include "engine/input/Pentablet.hpp"

TEST(Pentablet, FirstQueryLogsOnceAndTheStateStaysZero)
{
	vlk::test::InputEngine engine;
	vlk::test::LogCapture log;
	auto& component = *engine.engine().get<vlk::IVelkorPentablet>();
	// The frame's poll does not open the tablet.
	component.update();
	EXPECT_TRUE(log.takeContaining("Wintab").empty());

	EXPECT_FALSE(vlk::Pentablet::IsAvailable());
	const vlk::PentabletState& state = vlk::Pentablet::GetState();
	EXPECT_FALSE(vlk::Pentablet::IsAvailable());
	component.update();
	EXPECT_EQ(log.takeContaining("Wintab"), (std::vector<std::string>{ "ℹ️ Wintab is not available" }));
	EXPECT_EQ(state.pressure, 0.0);
	EXPECT_EQ(state.tangentPressure, 0.0);
	EXPECT_EQ(state.azimuth, 0.0);
	EXPECT_EQ(state.altitude, 0.0);
	EXPECT_EQ(state.twist, 0.0);
	EXPECT_FALSE(state.hasPressure || state.hasTangentPressure || state.hasOrientation);
}

TEST(Pentablet, WithoutAnEngineNothingIsAvailable)
{
	vlk::test::LogCapture log;
	EXPECT_FALSE(vlk::Pentablet::IsAvailable());
	EXPECT_EQ(vlk::Pentablet::GetState().pressure, 0.0);
	EXPECT_TRUE(log.take().empty());
}
