/*
 * Finds the icon's bytes among the embedded files and passes them through a memory reader to the
 * engine's image decoder.
 */
#include "engine/window/WindowIcon.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/fs/EmbeddedFiles.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/image/IVelkorImageDecoder.hpp"

namespace vlk::detail
{
	Image LoadWindowIcon()
	{
		const StringView path{ WindowIconResource };
		const Optional<std::span<const uint8>> bytes = FindEmbeddedFile(path);
		if (!bytes)
		{
			return {};
		}
		MemoryViewReader reader{ bytes->data(), static_cast<int64>(bytes->size()) };
		// PNG is named outright, so a resource in another format needs a change here too.
		Image icon = VELKOR_ENGINE(ImageDecoder)->decode(reader, path, ImageFormat::PNG);
		if (icon.isEmpty())
		{
			WriteEngineLog(
				LogSeverity::Warning, U"Window icon `{}` could not be decoded; the window has no icon", path);
		}
		return icon;
	}
}
