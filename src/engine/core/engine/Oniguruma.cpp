#include "engine/core/engine/Oniguruma.hpp"
#include <dlfcn.h>
#include <mutex>
#include <oniguruma.h>
#include "engine/core/Error.hpp"
#include "engine/core/FloatControlGuard.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		// The header declares the entry points; only their types are used, nothing here refers to the symbols.
		struct Entries
		{
			decltype(&onig_initialize) initialize = nullptr;
			decltype(&onig_end) end = nullptr;
			decltype(&onig_version) version = nullptr;
			OnigEncoding utf32le = nullptr;
		};

		struct Loaded
		{
			Entries entries;
			// Empty when every entry point was found.
			String error;
		};

		String LastLoaderError()
		{
			const char* text = ::dlerror();
			return TextCodec::DecodeUTF8(text ? text : "unknown error");
		}

		Loaded Load()
		{
			Loaded loaded;
			void* library = nullptr;
			{
				// Its start-up code runs on the engine thread, which keeps IEEE arithmetic.
				const FloatControlGuard guard;
				library = ::dlopen(OnigurumaLibraryName, RTLD_NOW | RTLD_LOCAL);
			}
			if (library == nullptr)
			{
				loaded.error = Fmt(U"Oniguruma ({}) could not be loaded: {}",
					TextCodec::DecodeUTF8(OnigurumaLibraryName), LastLoaderError());
				return loaded;
			}
			const auto find = [&](const char* name) -> void* {
				void* symbol = ::dlsym(library, name);
				if ((symbol == nullptr) && loaded.error.empty())
				{
					loaded.error = Fmt(U"Oniguruma ({}) lacks {}", TextCodec::DecodeUTF8(OnigurumaLibraryName),
						TextCodec::DecodeUTF8(name));
				}
				return symbol;
			};
			Entries& e = loaded.entries;
			e.initialize = reinterpret_cast<decltype(e.initialize)>(find("onig_initialize"));
			e.end = reinterpret_cast<decltype(e.end)>(find("onig_end"));
			e.version = reinterpret_cast<decltype(e.version)>(find("onig_version"));
			e.utf32le = static_cast<OnigEncoding>(find("OnigEncodingUTF32_LE"));
			// Kept loaded for the life of the process: nothing of it may be used after an unload, and it is small.
			return loaded;
		}

		const Loaded& Library()
		{
			static const Loaded loaded = Load();
			return loaded;
		}

		std::mutex& StateMutex()
		{
			static std::mutex mutex;
			return mutex;
		}

		bool g_initialized = false;
	}

	void InitializeOniguruma()
	{
		const Loaded& library = Library();
		if (not library.error.empty())
		{
			throw EngineError{ library.error };
		}
		const std::lock_guard lock{ StateMutex() };
		OnigEncoding encodings[] = { library.entries.utf32le };
		if (library.entries.initialize(encodings, 1) != ONIG_NORMAL)
		{
			throw EngineError{ U"onig_initialize() failed" };
		}
		g_initialized = true;
	}

	void EndOniguruma() noexcept
	{
		const std::lock_guard lock{ StateMutex() };
		if (g_initialized)
		{
			Library().entries.end();
			g_initialized = false;
		}
	}

	const char* OnigurumaVersion() noexcept
	{
		const std::lock_guard lock{ StateMutex() };
		return g_initialized ? Library().entries.version() : nullptr;
	}
}
