#pragma once
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// A loaded shared library; null when none.
	using LibraryHandle = void*;

	namespace DLL
	{
		/// Loads a library by file name from the system library folders only. Throws EngineError
		/// "Failed to load `{name}`" on failure and for a name that holds '/'.
		[[nodiscard]] LibraryHandle LoadSystemLibrary(StringView fileName);

		/// The same, returning null on failure.
		[[nodiscard]] LibraryHandle LoadSystemLibraryNoThrow(StringView fileName);

		/// Loads a library by path; a relative path starts at the executable's folder. Null on failure.
		[[nodiscard]] LibraryHandle LoadLibrary(StringView path);

		/// The address of an exported function. Throws EngineError "Failed to get function: `{name}`" when the
		/// library lacks it or the handle is null.
		[[nodiscard]] void* GetFunction(LibraryHandle library, const char* name);

		/// The same, returning null.
		[[nodiscard]] void* GetFunctionNoThrow(LibraryHandle library, const char* name) noexcept;

		/// Unloads a non-null library and nulls the handle.
		void UnloadLibrary(LibraryHandle& library) noexcept;

		template <class FunctionPointer>
		[[nodiscard]] FunctionPointer GetFunction(LibraryHandle library, const char* name)
		{
			return reinterpret_cast<FunctionPointer>(GetFunction(library, name));
		}
	}
}
