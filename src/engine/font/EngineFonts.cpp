// The engine's font files: which are embedded (zstd-compressed, save the minimal font, which is read in place from
// its resource) and the files each typeface tries in order, so that a program built without the CJK or emoji fonts
// still writes with the minimal font. The font component's init decompresses the files into the user's cache
// folder, keeping any already there; without a cache folder only the embedded minimal font can be opened. A failed
// extraction removes only its own temporary, never a cache file, which only a whole extraction puts there.
#include "engine/font/EngineFonts.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "engine/audio/DecompressZstdFile.hpp"
#include "engine/audio/ZstdContent.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/TextFileSave.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	namespace
	{
		struct EngineFontFile
		{
			StringView path;
			bool required;
			bool compressed;
		};

		constexpr std::array<EngineFontFile, 15> EngineFontFiles{ {
			{ U"min/velkor-min.woff", true, false },
			{ U"noto-cjk/NotoSansCJK-Regular.ttc", false, true },
			{ U"noto-cjk/NotoSansJP-Regular.otf", false, true },
			{ U"noto-emoji/NotoEmoji-Regular.ttf", false, true },
			{ U"noto-emoji/NotoColorEmoji.ttf", false, true },
			{ U"mplus/mplus-1p-thin.ttf", false, true },
			{ U"mplus/mplus-1p-light.ttf", false, true },
			{ U"mplus/mplus-1p-regular.ttf", false, true },
			{ U"mplus/mplus-1p-medium.ttf", false, true },
			{ U"mplus/mplus-1p-bold.ttf", false, true },
			{ U"mplus/mplus-1p-heavy.ttf", false, true },
			{ U"mplus/mplus-1p-black.ttf", false, true },
			{ U"fontawesome/fontawesome-solid.otf", false, true },
			{ U"fontawesome/fontawesome-brands.otf", false, true },
			{ U"materialdesignicons/materialdesignicons-webfont.ttf", false, true },
		} };

		struct Candidate
		{
			StringView path;
			std::size_t faceIndex;
			bool fromResource;
		};

		constexpr StringView Collection = U"noto-cjk/NotoSansCJK-Regular.ttc";
		constexpr Candidate JapaneseFont{ U"noto-cjk/NotoSansJP-Regular.otf", 0, false };
		constexpr Candidate MinimalFont{ U"engine/font/min/velkor-min.woff", 0, true };

		struct CandidateList
		{
			std::array<Candidate, 3> candidates;
			std::size_t count;
		};

		constexpr CandidateList One(const StringView path)
		{
			return { { { { path, 0, false }, {}, {} } }, 1 };
		}

		constexpr CandidateList CJK(const std::size_t face)
		{
			return { { { { Collection, face, false }, JapaneseFont, MinimalFont } }, 3 };
		}

		constexpr std::array<CandidateList, 17> EngineFontCandidates{ {
			CJK(0),
			CJK(1),
			CJK(2),
			CJK(3),
			CJK(4),
			{ { { { U"noto-emoji/NotoEmoji-Regular.ttf", 0, false }, JapaneseFont, MinimalFont } }, 3 },
			One(U"noto-emoji/NotoColorEmoji.ttf"),
			One(U"mplus/mplus-1p-thin.ttf"),
			One(U"mplus/mplus-1p-light.ttf"),
			One(U"mplus/mplus-1p-regular.ttf"),
			One(U"mplus/mplus-1p-medium.ttf"),
			One(U"mplus/mplus-1p-bold.ttf"),
			One(U"mplus/mplus-1p-heavy.ttf"),
			One(U"mplus/mplus-1p-black.ttf"),
			One(U"fontawesome/fontawesome-solid.otf"),
			One(U"fontawesome/fontawesome-brands.otf"),
			One(U"materialdesignicons/materialdesignicons-webfont.ttf"),
		} };

		constexpr std::array<StringView, 17> TypefaceNames{ U"CJK_Regular_JP", U"CJK_Regular_KR", U"CJK_Regular_SC",
			U"CJK_Regular_TC", U"CJK_Regular_HK", U"MonochromeEmoji", U"ColorEmoji", U"Mplus_Thin", U"Mplus_Light",
			U"Mplus_Regular", U"Mplus_Medium", U"Mplus_Bold", U"Mplus_Heavy", U"Mplus_Black", U"Icon_Awesome_Solid",
			U"Icon_Awesome_Brand", U"Icon_MaterialDesign" };

		// The temporaries of extractions that were killed, in the cache folder and the rows' folders (each once):
		// no later extraction would reuse or remove them.
		void RemoveInterruptedExtractions(const String& folder)
		{
			std::vector<String> folders{ folder };
			for (const EngineFontFile& file : EngineFontFiles)
			{
				const String rowFolder = folder + file.path.substr(0, file.path.lastIndexOf(U'/') + 1);
				if (std::find(folders.begin(), folders.end(), rowFolder) == folders.end())
				{
					folders.push_back(rowFolder);
				}
			}
			for (const String& each : folders)
			{
				detail::RemoveUnheldTemporaries(each);
			}
		}

		[[nodiscard]] bool ExtractRow(const EngineFontFile& file, const String& folder)
		{
			const String cached = folder + file.path;
			if (!folder.empty() && FileSystem::Exists(cached))
			{
				WriteEngineLog(
					LogSeverity::Info, U"ℹ️ Engine font `{0}` found in the user cache directory", file.path);
				return true;
			}
			String resource = Resource(U"engine/font/" + file.path);
			if (file.compressed)
			{
				resource.append(U".zstdcmp");
			}
			if (!FileSystem::Exists(resource))
			{
				if (file.required)
				{
					WriteEngineLog(LogSeverity::Error, U"✖ Engine font `{0}` not found", file.path);
					return false;
				}
				return true;
			}
			if (!file.compressed)
			{
				return true;
			}
			// Without a cache folder there is nowhere to write: that counts as a failed decompression.
			if (folder.empty() || !detail::DecompressZstdFile(resource, cached))
			{
				// Only this extraction's own temporary is gone; a cache file in place is another program's, which
				// started at the same time and put a whole copy there: when it holds the right bytes it is used.
				const Optional<detail::ZstdContent> expected =
					folder.empty() ? none : detail::ReadZstdContent(resource);
				if (expected && detail::FileHasZstdContent(cached, *expected))
				{
					WriteEngineLog(
						LogSeverity::Info, U"ℹ️ Engine font `{0}` found in the user cache directory", file.path);
					return true;
				}
				WriteEngineLog(LogSeverity::Error, U"✖ Engine font `{0}` decompression failed", file.path);
				return false;
			}
			return true;
		}
	}

	namespace detail
	{
		String EngineFontCacheFolder()
		{
			const String cache = EngineCacheFolder();
			return cache.empty() ? String{} : cache + U"font/";
		}

		StringView TypefaceName(const Typeface typeface) noexcept
		{
			const std::size_t index = static_cast<std::size_t>(typeface);
			return (index < TypefaceNames.size()) ? TypefaceNames[index] : StringView{};
		}

		String TypefaceResourceName(const Typeface typeface)
		{
			const std::size_t index = static_cast<std::size_t>(typeface);
			if (index >= EngineFontCandidates.size())
			{
				return {};
			}
			return U"engine/font/" + EngineFontCandidates[index].candidates[0].path + U".zstdcmp";
		}
	}

	bool ExtractEngineFonts()
	{
		const String folder = detail::EngineFontCacheFolder();
		WriteEngineLog(LogSeverity::Info, U"fontCacheDirectory: " + folder);
		try
		{
			if (!folder.empty())
			{
				RemoveInterruptedExtractions(folder);
			}
			for (const EngineFontFile& file : EngineFontFiles)
			{
				if (!ExtractRow(file, folder))
				{
					return false;
				}
			}
			return true;
		}
		catch (const std::filesystem::filesystem_error&)
		{
			return false;
		}
	}

	EngineFontCandidate ResolveTypeface(const Typeface typeface)
	{
		EngineFontCandidate result;
		const std::size_t index = static_cast<std::size_t>(typeface);
		if (index >= EngineFontCandidates.size())
		{
			return result;
		}
		const String folder = detail::EngineFontCacheFolder();
		const CandidateList& list = EngineFontCandidates[index];
		for (std::size_t i = 0; i < list.count; ++i)
		{
			const Candidate& candidate = list.candidates[i];
			// With no cache folder a relative cache path would name a file in the working folder: skip it.
			if (!candidate.fromResource && folder.empty())
			{
				continue;
			}
			result.path = candidate.fromResource ? Resource(candidate.path) : folder + candidate.path;
			result.faceIndex = candidate.faceIndex;
			result.fromResource = candidate.fromResource;
			try
			{
				if (FileSystem::Exists(result.path))
				{
					break;
				}
			}
			catch (const std::filesystem::filesystem_error&)
			{}
		}
		return result;
	}

	bool TypefaceFileExists(const Typeface typeface)
	{
		try
		{
			return FileSystem::Exists(ResolveTypeface(typeface).path);
		}
		catch (const std::filesystem::filesystem_error&)
		{
			return false;
		}
	}
}
