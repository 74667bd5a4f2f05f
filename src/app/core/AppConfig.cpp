// The settings file "config.json", a stored format: keep its six keys and the enumerations' names as they are. The
// application loads it at start-up and saves it once at the end, after its window is hidden. A file the program
// could not use is never lost to a save: its bytes are first copied to "config.json.invalid", and while that copy
// fails nothing is written. The writer replaces the file through a synced temporary, so a crash or a full disk
// leaves the old file or the whole new one. Saves and loads of several programs in one folder are ordered by an
// advisory lock on "config.json.lock": a program started while another one still saves loads the saved file.
#include "app/core/AppConfig.hpp"
#include <array>
#include <cmath>
#include <exception>
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/LastErrorMessage.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/Error.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/JSON.hpp"

namespace Tarnwick
{
	namespace
	{
		using vlk::StringView;

		constexpr StringView FileName = U"config.json";
		constexpr StringView InvalidFileName = U"config.json.invalid";
		constexpr const char* LockFileName = "config.json.lock";
		constexpr StringView ScreenSizeKey = U"Screen Size";
		constexpr StringView ControllModeKey = U"DroneControll Mode";
		constexpr StringView LanguageKey = U"Language";
		constexpr StringView BodyVolumeKey = U"Body SE Volume";
		constexpr StringView WindVolumeKey = U"Wind SE Volume";
		constexpr StringView SystemVolumeKey = U"System SE Volume";

		constexpr std::array<StringView, 4> WindowSizeTable{ U"None", U"Size800x600", U"Size1280x720", U"FullScreen" };
		constexpr std::array<StringView, 2> ControllModeTable{ U"Mode1", U"Mode2" };
		constexpr std::array<StringView, 2> LanguageTable{ U"English", U"Japanese" };

		/// The table's name of `value`, or "" when the value lies outside the table.
		StringView NameOf(const vlk::int32 value, const std::span<const StringView> names, const vlk::int32 firstValue)
		{
			const vlk::int64 index = vlk::int64(value) - firstValue;
			if (index < 0 || index >= vlk::int64(names.size()))
			{
				return U"";
			}
			return names[std::size_t(index)];
		}
	}

	std::span<const StringView> WindowSizeNames() noexcept
	{
		return WindowSizeTable;
	}

	std::span<const StringView> DroneControllModeNames() noexcept
	{
		return ControllModeTable;
	}

	std::span<const StringView> LanguageNames() noexcept
	{
		return LanguageTable;
	}

	template <class E>
	void AppConfig::ReadEnum(const vlk::JSON& json, const StringView key, ObservableEnum<E>& member,
		const std::span<const StringView> names, const vlk::int32 firstValue)
	{
		// The const operator[] throws for a missing key, so ask first; a non-object has no elements.
		if (!json.hasElement(key))
		{
			return;
		}
		const vlk::Optional<vlk::String> text = json[key].getOpt<vlk::String>();
		if (!text)
		{
			return;
		}
		for (std::size_t i = 0; i < names.size(); ++i)
		{
			if (*text == names[i])
			{
				member.Set(E(vlk::int32(i) + firstValue));
				return;
			}
		}
	}

	template void AppConfig::ReadEnum(
		const vlk::JSON&, StringView, ObservableEnum<WindowSize>&, std::span<const StringView>, vlk::int32);
	template void AppConfig::ReadEnum(const vlk::JSON&, StringView, ObservableEnum<Input::DroneControllMode>&,
		std::span<const StringView>, vlk::int32);
	template void AppConfig::ReadEnum(
		const vlk::JSON&, StringView, ObservableEnum<Language>&, std::span<const StringView>, vlk::int32);

	void AppConfig::ReadVolume(const vlk::JSON& json, const StringView key, EditableParameter& member)
	{
		if (!json.hasElement(key))
		{
			return;
		}
		if (const vlk::Optional<double> number = json[key].getOpt<double>())
		{
			member.SetValue(*number);
		}
	}

	void AppConfig::Apply(const vlk::JSON& json)
	{
		ReadEnum(json, ScreenSizeKey, windowSize, WindowSizeTable, -1);
		ReadEnum(json, ControllModeKey, controllMode, ControllModeTable);
		ReadEnum(json, LanguageKey, language, LanguageTable);
		ReadVolume(json, BodyVolumeKey, bodySEVolume);
		ReadVolume(json, WindVolumeKey, windSEVolume);
		ReadVolume(json, SystemVolumeKey, systemSEVolume);
	}

	vlk::JSON AppConfig::ToJSON() const
	{
		vlk::JSON json;
		json[ScreenSizeKey] = NameOf(vlk::int32(windowSize.value), WindowSizeTable, -1);
		json[ControllModeKey] = NameOf(vlk::int32(controllMode.value), ControllModeTable, 0);
		json[LanguageKey] = NameOf(vlk::int32(language.value), LanguageTable, 0);
		json[BodyVolumeKey] = bodySEVolume.value;
		json[WindVolumeKey] = windSEVolume.value;
		json[SystemVolumeKey] = systemSEVolume.value;
		return json;
	}

	void AppConfig::Load()
	{
		// Shared with other loaders; a saver holds it alone until its file and folder are synced.
		const SettingsFileLock lock{ LockFileName, false, LockWait };
		if (lock.timedOut())
		{
			vlk::WriteEngineLog(vlk::LogSeverity::Warning,
				U"⚠️ AppConfig::Load(): another program still holds `config.json.lock` after {} s, so `config.json` "
				U"is read as it is",
				LockWait.count() / 1000);
		}
		else if (lock.failure() != 0)
		{
			vlk::WriteEngineLog(vlk::LogSeverity::Warning,
				U"⚠️ AppConfig::Load(): `config.json.lock` cannot be locked ({}), so `config.json` is read without "
				U"waiting for another program's save",
				vlk::GetErrorMessage(lock.failure()));
		}
		// A first run has no file yet: that is no error, so the reader is not asked (it would log a failure). A path
		// the system cannot inspect is left to the reader, which reports it.
		bool present = true;
		vlk::int64 size = 0;
		try
		{
			present = vlk::FileSystem::IsFile(FileName);
			size = present ? vlk::FileSystem::FileSize(FileName) : 0;
		}
		catch (const std::exception&)
		{
		}
		if (present)
		{
			vlk::String reason;
			if (size > MaxFileSize)
			{
				// Parsing holds several copies of the text: a stray huge file would take gigabytes.
				reason = vlk::Fmt(U"it is larger than 1 MiB ({} bytes)", size);
			}
			else
			{
				try
				{
					const vlk::JSON json = vlk::JSON::Load(FileName, true);
					Apply(json);
					return;
				}
				catch (const vlk::Error& error)
				{
					reason = error.what();
				}
			}
			vlk::WriteEngineLog(vlk::LogSeverity::Warning,
				U"⚠️ AppConfig::Load(): `config.json` was not used, the defaults are: {}", reason);
			m_keepUnusedFile = true;
		}
		// Only a first run (or an unreadable file) follows the system's language.
		if (vlk::System::PreferredUILanguage() == U"ja-JP")
		{
			language.Set(Language::Japanese);
		}
	}

	void AppConfig::LockForSave() const
	{
		if (m_saveLock.lock.held())
		{
			return;
		}
		// No wait here: the caller's window is still up. A lock that another program holds is Save's to wait for.
		m_saveLock.lock = SettingsFileLock{ LockFileName, true, std::chrono::milliseconds{ 0 } };
	}

	void AppConfig::Save() const
	{
		if (!m_saveLock.lock.held())
		{
			// The one bounded wait of a save, and its one line.
			m_saveLock.lock = SettingsFileLock{ LockFileName, true, LockWait };
			if (m_saveLock.lock.timedOut())
			{
				vlk::WriteEngineLog(vlk::LogSeverity::Warning,
					U"⚠️ AppConfig::Save(): another program still holds `config.json.lock` after {} s, so "
					U"`config.json` is saved without it",
					LockWait.count() / 1000);
			}
			else if (m_saveLock.lock.failure() != 0)
			{
				vlk::WriteEngineLog(vlk::LogSeverity::Warning,
					U"⚠️ AppConfig::Save(): `config.json.lock` cannot be locked ({}), so `config.json` is saved "
					U"without it",
					vlk::GetErrorMessage(m_saveLock.lock.failure()));
			}
		}
		// Let go on every way out: the writer has synced the file and its folder by then.
		const struct Release
		{
			SettingsFileLock& lock;
			~Release() { lock.release(); }
		} release{ m_saveLock.lock };
		if (m_keepUnusedFile)
		{
			// A file that cannot be told apart from a missing one is treated as there: only a copy may replace it.
			bool present = true;
			try
			{
				present = vlk::FileSystem::IsFile(FileName);
			}
			catch (const std::exception&)
			{
			}
			// The copy replaces an older kept file only once it is whole, so a full disk keeps that one.
			if (present && !vlk::FileSystem::Copy(FileName, InvalidFileName, vlk::CopyOption::OverwriteExisting))
			{
				// Writing the settings now would take the only copy of the user's bytes (a hand edit with a typo).
				vlk::WriteEngineLog(vlk::LogSeverity::Warning,
					U"⚠️ AppConfig::Save(): failed to keep `config.json` as `config.json.invalid` ({}), "
					U"so it stays as it is and the settings of this run are not saved",
					vlk::GetLastErrorMessage());
				return;
			}
			// Once: later saves replace a file of their own.
			m_keepUnusedFile = false;
		}
		// The writer replaces the file through a temporary, so a failure keeps the old settings file.
		if (!ToJSON().save(FileName))
		{
			vlk::WriteEngineLog(vlk::LogSeverity::Warning, U"⚠️ AppConfig::Save(): failed to write `config.json`");
		}
	}
}
