// The file dialogs of Dialog.cpp as a zenity child: the request becomes zenity's argument list (each value joined to
// its option), the dialog runs through RunChild, and its stdout becomes the chosen path only when it is an absolute
// disk path in strict UTF-8. Blocks the calling thread until the dialog closes; no zenity, a cancel and every
// failure give none.
#include "engine/fs/ZenityFileDialog.hpp"
#include <array>
#include <filesystem>
#include <sys/wait.h>
#include "engine/fs/ChildProcess.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		// These set zenity's exit codes; with any of them inherited, a cancel could look like a choice.
		constexpr std::array<std::string_view, 6> ExitCodeVariables{ "ZENITY_OK", "ZENITY_CANCEL", "ZENITY_ESC",
			"ZENITY_ERROR", "ZENITY_EXTRA", "ZENITY_TIMEOUT" };

		// zenity prints one path; anything longer is not a path we can use.
		constexpr std::size_t OutputLimit = 64 * 1024;

		/// A program argument cannot hold U+0000: the text ends there.
		[[nodiscard]] StringView UpToNull(const StringView text) noexcept
		{
			return text.substr(0, text.indexOf(U'\0'));
		}

		[[nodiscard]] constexpr bool IsControl(const char32 ch) noexcept
		{
			return (ch < 0x20) || ((0x7F <= ch) && (ch <= 0x9F));
		}

		/// An extension zenity can show: not empty, and nothing that would split the pattern list.
		[[nodiscard]] bool IsUsableExtension(const StringView extension) noexcept
		{
			if (extension.empty())
			{
				return false;
			}
			for (const char32 ch : extension)
			{
				if ((ch == U' ') || IsControl(ch))
				{
					return false;
				}
			}
			return true;
		}

		/// The first extension of the first filter that reaches zenity, or an empty view.
		[[nodiscard]] StringView DefaultExtension(const Array<DialogFilter>* filters) noexcept
		{
			if (!filters || filters->isEmpty())
			{
				return {};
			}
			for (const String& extension : filters->front().extensions)
			{
				if (const StringView usable = UpToNull(extension); IsUsableExtension(usable))
				{
					return usable;
				}
			}
			return {};
		}

		/// GTK matches patterns with letter case, the platform's dialogs without: "png" becomes "*.[pP][nN][gG]".
		void AppendPattern(String& out, const StringView extension)
		{
			out.append(U"*.");
			for (const char32 ch : extension)
			{
				if ((U'a' <= ch && ch <= U'z') || (U'A' <= ch && ch <= U'Z'))
				{
					const char32 lower = (ch | 0x20);
					const char32 group[] = { U'[', lower, static_cast<char32>(lower - 0x20), U']' };
					out.append(group, 4);
				}
				else
				{
					out.push_back(ch);
				}
			}
		}

		enum class DefaultFolder
		{
			None,
			Folder,
			Unreadable,
		};

		/// The folder the dialog opens in, ending with '/': the default path when it is a folder, the folder that holds
		/// it when it is a file. Unreadable when looking at the path fails for another reason than a missing entry.
		[[nodiscard]] DefaultFolder FindDefaultFolder(const StringView defaultPath, String& folder)
		{
			if (defaultPath.empty() || defaultPath.includes(U'\0') || FileSystem::IsResourcePath(defaultPath))
			{
				return DefaultFolder::None;
			}
			try
			{
				String full = FileSystem::FullPath(defaultPath);
				if (full.isEmpty() || !FileSystem::Exists(full))
				{
					return DefaultFolder::None;
				}
				if (!FileSystem::IsDirectory(full))
				{
					while (!full.isEmpty() && (full.back() == U'/'))
					{
						full.pop_back();
					}
					full.resize(full.lastIndexOf(U'/') + 1);
				}
				else if (!full.ends_with(U'/'))
				{
					full.push_back(U'/');
				}
				folder = std::move(full);
				return folder.isEmpty() ? DefaultFolder::None : DefaultFolder::Folder;
			}
			catch (const std::filesystem::filesystem_error&)
			{
				return DefaultFolder::Unreadable;
			}
		}

		/// Strict UTF-8: a byte that is not part of a valid sequence would make the path name another file.
		[[nodiscard]] Optional<String> DecodeStrictUTF8(const std::string_view bytes)
		{
			String text;
			text.reserve(bytes.size());
			std::size_t index = 0;
			while (index < bytes.size())
			{
				const auto sequence = TextCodec::DecodeUTF8Sequence(bytes.data() + index, bytes.size() - index);
				if (!sequence.isValid())
				{
					return none;
				}
				text.push_back(sequence.codePoint);
				index += sequence.length;
			}
			return text;
		}

		/// Windows adds the chosen type's extension to a name typed without one. zenity cannot say which type was
		/// chosen, so the first filter's extension is added, unless a file of that name exists: then the path comes
		/// back as typed, since zenity asked before replacing only that one.
		[[nodiscard]] FilePath WithDefaultExtension(FilePath path, const StringView extension)
		{
			const String name = FileSystem::FileName(path);
			if (extension.empty() || name.isEmpty() || !FileSystem::Extension(name).isEmpty())
			{
				return path;
			}
			FilePath extended = path;
			if (!extended.ends_with(U'.'))
			{
				extended.push_back(U'.');
			}
			extended.append(extension);
			try
			{
				if (FileSystem::Exists(extended))
				{
					return path;
				}
			}
			catch (const std::filesystem::filesystem_error&)
			{
				return path;
			}
			return extended;
		}
	}

	std::string ZenityFileFilter(const DialogFilter& filter)
	{
		String text{ UpToNull(filter.name) };
		// zenity ends the name at its first '|'.
		for (char32& ch : text)
		{
			if (ch == U'|')
			{
				ch = U'\uFF5C';
			}
		}
		text.append(U" |");
		bool any = false;
		for (const String& extension : filter.extensions)
		{
			if (const StringView usable = UpToNull(extension); IsUsableExtension(usable))
			{
				text.push_back(U' ');
				AppendPattern(text, usable);
				any = true;
			}
		}
		if (!any)
		{
			// "*.*" would hide names without a dot, such as "README".
			text.append(U" *");
		}
		return "--file-filter=" + TextCodec::EncodeUTF8(text);
	}

	Optional<std::vector<std::string>> ZenityFileDialogArguments(const FileDialogRequest& request)
	{
		String folder;
		if (FindDefaultFolder(request.defaultPath, folder) == DefaultFolder::Unreadable)
		{
			return none;
		}

		// Each value is joined to its option, so that no value can be read as an option of its own.
		std::vector<std::string> arguments{ "zenity", "--file-selection" };
		if (request.kind == FileDialogKind::Save)
		{
			arguments.emplace_back("--save");
			arguments.emplace_back("--confirm-overwrite");
		}
		if (const StringView title = UpToNull(request.title); !title.empty())
		{
			arguments.push_back("--title=" + TextCodec::EncodeUTF8(title));
		}

		String fileName;
		if (request.kind == FileDialogKind::Save)
		{
			fileName = FileSystem::FileName(UpToNull(request.defaultFileName));
		}
		// An empty "--filename=" makes zenity read before its buffer: pass it only with a value.
		if (!folder.isEmpty() || !fileName.isEmpty())
		{
			arguments.push_back("--filename=" + TextCodec::EncodeUTF8(folder + fileName));
		}

		if (request.filters)
		{
			for (const DialogFilter& filter : *request.filters)
			{
				arguments.push_back(ZenityFileFilter(filter));
			}
		}
		return arguments;
	}

	Optional<FilePath> ZenityChosenPath(const int waitStatus, std::string_view output)
	{
		if (!WIFEXITED(waitStatus) || (WEXITSTATUS(waitStatus) != 0))
		{
			return none;
		}
		if (output.ends_with('\n'))
		{
			output.remove_suffix(1);
		}
		// zenity prints "(null)" for a name that is not UTF-8; only an absolute path names a file for sure.
		if (!output.starts_with('/') || (output.find('\0') != std::string_view::npos))
		{
			return none;
		}
		const Optional<String> path = DecodeStrictUTF8(output);
		if (!path || FileSystem::IsResourcePath(*path))
		{
			// A disk folder named like an embedded one cannot be told apart from it.
			return none;
		}
		try
		{
			FilePath full = FileSystem::FullPath(*path);
			if (full.isEmpty())
			{
				return none;
			}
			return full;
		}
		catch (const std::filesystem::filesystem_error&)
		{
			return none;
		}
	}

	Optional<FilePath> ShowZenityFileDialog(const FileDialogRequest& request)
	{
		const Optional<std::vector<std::string>> arguments = ZenityFileDialogArguments(request);
		if (!arguments)
		{
			return none;
		}
		const Optional<ChildOutput> result = RunChild(*arguments, ExitCodeVariables, OutputLimit);
		if (!result || result->truncated)
		{
			return none;
		}
		Optional<FilePath> path = ZenityChosenPath(result->status, result->output);
		if (path && (request.kind == FileDialogKind::Save))
		{
			return WithDefaultExtension(std::move(*path), DefaultExtension(request.filters));
		}
		return path;
	}
}
