// velkor: internal
#pragma once
// Oniguruma is opened at run time with RTLD_LOCAL and never linked. The library exports the POSIX names regcomp,
// regexec, regerror and regfree without symbol versions; linked, they would stand in the process's global scope
// before the C library's, and every other library (the GL driver, the sound libraries, gtest) would bind its
// regular expressions to Oniguruma's look-alikes.

namespace vlk::detail
{
	/// The file the loader opens.
	inline constexpr const char* OnigurumaLibraryName = "libonig.so.5";

	/// Opens the library (once per process) and initialises it with its UTF-32LE encoding. Throws EngineError
	/// "onig_initialize() failed" when it refuses, and a text naming the library when it cannot be opened.
	void InitializeOniguruma();

	/// onig_end(); nothing when the library was never opened. The library itself stays loaded.
	void EndOniguruma() noexcept;

	/// The library's version text, or null when it has not been opened.
	[[nodiscard]] const char* OnigurumaVersion() noexcept;
}
