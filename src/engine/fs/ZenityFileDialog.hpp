// velkor: internal
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/fs/DialogFilter.hpp"
#include "engine/fs/FilePath.hpp"
#include "engine/text/StringView.hpp"

// The file dialogs run as `zenity --file-selection`, a child process that prints the chosen path.
namespace vlk::detail
{
	enum class FileDialogKind
	{
		Open,
		Save,
	};

	struct FileDialogRequest
	{
		FileDialogKind kind = FileDialogKind::Open;
		const Array<DialogFilter>* filters = nullptr;
		StringView defaultPath;
		StringView title;
		/// Save dialogs only.
		StringView defaultFileName;
	};

	/// The "--file-filter=" argument of one filter: "name | *.[pP][nN][gG] ...", or "name | *" for no usable extension.
	[[nodiscard]] std::string ZenityFileFilter(const DialogFilter& filter);

	/// zenity's whole argv for the request; none when the default path cannot be looked at, so that no dialog opens.
	[[nodiscard]] Optional<std::vector<std::string>> ZenityFileDialogArguments(const FileDialogRequest& request);

	/// The chosen path from zenity's wait status and stdout: an exit status of 0 and an absolute UTF-8 path,
	/// else none.
	[[nodiscard]] Optional<FilePath> ZenityChosenPath(int waitStatus, std::string_view output);

	/// Opens the dialog and blocks until it closes; none for a cancel and for every failure.
	[[nodiscard]] Optional<FilePath> ShowZenityFileDialog(const FileDialogRequest& request);
}
