#pragma once
#include <mutex>

struct FT_LibraryRec_;

namespace vlk::detail
{
	/// Owns one FreeType library. FreeType lets faces of one library be used on several threads, but creating
	/// and destroying a face changes the library's lists: every FT_New_Face, FT_New_Memory_Face and FT_Done_Face
	/// (also the one inside hb_font_destroy) runs under `mutex()`.
	class FreeTypeLibrary
	{
	public:
		/// Opens the library; test isOpen().
		FreeTypeLibrary();

		~FreeTypeLibrary();

		FreeTypeLibrary(const FreeTypeLibrary&) = delete;
		FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

		[[nodiscard]] bool isOpen() const noexcept { return m_library != nullptr; }

		[[nodiscard]] FT_LibraryRec_* get() const noexcept { return m_library; }

		[[nodiscard]] std::mutex& mutex() const noexcept { return m_mutex; }

	private:
		FT_LibraryRec_* m_library = nullptr;

		mutable std::mutex m_mutex;
	};
}
