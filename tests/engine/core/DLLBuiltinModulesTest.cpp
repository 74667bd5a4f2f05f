// The built-in module table of DLL: modules a higher layer registers, served without looking at the disk.
#include <gtest/gtest.h>
#include <iterator>
#include "engine/core/DLL.hpp"
#include "engine/core/Error.hpp"

namespace vlk
{
	namespace
	{
		// Returns a recognisable value, so that a call through the looked-up pointer shows it is
		// the registered function.
		int ProbeAnswer() { return 42; }

		const DLL::BuiltinExport ProbeExports[] = {
			{ "ProbeAnswer", reinterpret_cast<void*>(&ProbeAnswer) },
		};
	}

	TEST(DLLBuiltinModules, AreServedWithoutTheDiskAndWhateverTheCase)
	{
		DLL::RegisterBuiltinModule(U"velkor_builtin_probe.dll", ProbeExports, std::size(ProbeExports));
		// Spelled in another case than the registration, which must not matter.
		LibraryHandle library = DLL::LoadSystemLibrary(U"Velkor_Builtin_Probe.DLL");
		ASSERT_NE(library, nullptr);
		auto answer = DLL::GetFunction<int (*)()>(library, "ProbeAnswer");
		EXPECT_EQ(answer(), 42);
		EXPECT_EQ(DLL::GetFunctionNoThrow(library, "Missing"), nullptr);
		// The same missing name gives null from the NoThrow form and an EngineError from the
		// other.
		EXPECT_THROW((void)DLL::GetFunction(library, "Missing"), EngineError);
		EXPECT_EQ(DLL::GetFunctionNoThrow(library, nullptr), nullptr);

		// Unloading takes the handle by reference and sets it to null, so the caller keeps no
		// stale value.
		DLL::UnloadLibrary(library);
		EXPECT_EQ(library, nullptr);
		EXPECT_EQ(DLL::LoadSystemLibraryNoThrow(U"velkor_builtin_probe.dll"),
			DLL::LoadSystemLibraryNoThrow(U"VELKOR_BUILTIN_PROBE.DLL"));
	}

	TEST(DLLBuiltinModules, ReRegisteringReplacesTheExports)
	{
		// A name of its own, so that replacing the exports leaves the probe module of the test
		// above alone.
		DLL::RegisterBuiltinModule(U"velkor_builtin_swap.dll", ProbeExports, std::size(ProbeExports));
		LibraryHandle library = DLL::LoadSystemLibraryNoThrow(U"velkor_builtin_swap.dll");
		ASSERT_NE(DLL::GetFunctionNoThrow(library, "ProbeAnswer"), nullptr);
		DLL::RegisterBuiltinModule(U"velkor_builtin_swap.dll", nullptr, 0);
		// The handle stays the same across the second registration, so a handle obtained earlier
		// sees the new, here empty, export table.
		EXPECT_EQ(DLL::LoadSystemLibraryNoThrow(U"velkor_builtin_swap.dll"), library);
		EXPECT_EQ(DLL::GetFunctionNoThrow(library, "ProbeAnswer"), nullptr);
	}

	TEST(DLLBuiltinModules, AnAbsentModuleIsNullEvenWhenTheFileExists)
	{
		// libz.so.1 lies in the system folder; once registered absent it must not be found there.
		ASSERT_NE(DLL::LoadSystemLibraryNoThrow(U"libz.so.1"), nullptr);
		// The load above showed that the file can be found, so the null below is due to this
		// registration. The differing case again must not matter.
		DLL::RegisterAbsentModule(U"LIBZ.so.1");
		EXPECT_EQ(DLL::LoadSystemLibraryNoThrow(U"libz.so.1"), nullptr);
		EXPECT_THROW((void)DLL::LoadSystemLibrary(U"libz.so.1"), EngineError);
	}

	TEST(DLLBuiltinModules, OrdinaryLibrariesStillLoadFromTheDisk)
	{
		// These tests register nothing under this name, so the load goes past the table.
		LibraryHandle libm = DLL::LoadSystemLibrary(U"libm.so.6");
		EXPECT_NE(DLL::GetFunctionNoThrow(libm, "cos"), nullptr);
		DLL::UnloadLibrary(libm);
		EXPECT_EQ(libm, nullptr);
	}
}
