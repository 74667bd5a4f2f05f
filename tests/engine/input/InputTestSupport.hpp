#pragma once
// An engine of the headless components with the real input components, a window whose focus the test sets, a
// stepped clock and the log lines the engine wrote.
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "engine/core/ClockSource.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/window/CWindow_Null.hpp"

namespace vlk::test
{
	/// A clock that moves only when told.
	class SteppedClock : public IClockSource
	{
	public:
		[[nodiscard]] int64 getMicrosec() override { return m_us; }

		[[nodiscard]] int64 getNanosec() override { return m_us * 1000; }

		void advanceMicrosec(const int64 us) noexcept { m_us += us; }

	private:
		/// Far past the engine clock of any test run, so that records taken on the engine clock read as old.
		int64 m_us = 1000000000000;
	};

	/// A headless window whose state the test changes.
	class TestWindow : public CWindow_Null
	{
	public:
		[[nodiscard]] WindowState getState() const override { return state; }

		WindowState state;
	};

	/// The engine's log lines (UTF-8) while the object lives.
	class LogCapture
	{
	public:
		LogCapture();

		~LogCapture();

		LogCapture(const LogCapture&) = delete;
		LogCapture& operator=(const LogCapture&) = delete;

		/// The lines since the last take.
		[[nodiscard]] std::vector<std::string> take();

		/// The lines since the last take that contain `text`.
		[[nodiscard]] std::vector<std::string> takeContaining(const std::string& text);
	};

	/// A built engine of headless components (not started up), with TestWindow in the window slot.
	class InputEngine
	{
	public:
		explicit InputEngine(VelkorEngine::FactoryTable table = Table());

		/// The headless table with TestWindow.
		[[nodiscard]] static VelkorEngine::FactoryTable Table();

		[[nodiscard]] TestWindow& window() const;

		[[nodiscard]] VelkorEngine& engine() const noexcept { return *m_engine; }

	private:
		std::unique_ptr<VelkorEngine> m_engine;
	};
}
