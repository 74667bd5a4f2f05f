/*
 * Pins down when a setting's listener runs relative to the store. EditableParameter clamps a new
 * value, calls the listener with the clamped value and the old one, and then stores, so a listener
 * that throws leaves the setting as it was. ObservableEnum works the other way round: it skips an
 * unchanged value, stores first and then calls. Code hooked to one kind therefore cannot be moved
 * to the other without checking which value it reads.
 */
#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <vector>
#include "app/core/EditableParameter.hpp"
#include "app/core/ObservableEnum.hpp"
#include "app/core/WindowSize.hpp"

using namespace Tarnwick;

namespace
{
	struct ClampCase
	{
		double input;
		double stored;
	};
}

TEST(EditableParameter, ClampsAndAnnouncesNewThenOldBeforeStoring)
{
	const ClampCase cases[] = {
		{ 3.0, 2.0 }, // max + 1
		{ -2.0, -1.0 }, // min - 1
		{ 2.0, 2.0 }, // max itself
		{ 0.25, 0.25 },
	};
	for (const ClampCase& c : cases)
	{
		// Minimum, maximum, value and default, in that order. A fresh parameter per case keeps the
		// old value at 0.5.
		EditableParameter parameter{ -1.0, 2.0, 0.5, 0.5 };
		std::vector<std::pair<double, double>> calls;
		double valueDuringCall = 0.0;
		parameter.onChange = [&](double newValue, double oldValue) {
			calls.emplace_back(newValue, oldValue);
			valueDuringCall = parameter.value;
		};
		parameter.SetValue(c.input);
		EXPECT_EQ(parameter.value, c.stored) << c.input;
		ASSERT_EQ(calls.size(), 1u) << c.input;
		EXPECT_EQ(calls[0], std::make_pair(c.stored, 0.5)) << c.input;
		EXPECT_EQ(valueDuringCall, 0.5) << "the old value is visible inside the listener";
	}
}

TEST(EditableParameter, SameValueStillCallsOnceWithEqualArguments)
{
	EditableParameter parameter{ 0.0, 1.0, 0.7, 0.7 };
	std::vector<std::pair<double, double>> calls;
	parameter.onChange = [&](double newValue, double oldValue) { calls.emplace_back(newValue, oldValue); };
	parameter.SetValue(0.7);
	// Setting 0.7 over 0.7 is not filtered out, so a listener has to cope with equal arguments.
	EXPECT_EQ(calls, (std::vector<std::pair<double, double>>{ { 0.7, 0.7 } }));
}

TEST(EditableParameter, ConstructionNeitherClampsNorCalls)
{
	// The default listener does nothing and is not empty.
	EditableParameter parameter{ 0.0, 1.0, 5.0, 3.0 };
	EXPECT_EQ(parameter.value, 5.0);
	ASSERT_TRUE(bool(parameter.onChange));
	// A default outside the range is stored clamped.
	parameter.ResetToDefault();
	EXPECT_EQ(parameter.value, 1.0);
}

TEST(EditableParameter, EmptyListenerThrowsAndKeepsTheValue)
{
	EditableParameter parameter{ 0.0, 1.0, 0.7, 0.7 };
	parameter.onChange = nullptr;
	// The empty std::function throws when called, and the call comes before the store, so 0.2 is
	// not kept.
	EXPECT_THROW(parameter.SetValue(0.2), std::bad_function_call);
	EXPECT_EQ(parameter.value, 0.7);
	EXPECT_THROW(parameter.ResetToDefault(), std::bad_function_call);
}

TEST(EditableParameter, ListenerExceptionLeavesTheValue)
{
	EditableParameter parameter{ 0.0, 1.0, 0.7, 0.7 };
	parameter.onChange = [](double, double) { throw 1; };
	EXPECT_THROW(parameter.SetValue(0.2), int);
	EXPECT_EQ(parameter.value, 0.7);
}

TEST(ObservableEnum, CallsOnlyOnChangeAfterStoring)
{
	ObservableEnum<WindowSize> size{ WindowSize::Size800x600 };
	std::vector<std::pair<WindowSize, WindowSize>> calls; // (argument, value seen)
	size.onChange = [&](WindowSize v) { calls.emplace_back(v, size.value); };
	size.Set(WindowSize::Size800x600);
	EXPECT_TRUE(calls.empty());
	size.Set(WindowSize::FullScreen);
	// A raw -1 is stored and announced unchanged, so Set does no range check on it.
	size.Set(WindowSize{ -1 });
	EXPECT_EQ(calls,
		(std::vector<std::pair<WindowSize, WindowSize>>{
			{ WindowSize::FullScreen, WindowSize::FullScreen }, { WindowSize{ -1 }, WindowSize{ -1 } } }));
}

TEST(ObservableEnum, NoListenerStoresSilently)
{
	ObservableEnum<WindowSize> size{ WindowSize::Size800x600 };
	EXPECT_NO_THROW(size.Set(WindowSize::Size1280x720));
	EXPECT_EQ(size.value, WindowSize::Size1280x720);
}
