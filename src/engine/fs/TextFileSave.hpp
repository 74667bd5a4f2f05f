// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/fs/TextEncoding.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// Writes `text` as a whole text file without ever losing the old one: a temporary beside the target is
	/// written, synced and renamed over it, with the old file's permission bits. The temporary has no name until
	/// just before the rename (O_TMPFILE; a named "<uuid>.tmp" where the file system refuses that), and each save
	/// removes the folder's "<uuid>.tmp" files older than a minute, left by a process killed between the two. Through a symbolic link the
	/// target is the file at the end of the link (made when missing) and the link stays as it is. A device is
	/// written in place instead, never replaced. False on any failure (a resource path, a target that is not
	/// writable, a link loop, a failed write or close), and then the old file is untouched and no temporary is
	/// left.
	[[nodiscard]] bool SaveTextFile(StringView path, StringView text, TextEncoding encoding);

	/// The steps of a save that replaces a file, in order.
	enum class SaveStep : uint8
	{
		Created,
		Written,
		Synced,
		Linked,
		Renamed,
	};

	using SaveStepHook = void (*)(SaveStep step);

	/// For tests: `hook` runs after each step of every replacing save (none: nullptr). Set it while no save runs.
	void SetSaveStepHook(SaveStepHook hook) noexcept;

	/// For tests: without unnamed temporaries saves take the named one, as on a file system that refuses them.
	void SetUnnamedTemporariesAllowed(bool allowed) noexcept;
}
