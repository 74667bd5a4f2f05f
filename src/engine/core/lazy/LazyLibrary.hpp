// velkor: internal
#pragma once
#include <atomic>
#include <mutex>
#include "engine/core/DLL.hpp"

namespace vlk::detail
{
	/// A system library that only some features need, opened by soname the first time one of its functions is
	/// called rather than by the loader at start: once, under its own lock, whichever thread asks first. A library
	/// that cannot be opened is reported once ("✖ {feature} is not available: ...") and stays closed; every
	/// function then gives null.
	class LazyLibrary
	{
	public:
		/// `soname` and `feature` must outlive the object (string literals).
		constexpr LazyLibrary(const char* soname, const char32* feature) noexcept
			: m_soname{ soname },
			  m_feature{ feature }
		{}

		LazyLibrary(const LazyLibrary&) = delete;
		LazyLibrary& operator=(const LazyLibrary&) = delete;

		/// Opens the library on the first call; false when it cannot be opened.
		[[nodiscard]] bool load();

		/// The address of `name` in the library (opened on the first call), or null.
		[[nodiscard]] void* function(const char* name);

		/// Whether the library is open or could be opened (its file is in the system library folders); never opens it.
		[[nodiscard]] bool canBeFound() const;

		/// Whether the library has been opened; never opens it.
		[[nodiscard]] bool isLoaded() const noexcept { return m_loaded.load(std::memory_order_acquire); }

		[[nodiscard]] const char* soname() const noexcept { return m_soname; }

		/// What the library is for, as the "not available" line names it ("FFmpeg (libavcodec)").
		[[nodiscard]] const char32* feature() const noexcept { return m_feature; }

	private:
		const char* m_soname;

		const char32* m_feature;

		std::once_flag m_once;

		LibraryHandle m_handle = nullptr;

		std::atomic<bool> m_loaded{ false };
	};
}

/// The body of a function that stands in for `name` of `library` (a LazyLibrary): the real function, looked up once,
/// is called with the arguments; while the library cannot be opened, `fallback` is returned (empty for void).
/// The stand-in is hidden from the program's dynamic symbols, so that no library loaded with the program (one that
/// links the real library itself) ever binds to it.
#define VELKOR_LAZY_FORWARD(library, name, fallback, ...) \
	do \
	{ \
		asm(".hidden " #name); \
		static const auto real = reinterpret_cast<decltype(&name)>((library).function(#name)); \
		if (real == nullptr) \
		{ \
			return fallback; \
		} \
		return real(__VA_ARGS__); \
	} while (false)

/// The body of a function that stands in for a release function `name` of `library`: forwarded only while the library
/// is open, since nothing it made can exist before; never opens it.
#define VELKOR_LAZY_RELEASE(library, name, ...) \
	do \
	{ \
		asm(".hidden " #name); \
		if ((library).isLoaded()) \
		{ \
			static const auto real = reinterpret_cast<decltype(&name)>((library).function(#name)); \
			if (real != nullptr) \
			{ \
				real(__VA_ARGS__); \
			} \
		} \
	} while (false)
