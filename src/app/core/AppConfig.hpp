#pragma once
#include <chrono>
#include <span>
#include "app/core/DroneControllMode.hpp"
#include "app/core/EditableParameter.hpp"
#include "app/core/Language.hpp"
#include "app/core/ObservableEnum.hpp"
#include "app/core/SettingsFileLock.hpp"
#include "app/core/WindowSize.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class JSON;
}

namespace Tarnwick
{
	/// The settings kept in "config.json" in the working folder between runs.
	class AppConfig
	{
	public:
		ObservableEnum<WindowSize> windowSize{ WindowSize::Size800x600 };
		ObservableEnum<Input::DroneControllMode> controllMode{ Input::DroneControllMode::Mode1 };
		ObservableEnum<Language> language{ Language::English };
		EditableParameter bodySEVolume{ 0.0, 1.0, 0.7, 0.7 };
		EditableParameter windSEVolume{ 0.0, 1.0, 0.7, 0.7 };
		EditableParameter systemSEVolume{ 0.0, 1.0, 0.7, 0.7 };

		/// A larger settings file is not read.
		static constexpr vlk::int64 MaxFileSize = vlk::int64(1) << 20;

		/// How long Load and Save wait for another program's hold of "config.json.lock" before they go on without.
		static constexpr std::chrono::milliseconds LockWait{ 5000 };

		/// Reads the file; members that are missing or do not fit keep their values. Without a readable file,
		/// a Japanese system gives the Japanese language. A file that is there but cannot be used (not JSON,
		/// larger than MaxFileSize, unreadable) gives one warning line, and the next Save keeps its bytes as
		/// "config.json.invalid" before replacing it. While another program saves the file (it holds
		/// "config.json.lock"), Load waits for that save, up to LockWait; then it logs one line and reads the file
		/// as it is. A lock file that cannot be locked at all (a folder at its path) gives one line too.
		void Load();

		/// Takes "config.json.lock" for the coming Save when no other program holds it, without waiting, so that a
		/// program started meanwhile loads only once the file and its folder are on the disk.
		void LockForSave() const;

		/// Writes all six members, replacing the file. Without the lock from LockForSave it waits for it, once,
		/// up to LockWait; a hold that outlasts that, or a lock file that cannot be locked, gives one line and the
		/// file is saved without it. The lock goes when the save is done. While a file that Load could not use has
		/// not been kept beside (a full disk), it is left as it is: one warning line, and nothing is written.
		void Save() const;

		/// Takes the members that `json` holds and that fit, as Load does.
		void Apply(const vlk::JSON& json);

		/// The six members as the file holds them.
		[[nodiscard]] vlk::JSON ToJSON() const;

		/// Sets `member` from the string at `key` when it equals a name of `names` (index i gives the value
		/// i + firstValue).
		template <class E>
		static void ReadEnum(const vlk::JSON& json, vlk::StringView key, ObservableEnum<E>& member,
			std::span<const vlk::StringView> names, vlk::int32 firstValue = 0);

		/// Sets `member` through SetValue from the number at `key`.
		static void ReadVolume(const vlk::JSON& json, vlk::StringView key, EditableParameter& member);

	private:
		/// The file on disk could not be used: its bytes go aside, before a save replaces them.
		mutable bool m_keepUnusedFile = false;

		/// A lock that a copy of the settings does not take along: it is this object's save's. flock belongs to an
		/// open file, not to the process, so a copy that shared the descriptor would let go of the original's hold
		/// when its own save ends; a copy starts without one instead (and its Save, while the original still holds
		/// the lock, waits for it like another program's, up to LockWait).
		struct OwnLock
		{
			SettingsFileLock lock;

			OwnLock() = default;
			OwnLock(const OwnLock&) noexcept {}
			OwnLock& operator=(const OwnLock&) noexcept { return *this; }
		};

		/// Held from LockForSave to the end of Save.
		mutable OwnLock m_saveLock;
	};

	/// The settings file's names of the three enumerations, in index order.
	[[nodiscard]] std::span<const vlk::StringView> WindowSizeNames() noexcept;
	[[nodiscard]] std::span<const vlk::StringView> DroneControllModeNames() noexcept;
	[[nodiscard]] std::span<const vlk::StringView> LanguageNames() noexcept;
}
