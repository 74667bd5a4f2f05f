// velkor: internal
#pragma once
#include <cstddef>
#include <functional>
#include <sys/types.h>
#include "engine/core/Types.hpp"
#include "engine/fs/TextEncoding.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class IWriter;
}

namespace vlk::detail
{
	/// Writes `text` as a whole text file without ever losing the old one: a temporary beside the target is
	/// written, synced and renamed over it, with the old file's permission bits. The temporary has no name until
	/// just before the rename (O_TMPFILE; a named "<uuid>.tmp" where the file system refuses that, removed by the
	/// save itself whenever it fails). The folder is not swept: it is the user's. Through a symbolic link the target
	/// is the file at the end of the link (made when missing) and the link stays as it is. A device is written in
	/// place instead, never replaced; so is a writable file whose folder refuses the temporary or the rename for lack
	/// of permission (read-only, or sticky and the file another user's), as a plain writer would, but only once the
	/// disk has given the room for the new content: where it cannot, the save fails with the old file whole. False on
	/// any failure (a resource path, a target that is not writable, a link loop, a failed write or close, no room),
	/// and then the old file is untouched and no temporary is left.
	/// A failed save logs one fail line with its reason, such as "No space left on device". A link whose target's
	/// folder is missing is not followed into new folders: that save fails and the link stays.
	[[nodiscard]] bool SaveTextFile(StringView path, StringView text, TextEncoding encoding);

	/// Writes a whole file the way SaveTextFile does, its bytes given by `write` into a writer at the start of an
	/// empty temporary (into the device itself for a device, into memory where its folder refuses the temporary,
	/// then in place as SaveTextFile does). False when `write` answers false (it says why, no line of this one's),
	/// when it throws, or when the save fails (one fail line with the reason); either way the old file is untouched
	/// and no temporary is left.
	[[nodiscard]] bool SaveWholeFile(StringView path, const std::function<bool(IWriter& writer)>& write);

	/// Removes the folder's "<uuid>.tmp" files left by writers that were killed: those that no live process holds
	/// (a writer holds its temporary with flock from its creation to its rename) and that are older than a moment (a
	/// writer takes the lock just after it creates the file). A held one stays, however old: its writer may be
	/// syncing on a slow disk. Only for a folder whose temporaries are all written through BinaryWriter, such as the
	/// engine's cache; never for a user's folder.
	void RemoveUnheldTemporaries(StringView folder);

	/// Replaces (or makes) the regular file `to` with a copy of the regular file `from` the way SaveTextFile replaces
	/// a file, so that a failed copy leaves the old `to` whole (where its folder refuses the temporary, `to` is
	/// written in place once its room is held). A new file takes the permission bits of `from` (less the process's
	/// mask), an existing one keeps its own. Logs nothing: a failure gives false, why in `reason` when given, and
	/// errno as the failed system call left it (EINVAL for a refusal of its own).
	[[nodiscard]] bool CopyFileSafely(StringView from, StringView to, String* reason = nullptr);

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

	/// Writes like the system's write: the count written, or -1 with errno set.
	using SaveWriteHook = ssize_t (*)(int fd, const void* data, std::size_t size);

	/// For tests: every write of a replacing save's or copy's content goes through `hook` instead of the system's
	/// write (none: nullptr), so that a test can answer as a full disk does. Set it while no save runs.
	void SetSaveWriteHook(SaveWriteHook hook) noexcept;

	/// Reserves like the system's fallocate: 0, or -1 with errno set.
	using SaveReserveHook = int (*)(int fd, int mode, off_t offset, off_t length);

	/// For tests: the room an in-place save holds before it writes over the old file is asked of `hook` instead of
	/// the system's fallocate (none: nullptr), so that a test can answer as a file system without it does. Set it
	/// while no save runs.
	void SetSaveReserveHook(SaveReserveHook hook) noexcept;
}
