#include "engine/core/DLL.hpp"
#include <dlfcn.h>
#include <string>
#include "engine/core/Error.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::DLL
{
	namespace
	{
		// Searched in this order; LD_LIBRARY_PATH, RUNPATH and the program's folder never take part.
		constexpr const char* SystemLibraryFolders[] = {
			"/lib/x86_64-linux-gnu",
			"/usr/lib/x86_64-linux-gnu",
			"/lib",
			"/usr/lib",
		};

		[[nodiscard]] String Quoted(const char32* prefix, const String& name)
		{
			String text{ prefix };
			text.append(U"`");
			text.append(name);
			text.append(U"`");
			return text;
		}

	}

	LibraryHandle LoadSystemLibrary(const StringView fileName)
	{
		if (LibraryHandle library = LoadSystemLibraryNoThrow(fileName))
		{
			return library;
		}
		throw EngineError{ Quoted(U"Failed to load ", String{ fileName }) };
	}

	LibraryHandle LoadSystemLibraryNoThrow(const StringView fileName)
	{
		if (fileName.isEmpty() || fileName.includes(U'/'))
		{
			return nullptr;
		}
		const std::string name = TextCodec::EncodeUTF8(fileName);
		for (const char* folder : SystemLibraryFolders)
		{
			const std::string path = std::string{ folder } + '/' + name;
			if (LibraryHandle library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
			{
				return library;
			}
		}
		return nullptr;
	}

	LibraryHandle LoadLibrary(const StringView path)
	{
		if (path.isEmpty())
		{
			return nullptr;
		}
		String file{ path };
		if (!path.starts_with(U'/'))
		{
			// Never the working folder: a relative path belongs beside the program.
			file = FileSystem::ParentPath(FileSystem::ModulePath()) + file;
		}
		return ::dlopen(file.toUTF8().c_str(), RTLD_NOW | RTLD_LOCAL);
	}

	void* GetFunction(const LibraryHandle library, const char* name)
	{
		if (void* function = GetFunctionNoThrow(library, name))
		{
			return function;
		}
		throw EngineError{ Quoted(U"Failed to get function: ", TextCodec::DecodeUTF8(name ? name : "")) };
	}

	void* GetFunctionNoThrow(const LibraryHandle library, const char* name) noexcept
	{
		// dlsym(NULL, ...) would search the whole process.
		if (!library || !name)
		{
			return nullptr;
		}
		return ::dlsym(library, name);
	}

	void UnloadLibrary(LibraryHandle& library) noexcept
	{
		if (library)
		{
			::dlclose(library);
			library = nullptr;
		}
	}
}
