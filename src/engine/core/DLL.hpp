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

		/// Whether `LoadSystemLibrary` would find a file of that name (a built-in module counts; an absent one does
		/// not), without opening it.
		[[nodiscard]] bool SystemLibraryExists(StringView fileName);

		/// Loads a library by path; a relative path starts at the executable's folder. Null on failure.
		[[nodiscard]] LibraryHandle LoadLibrary(StringView path);

		/// The address of an exported function. Throws EngineError "Failed to get function: `{name}`" when the
		/// library lacks it or the handle is null.
		[[nodiscard]] void* GetFunction(LibraryHandle library, const char* name);

		/// The same, returning null.
		[[nodiscard]] void* GetFunctionNoThrow(LibraryHandle library, const char* name) noexcept;

		/// Unloads a non-null library and nulls the handle. A built-in module stays; only the handle is nulled.
		void UnloadLibrary(LibraryHandle& library) noexcept;

		/// One function a built-in module exports.
		struct BuiltinExport
		{
			const char* name = nullptr;

			void* function = nullptr;
		};

		/// Serves `fileName` (compared without regard to ASCII case) from the program itself: `LoadSystemLibrary`
		/// gives a handle without looking at the disk and `GetFunction` looks in `exports`, which must outlive
		/// every use. Registering a name again replaces its exports. Higher layers fill this table, since the core
		/// may not know them.
		void RegisterBuiltinModule(StringView fileName, const BuiltinExport* exports, size_t exportCount);

		/// Makes `fileName` absent on every machine: loading it gives null at once, with no file search.
		void RegisterAbsentModule(StringView fileName);

		template <class FunctionPointer>
		[[nodiscard]] FunctionPointer GetFunction(LibraryHandle library, const char* name)
		{
			return reinterpret_cast<FunctionPointer>(GetFunction(library, name));
		}
	}
}
