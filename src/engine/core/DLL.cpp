// Loading shared libraries, for the lazy libraries (core/lazy), the audio and speech components and the Direct3D 11
// back end: by file name from the system library folders only, or by a path beside the program, never from the
// working folder or LD_LIBRARY_PATH, so a file planted there is never loaded. The table of built-in modules lets a
// higher layer serve a library from the program itself (the Direct3D 11 layer's d3d11.dll) or make one absent (the
// tests); it is locked, since libraries are loaded from any thread.
#include "engine/core/DLL.hpp"
#include <dlfcn.h>
#include <unistd.h>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include "engine/core/Error.hpp"
#include "engine/core/FloatControlGuard.hpp"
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

		/// Every load goes through here. A library's start-up code may change the loading thread's rounding or turn
		/// its subnormals into zeros (SoundTouch's, built with -ffast-math, does).
		[[nodiscard]] LibraryHandle Open(const char* path) noexcept
		{
			const detail::FloatControlGuard guard;
			return ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
		}

		[[nodiscard]] String Quoted(const char32* prefix, const String& name)
		{
			String text{ prefix };
			text.append(U"`");
			text.append(name);
			text.append(U"`");
			return text;
		}

		struct BuiltinModule
		{
			std::string lowerName;

			const BuiltinExport* exports = nullptr;

			size_t exportCount = 0;

			bool absent = false;
		};

		// A deque keeps the entries in place, so that their addresses can serve as handles.
		struct BuiltinModules
		{
			std::mutex mutex;

			std::deque<BuiltinModule> modules;
		};

		[[nodiscard]] BuiltinModules& Builtins()
		{
			static BuiltinModules builtins;
			return builtins;
		}

		[[nodiscard]] std::string LowerASCII(std::string text)
		{
			for (char& c : text)
			{
				if ('A' <= c && c <= 'Z')
				{
					c = static_cast<char>(c - 'A' + 'a');
				}
			}
			return text;
		}

		/// The entry for `lowerName`, or null. The caller holds the table's lock.
		[[nodiscard]] BuiltinModule* FindBuiltin(BuiltinModules& builtins, const std::string& lowerName)
		{
			for (BuiltinModule& module : builtins.modules)
			{
				if (module.lowerName == lowerName)
				{
					return &module;
				}
			}
			return nullptr;
		}

		/// The entry whose address `library` is, or null. The caller holds the table's lock.
		[[nodiscard]] const BuiltinModule* BuiltinOfHandle(BuiltinModules& builtins, const LibraryHandle library)
		{
			for (const BuiltinModule& module : builtins.modules)
			{
				if (&module == library)
				{
					return &module;
				}
			}
			return nullptr;
		}

		void Register(const StringView fileName, const BuiltinExport* exports, const size_t exportCount,
			const bool absent)
		{
			const std::string lowerName = LowerASCII(TextCodec::EncodeUTF8(fileName));
			BuiltinModules& builtins = Builtins();
			const std::lock_guard lock{ builtins.mutex };
			BuiltinModule* module = FindBuiltin(builtins, lowerName);
			if (!module)
			{
				module = &builtins.modules.emplace_back();
				module->lowerName = lowerName;
			}
			module->exports = exports;
			module->exportCount = exportCount;
			module->absent = absent;
		}
	}

	void RegisterBuiltinModule(const StringView fileName, const BuiltinExport* exports, const size_t exportCount)
	{
		Register(fileName, exports, exportCount, false);
	}

	void RegisterAbsentModule(const StringView fileName)
	{
		Register(fileName, nullptr, 0, true);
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
		{
			BuiltinModules& builtins = Builtins();
			const std::lock_guard lock{ builtins.mutex };
			if (BuiltinModule* module = FindBuiltin(builtins, LowerASCII(name)))
			{
				return module->absent ? nullptr : static_cast<LibraryHandle>(module);
			}
		}
		for (const char* folder : SystemLibraryFolders)
		{
			const std::string path = std::string{ folder } + '/' + name;
			if (LibraryHandle library = Open(path.c_str()))
			{
				return library;
			}
		}
		return nullptr;
	}

	bool SystemLibraryExists(const StringView fileName)
	{
		if (fileName.isEmpty() || fileName.includes(U'/'))
		{
			return false;
		}
		const std::string name = TextCodec::EncodeUTF8(fileName);
		{
			BuiltinModules& builtins = Builtins();
			const std::lock_guard lock{ builtins.mutex };
			if (const BuiltinModule* module = FindBuiltin(builtins, LowerASCII(name)))
			{
				return !module->absent;
			}
		}
		for (const char* folder : SystemLibraryFolders)
		{
			const std::string path = std::string{ folder } + '/' + name;
			if (::access(path.c_str(), R_OK) == 0)
			{
				return true;
			}
		}
		return false;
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
		return Open(file.toUTF8().c_str());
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
		{
			BuiltinModules& builtins = Builtins();
			const std::lock_guard lock{ builtins.mutex };
			if (const BuiltinModule* module = BuiltinOfHandle(builtins, library))
			{
				for (size_t i = 0; i < module->exportCount; ++i)
				{
					if (module->exports[i].name && std::strcmp(module->exports[i].name, name) == 0)
					{
						return module->exports[i].function;
					}
				}
				return nullptr;
			}
		}
		return ::dlsym(library, name);
	}

	void UnloadLibrary(LibraryHandle& library) noexcept
	{
		if (library)
		{
			bool builtin = false;
			{
				BuiltinModules& builtins = Builtins();
				const std::lock_guard lock{ builtins.mutex };
				builtin = (BuiltinOfHandle(builtins, library) != nullptr);
			}
			if (!builtin)
			{
				::dlclose(library);
			}
			library = nullptr;
		}
	}
}
