// velkor: internal
#pragma once
#include <cstddef>
#include <exception>
#include "engine/core/Optional.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/text/String.hpp"

/// The application's entry, which every engine program defines: it runs on the engine thread once every component
/// is ready, and its frame loop calls System::Update.
void Main();

namespace vlk::detail
{
	/// The process entry behind the engine's `int main`: starts SDL on the main thread, runs the engine thread
	/// (EngineMain) through the start-up hand-over, then pumps window events until the engine thread ends.
	/// Returns 0 after a run, 255 after a start-up failure.
	int ProcessMain(int argc, char** argv, void (*applicationMain)());

	/// The engine thread's body: builds the engine, runs the start-up stages, the application and the shut-down.
	void EngineMain();

	/// RunMain, where an exception of no known type ends the application as a fault would on Windows.
	void RunMainGuarded();

	/// Runs the application's Main and shows the failure box for an Error or a standard exception that escapes.
	void RunMain();

	/// The hint appended to the failure text of an exception that escaped Main.
	inline constexpr char32 DebuggerHint[] =
		U"\n\nFor more information, run the program under gdb, enter `catch throw`, then `run`: gdb stops where the "
		U"exception is thrown.";

	/// The failure text of an exception: "[Type] message" for an Error, "Error occured in _fmt : {}",
	/// "[std::runtime_error] {}", "[std::out_of_range] {}", "[std::exception] {}"; none for any other type.
	[[nodiscard]] Optional<String> DescribeException(const std::exception_ptr& exception);

	/// Replaces the factory of one component slot in the engine that the process entry builds. Test programs call
	/// it from a static initialiser, before main runs, to inject doubles and failures.
	void ReplaceComponentFactory(std::size_t slot, VelkorEngine::ComponentFactory factory);

	/// The factory table of the process entry's engine: this executable's renderer option with the replacements.
	[[nodiscard]] VelkorEngine::FactoryTable StartupFactoryTable();
}
