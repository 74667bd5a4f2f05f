#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/Oniguruma.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"

using namespace vlk;

namespace
{
	int g_failures = 0;

	void Check(const bool ok, const std::string& what)
	{
		if (not ok)
		{
			++g_failures;
			std::fprintf(stderr, "FAIL: %s\n", what.c_str());
		}
	}

	[[nodiscard]] std::string ObjectOf(const char* symbol)
	{
		void* address = ::dlsym(RTLD_DEFAULT, symbol);
		Dl_info info{};
		if ((address == nullptr) || (::dladdr(address, &info) == 0) || (info.dli_fname == nullptr))
		{
			return "(none)";
		}
		const std::string path = info.dli_fname;
		return path.substr(path.rfind('/') + 1);
	}

	// A sanitizer build puts its runtime's interceptors in front; they call on to the next definition, which is
	// the C library's once no other object of the global scope defines the name.
	[[nodiscard]] bool IsCLibraryOrInterceptor(const std::string& object)
	{
#if defined(__SANITIZE_ADDRESS__)
		if (object.starts_with("libasan.so"))
		{
			return true;
		}
#endif
#if defined(__SANITIZE_THREAD__)
		if (object.starts_with("libtsan.so"))
		{
			return true;
		}
#endif
		return object.starts_with("libc.so");
	}

	// The engine thread's set-up and a few frames, with the checks made while the engine lives.
	void RunEngineAndCheckSymbols()
	{
		{
			VelkorEngine engine;
			detail::InitializeEngine();

			const char* version = detail::OnigurumaVersion();
			Check((version != nullptr) && ('0' <= version[0]) && (version[0] <= '9'),
				std::string{ "Oniguruma initialised, version " } + (version ? version : "(null)"));

			// Loaded, but not in the global scope: no other library can bind to its names.
			void* loaded = ::dlopen(detail::OnigurumaLibraryName, RTLD_NOW | RTLD_NOLOAD);
			Check(loaded != nullptr, "libonig is loaded");
			if (loaded)
			{
				::dlclose(loaded);
			}
			for (const char* name : { "onig_initialize", "onig_new", "OnigEncodingUTF32_LE" })
			{
				Check(::dlsym(RTLD_DEFAULT, name) == nullptr, std::string{ name } + " is not in the global scope");
			}
			for (const char* name : { "regcomp", "regexec", "regerror", "regfree" })
			{
				const std::string object = ObjectOf(name);
				Check(IsCLibraryOrInterceptor(object), std::string{ name } + " resolves to " + object);
			}

			for (int frame = 0; System::Update(); ++frame)
			{
				if (frame == 2)
				{
					System::Exit();
				}
			}
		}
		std::fflush(stderr);
		std::exit(g_failures == 0 ? 0 : 1);
	}
}

TEST(OnigurumaDeathTest, TheEngineKeepsItsPosixRegexNamesOutOfTheProcess)
{
	EXPECT_EXIT(RunEngineAndCheckSymbols(), ::testing::ExitedWithCode(0), "");
}

TEST(Oniguruma, TheTestProgramDoesNotLinkIt)
{
	// Nothing of the engine library may refer to the library at link time.
	EXPECT_EQ(::dlsym(RTLD_DEFAULT, "onig_initialize"), nullptr);
	EXPECT_TRUE(IsCLibraryOrInterceptor(ObjectOf("regcomp"))) << ObjectOf("regcomp");
}
