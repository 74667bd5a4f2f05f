/*
 * Checks that the engine's own library loader serves the layer's entry points under the names of
 * the system DLLs. Each test registers the modules first, loads a module by name and looks
 * functions up through the returned handle. Lookups are compared with the addresses of the
 * functions linked into this program, so a match shows that no outside library answered. The
 * compiler module appears only after its separate registration has opened the SPIRV-Cross library.
 */
#include <gtest/gtest.h>
#include "engine/core/DLL.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/lazy/LazyLibraries.hpp"
#include "engine/render/d3d11compiler/D3DCompiler.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"
#include "engine/render/d3d11layer/D3D11Modules.hpp"

namespace vlk::d3d11layer
{
	TEST(D3D11LayerModules, ServesTheTwoModulesWhateverTheCase)
	{
		RegisterModules();
		LibraryHandle d3d11 = DLL::LoadSystemLibraryNoThrow(U"D3D11.DLL");
		ASSERT_NE(d3d11, nullptr);
		EXPECT_EQ(DLL::GetFunctionNoThrow(d3d11, "D3D11CreateDevice"), reinterpret_cast<void*>(&D3D11CreateDevice));
		// Each module answers for its own exports only: a name that belongs to the other one gives
		// null here, not that function.
		EXPECT_EQ(DLL::GetFunctionNoThrow(d3d11, "CreateDXGIFactory1"), nullptr);

		LibraryHandle dxgi = DLL::LoadSystemLibrary(U"dxgi.dll");
		ASSERT_NE(dxgi, nullptr);
		EXPECT_NE(dxgi, d3d11);
		EXPECT_EQ(DLL::GetFunctionNoThrow(dxgi, "CreateDXGIFactory1"), reinterpret_cast<void*>(&CreateDXGIFactory1));
		EXPECT_EQ(DLL::GetFunctionNoThrow(dxgi, "D3D11CreateDevice"), nullptr);

		DLL::UnloadLibrary(d3d11);
		EXPECT_EQ(d3d11, nullptr);
		// Unloading the handle leaves the module served.
		LibraryHandle again = DLL::LoadSystemLibraryNoThrow(U"d3d11.dll");
		EXPECT_NE(DLL::GetFunctionNoThrow(again, "D3D11CreateDevice"), nullptr);
	}

	TEST(D3D11LayerModules, TheCompilerIsAbsentWithoutASearchUntilItsLibraryIsOpen)
	{
		RegisterModules();
		// The absence checks hold only while the library is closed. If something earlier in the
		// process has opened it, they are skipped and the rest still runs.
		if (!detail::lazy::SPIRVCrossLibrary.isLoaded())
		{
			EXPECT_EQ(DLL::LoadSystemLibraryNoThrow(U"d3dcompiler_47.dll"), nullptr);
			EXPECT_THROW((void)DLL::LoadSystemLibrary(U"d3dcompiler_47.dll"), EngineError);
		}
		d3d11compiler::RegisterCompilerModule();
		ASSERT_TRUE(detail::lazy::SPIRVCrossLibrary.isLoaded()) << "the package is installed here";
		LibraryHandle compiler = DLL::LoadSystemLibraryNoThrow(U"D3DCompiler_47.DLL");
		ASSERT_NE(compiler, nullptr);
		EXPECT_EQ(DLL::GetFunctionNoThrow(compiler, "D3DCompile2"), reinterpret_cast<void*>(&d3d11compiler::D3DCompile2));
		// The device modules' registration keeps it served.
		RegisterModules();
		EXPECT_NE(DLL::GetFunctionNoThrow(DLL::LoadSystemLibraryNoThrow(U"d3dcompiler_47.dll"), "D3DCompile2"), nullptr);
	}

	TEST(D3D11LayerModules, RegisteringTwiceKeepsOneHandle)
	{
		RegisterModules();
		LibraryHandle first = DLL::LoadSystemLibraryNoThrow(U"dxgi.dll");
		RegisterModules();
		// Equal handles show two things at once: the second registration replaced nothing, and the
		// name is matched without regard to case.
		EXPECT_EQ(DLL::LoadSystemLibraryNoThrow(U"DXGI.dll"), first);
	}

	TEST(D3D11LayerModules, TheBoundEntryPointsWork)
	{
		RegisterModules();
		using CreateFactory = HRESULT (*)(REFIID, void**);
		auto createFactory = DLL::GetFunction<CreateFactory>(DLL::LoadSystemLibrary(U"dxgi.dll"), "CreateDXGIFactory1");
		IDXGIFactory2* factory = nullptr;
		ASSERT_EQ(createFactory(IID_IDXGIFactory2, reinterpret_cast<void**>(&factory)), S_OK);
		ASSERT_NE(factory, nullptr);
		// A count of zero means the caller held the one reference, so the factory keeps none on
		// itself.
		EXPECT_EQ(factory->Release(), 0u);
	}
}
